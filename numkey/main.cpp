// SPDX-License-Identifier: GPL-3.0-or-later
// numkey: grouped key generator for number lotteries and Keno.

#include <QApplication>

#include "common/ui/application.h"
#include "common/ui/qtplatform.h"
#include "numkey/core/selection.h"
#include "numkey/ui/kiertekel.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    common::installHungarianTranslation(app);
    common::QtPlatform platform;
    numkey::Selection selection;
    numkey::kiertekel window(platform, selection);
    if (!window.Form_Load()) return 1;
    window.show();
    return app.exec();
}
