// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The auxiliary list: a plain viewer for any text file, one field per line.

#include <QWidget>

#include "common/ui/controls.h"
#include "common/ui/listbox.h"
#include "common/ui/platform.h"

namespace numkey {

class seged : public QWidget {
    Q_OBJECT
  public:
    explicit seged(common::Platform& platform, QWidget* parent = nullptr);

    common::ListBox* List1;
    common::Button3D* Command3D1;  // "Betölt"
    common::Button3D* Command3D2;  // "Vége"

    void Command3D1_Click();
    void Command3D2_Click();

  private:
    // The controls and where they sit (seged_form.cpp).
    void buildForm();

    common::Platform& platform_;
};

}  // namespace numkey
