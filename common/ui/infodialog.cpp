// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/infodialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/controls.h"

namespace common {

InfoDialog::InfoDialog(const QString& programDir, const QString& pictureName, const QString& text,
                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("INFO"));
    setWindowTitle(QStringLiteral("INFORMÁCIÓ"));
    setModal(true);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(loadPicture(programDir, pictureName).scaled(48, 48));
    auto* lines = new QLabel(text, this);
    lines->setObjectName(QStringLiteral("Label1"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(lines, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addWidget(Command1, 0, Qt::AlignCenter);
}

}  // namespace common
