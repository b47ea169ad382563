// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform layer for tests: records every message box and dialog and answers with what
// the test queued.

#include <QStringList>
#include <deque>
#include <vector>

#include "common/ui/platform.h"

namespace testing_support {

struct MessageRecord {
    common::MsgIcon icon;
    QString title;
    QString text;
    common::MsgButtons buttons;
};

struct DialogRecord {
    bool save;
    common::FileDialogRequest request;
};

class ScriptedPlatform : public common::Platform {
  public:
    common::MsgAnswer messageBox(QWidget* parent, common::MsgIcon icon, const QString& title,
                                 const QString& text, common::MsgButtons buttons) override;
    std::optional<QString> openFileDialog(QWidget* parent,
                                          const common::FileDialogRequest& req) override;
    std::optional<QString> saveFileDialog(QWidget* parent,
                                          const common::FileDialogRequest& req) override;
    void beep() override { ++beeps; }
    void printList(QWidget*, const common::PrintSource& source) override;
    bool startProgram(const QString& path) override {
        started << path;
        return true;
    }
    QString programDirectory() const override { return programDir; }
    QString sampleDirectory() const override {
        return sampleDir.isEmpty() ? programDir : sampleDir;
    }
    QString programFileName() const override { return programFile; }
    // The time of day; each reading moves the clock on by timeStepMs.
    QTime timeOfDay() const override {
        QTime now = time;
        time = time.addMSecs(timeStepMs);
        return now;
    }
    QString decimalSymbol() const override { return decimal; }
    bool otherInstanceRunning(const QString&) override { return otherInstance; }
    void endProgram() override { ++endRequests; }

    // What the test sets up.
    QString programDir;
    QString sampleDir;  // empty: the program directory
    QString programFile = QStringLiteral("program");
    mutable QTime time = QTime(12, 0, 0, 0);
    int timeStepMs = 0;
    QString decimal = QStringLiteral(".");
    bool otherInstance = false;
    std::deque<common::MsgAnswer> messageAnswers;  // default: Ok
    std::deque<QString> dialogAnswers;             // a null string or none left: cancel

    // What the program did.
    std::vector<MessageRecord> messages;
    std::vector<DialogRecord> dialogs;
    QStringList started;
    int beeps = 0;
    QStringList printed;  // the programs whose lists went to the printer
    int endRequests = 0;

  private:
    std::optional<QString> dialogAnswer(bool save, const common::FileDialogRequest& req);
};

}  // namespace testing_support
