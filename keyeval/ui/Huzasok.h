// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window of a key against the past draws: one line per draw and the summary.

#include <QWidget>

#include "common/ui/linelist.h"
#include "common/ui/listbox.h"
#include "common/ui/platform.h"

namespace keyeval {

class Huzasok : public QWidget {
    Q_OBJECT
  public:
    Huzasok(common::Platform& platform, QWidget* parent = nullptr);

    common::LineListBox* List1;  // one line per draw
    common::ListBox* List2;      // the summary
};

}  // namespace keyeval
