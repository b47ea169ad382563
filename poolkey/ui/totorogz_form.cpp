// SPDX-License-Identifier: GPL-3.0-or-later
// What the own rows window shows and where: the table of rows, and beside it the cell editor
// under its caption and the buttons.

#include <QHeaderView>

#include "common/core/numtext.h"
#include "common/ui/form.h"
#include "poolkey/ui/totorogz.h"

namespace poolkey {

void totorogz::buildForm() {
    using namespace common::form;
    Maker make(this);
    Grid1 = make.grid("Grid1");
    Grid1->allowRowSelection();
    Label7 = make.label("Label7", "cella érték");
    Label7->setStyleSheet(QStringLiteral("background: yellow"));
    Text1 = make.box("Text1");
    Text1->setMaximumWidth(40);
    Command3D3 = make.button("Command3D3", "Betölt");
    Command3D2 = make.button("Command3D2", "Sor kihagy");
    Command3D1 = make.button("Command3D1", "Sor beszúr");
    Command3D4 = make.button("Command3D4", "Rögzít");
    Command3D4->setToolTip(QStringLiteral(" A kitöltött táblázat adatait rögzíti "));
    Command3D5 = make.button("Command3D5", "Mégsem");
    Command3D5->setToolTip(QStringLiteral(" Rögzítés nélkül kilép"));
    setBody(this,
            row({stretched(Grid1, 1), column({Label7, Text1, Command3D3, Command3D2, Command3D1,
                                              Command3D4, Command3D5, stretch()})}));
    resize(640, 520);

    // The table: the row numbers down the left, the column numbers across the top.
    Grid1->setCols(kOwnCols + 1);
    Grid1->setRows(kOwnRows + 1);
    Grid1->setCellText(0, 0, QStringLiteral("Ssz."));
    // One sign per cell: the columns are narrower than the header's default least width.
    Grid1->horizontalHeader()->setMinimumSectionSize(common::twipsToPixels(300));
    for (int c = 1; c <= kOwnCols; ++c) {
        Grid1->setCellText(
            0, c, QString::fromStdString(common::formatNumber(static_cast<double>(c), "00")));
        Grid1->setColWidth(c, 300);
    }
    for (int r = 1; r <= kOwnRows; ++r) Grid1->setCellText(r, 0, QString::number(r));
}

}  // namespace poolkey
