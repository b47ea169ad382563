// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scriptedplatform.h"

#include "common/ui/listprint.h"

namespace testing_support {

void ScriptedPlatform::printList(QWidget*, const common::PrintSource& source) {
    printed << source.program;
}

common::MsgAnswer ScriptedPlatform::messageBox(QWidget*, common::MsgIcon icon, const QString& title,
                                               const QString& text, common::MsgButtons buttons) {
    messages.push_back({icon, title, text, buttons});
    if (messageAnswers.empty()) return common::MsgAnswer::Ok;
    auto answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPlatform::dialogAnswer(bool save,
                                                      const common::FileDialogRequest& req) {
    dialogs.push_back({save, req});
    if (dialogAnswers.empty()) return std::nullopt;
    QString answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
}

std::optional<QString> ScriptedPlatform::openFileDialog(QWidget*,
                                                        const common::FileDialogRequest& req) {
    return dialogAnswer(false, req);
}

std::optional<QString> ScriptedPlatform::saveFileDialog(QWidget*,
                                                        const common::FileDialogRequest& req) {
    return dialogAnswer(true, req);
}

}  // namespace testing_support
