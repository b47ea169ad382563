// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyeval/ui/Huzasok.h"

#include "common/ui/form.h"
#include "common/ui/listprint.h"

namespace keyeval {

Huzasok::Huzasok(common::Platform& platform, QWidget* parent) : QWidget(parent, Qt::Window) {
    using namespace common::form;
    setObjectName(QStringLiteral("Huzasok"));
    setWindowTitle(QStringLiteral("Múltbeli húzások"));
    setAttribute(Qt::WA_DeleteOnClose);
    const Maker make(this);
    List1 = make.lineList("List1");  // one line per draw
    List1->setUniformItemSizes(true);
    List2 = make.list("List2", false, true);  // the summary
    setBody(this, row({stretched(List1, 3), stretched(List2, 1)}));
    resize(640, 480);

    common::attachPrinting(List1, platform, QStringLiteral("keyeval"));
}

}  // namespace keyeval
