// SPDX-License-Identifier: GPL-3.0-or-later
// scorekey: key generator for the goal pools.

#include <QApplication>

#include "common/ui/application.h"
#include "common/ui/qtplatform.h"
#include "scorekey/ui/VELUNDA.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    common::installHungarianTranslation(app);
    common::QtPlatform platform;
    scorekey::VELUNDA window(platform);
    window.Form_Load();
    window.show();
    return app.exec();
}
