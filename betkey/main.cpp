// SPDX-License-Identifier: GPL-3.0-or-later
// betkey: fixed-odds betting key generator.

#include <QApplication>

#include "betkey/ui/VELUNDA.h"
#include "common/ui/application.h"
#include "common/ui/qtplatform.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    common::installHungarianTranslation(app);
    common::QtPlatform platform;
    betkey::VELUNDA window(platform);
    if (!window.Form_Load()) return 1;
    window.show();
    return app.exec();
}
