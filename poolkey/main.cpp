// SPDX-License-Identifier: GPL-3.0-or-later
// poolkey: key generator for the 13+1 football pools.

#include <QApplication>

#include "common/ui/application.h"
#include "common/ui/qtplatform.h"
#include "poolkey/ui/VELUNDA.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    common::installHungarianTranslation(app);
    common::QtPlatform platform;
    poolkey::VELUNDA window(platform);
    window.Form_Load();
    window.show();
    return app.exec();
}
