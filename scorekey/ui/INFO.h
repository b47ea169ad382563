// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information window of the goal-pools key generator.

#include "common/ui/infodialog.h"

namespace scorekey {

class INFO : public common::InfoDialog {
    Q_OBJECT
  public:
    INFO(const QString& programDir, QWidget* parent = nullptr);
};

}  // namespace scorekey
