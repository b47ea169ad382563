#pragma once
// The information window: a picture, the author's contact lines and "OK".

#include <QDialog>

class QPushButton;

namespace betkey {

class INFO : public QDialog {
    Q_OBJECT
  public:
    INFO(const QString& programDir, QWidget* parent = nullptr);
    QPushButton* Command1;  // "OK"
};

}  // namespace betkey
