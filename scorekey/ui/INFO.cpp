// SPDX-License-Identifier: GPL-3.0-or-later
#include "scorekey/ui/INFO.h"

namespace scorekey {

INFO::INFO(const QString& programDir, QWidget* parent)
    : common::InfoDialog(programDir, QStringLiteral("XXX.BMP"),
                         QStringLiteral("Góltotó - kulcs generálás\n"
                                        "Eredménytippek kulcsa a saját jelölésekből.\n\n"
                                        "Kérdések, észrevételek: a program honlapján."),
                         parent) {}

}  // namespace scorekey
