// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace common {

bool installHungarianTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_hu"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

}  // namespace common
