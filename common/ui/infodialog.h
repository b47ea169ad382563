// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information window of the programs: a picture, the program's lines and "OK".

#include <QDialog>

class QPushButton;

namespace common {

class InfoDialog : public QDialog {
    Q_OBJECT
  public:
    InfoDialog(const QString& programDir, const QString& picture, const QString& text,
               QWidget* parent = nullptr);
    QPushButton* Command1;  // "OK"
};

}  // namespace common
