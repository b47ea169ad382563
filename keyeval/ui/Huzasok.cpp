// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyeval/ui/Huzasok.h"

#include <QFontDatabase>
#include <QHBoxLayout>

#include "common/ui/listprint.h"

namespace keyeval {

Huzasok::Huzasok(common::Platform& platform, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Huzasok"));
    setWindowTitle(QStringLiteral("Múltbeli húzások"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    List1 = new common::LineListBox(QStringLiteral("List1"), this);
    List1->setFont(fixed);
    List1->setUniformItemSizes(true);
    common::attachPrinting(List1, platform, QStringLiteral("keyeval"));
    List2 = new common::ListBox(QStringLiteral("List2"), false, this);
    List2->setFont(fixed);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(List1, 3);
    layout->addWidget(List2, 1);
    resize(640, 480);
}

}  // namespace keyeval
