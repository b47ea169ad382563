#include "betkey/ui/INFO.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/controls.h"

namespace betkey {

INFO::INFO(const QString& programDir, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("INFO"));
    setWindowTitle(QStringLiteral("INFORMÁCIÓ"));
    setModal(true);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(common::loadPicture(programDir, QStringLiteral("ball1.bmp")).scaled(48, 48));
    auto* text = new QLabel(QStringLiteral("Velunda - kulcs generálás\n"
                                           "Fogadási kulcsok sorsolása a saját tippekből.\n\n"
                                           "Kérdések, észrevételek: a program honlapján."),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(text, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addWidget(Command1, 0, Qt::AlignCenter);
}

}  // namespace betkey
