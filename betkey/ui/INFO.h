// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information window: a picture, the author's contact lines and "OK".

#include "common/ui/infodialog.h"

namespace betkey {

class INFO : public common::InfoDialog {
    Q_OBJECT
  public:
    INFO(const QString& programDir, QWidget* parent = nullptr);
};

}  // namespace betkey
