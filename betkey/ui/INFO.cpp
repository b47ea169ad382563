// SPDX-License-Identifier: GPL-3.0-or-later
#include "betkey/ui/INFO.h"

namespace betkey {

INFO::INFO(const QString& programDir, QWidget* parent)
    : common::InfoDialog(programDir, QStringLiteral("ball1.bmp"),
                         QStringLiteral("Velunda - kulcs generálás\n"
                                        "Fogadási kulcsok sorsolása a saját tippekből.\n\n"
                                        "Kérdések, észrevételek: a program honlapján."),
                         parent) {}

}  // namespace betkey
