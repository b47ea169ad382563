// SPDX-License-Identifier: GPL-3.0-or-later
#include "numkey/ui/seged.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "common/core/fields.h"
#include "common/core/textfile.h"
#include "numkey/core/keyload.h"

namespace numkey {

seged::seged(common::Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform) {
    setObjectName(QStringLiteral("seged"));
    setWindowTitle(QStringLiteral("Segéd lista megjelenítése"));
    List1 = new common::ListBox(QStringLiteral("List1"), false, this);
    List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Command3D1 = new common::Button3D(QStringLiteral("Command3D1"), QStringLiteral("Betölt"), this);
    Command3D2 = new common::Button3D(QStringLiteral("Command3D2"), QStringLiteral("Vége"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3D1);
    buttons->addWidget(Command3D2);
    auto* all = new QVBoxLayout(this);
    all->addWidget(List1, 1);
    all->addLayout(buttons);
    resize(420, 480);
    connect(Command3D1, &QPushButton::clicked, this, &seged::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &seged::Command3D2_Click);
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void seged::Command3D1_Click() {
    List1->clear();
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    auto path = platform_.openFileDialog(this, request);
    if (!path) return;
    auto text = common::readTextFile(path->toStdString(), listFileLimit());
    if (!text) return;
    std::vector<std::string> rows;
    common::FieldReader reader(*text);
    while (auto field = reader.next()) rows.emplace_back(*field);
    List1->addItems(std::move(rows));
}

void seged::Command3D2_Click() { hide(); }

}  // namespace numkey
