// SPDX-License-Identifier: GPL-3.0-or-later
// keyeval: evaluation of lottery keys and recording of keys by hand.

#include <QApplication>

#include "common/ui/application.h"
#include "common/ui/qtplatform.h"
#include "keyeval/ui/Form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    common::installHungarianTranslation(app);
    common::QtPlatform platform;
    keyeval::Form1 window(platform);
    if (!window.Form_Load()) return 1;
    window.show();
    return app.exec();
}
