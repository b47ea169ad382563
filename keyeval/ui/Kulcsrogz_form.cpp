// SPDX-License-Identifier: GPL-3.0-or-later
// The recording form's form: the table, then its controls in tab order beside it.

#include <QGridLayout>

#include "common/core/numtext.h"
#include "common/ui/form.h"
#include "keyeval/ui/Kulcsrogz.h"

namespace keyeval {

void Kulcsrogz::buildForm() {
    using namespace common::form;
    setObjectName(QStringLiteral("Kulcsrogz"));
    setWindowTitle(QStringLiteral("  LOTTÓ kulcsok rögzítése"));
    const Maker make(this);

    Grid1 = make.grid("Grid1");
    Grid1->allowRowSelection();
    Text2 = make.box("Text2");  // the cell editor
    Text2->setToolTip(QStringLiteral(" Számok bevitele "));
    Text3 = make.box("Text3", "10");
    Text1 = make.box("Text1");
    for (auto* box : {Text2, Text3, Text1}) box->setMaximumWidth(60);
    Label7 = make.label("Label7", "cella érték");
    Label1 = make.label("Label1", "Sor vége");
    Check1 = make.check("Check1", "Nincs ellenőrzés");
    Option1 = {make.option("Option1(0)", "Keno"), make.option("Option1(1)", "Lotto 5"),
               make.option("Option1(2)", "Lotto 6"), make.option("Option1(3)", "Lotto 7")};
    Option1[0]->setChecked(true);
    Command3D6 = make.button("Command3D6", "Véletlen");
    Betolt = make.button("Betölt", "Betölt");
    Command3D1 = make.button("Command3D1", "Sor beszúr");
    Command3D2 = make.button("Command3D2", "Sor kihagy");
    Command3D4 = make.button("Command3D4", "Rögzít");
    Command3D4->setToolTip(QStringLiteral(" A kitöltött táblázat adatait rögzíti "));
    Command3D3 = make.button("Command3D3", "Rögzít és kilép");
    Command3D5 = make.button("Command3D5", "Mégsem");
    Command3D5->setToolTip(QStringLiteral(" Rögzítés nélkül kilép"));

    auto* side = grid({
        {Label7, Text2},
        {Label1, Text3},
        {Command3D6, Text1},
        {spanned(Check1, 2)},
        {spanned(Option1[0], 2)},
        {spanned(Option1[1], 2)},
        {spanned(Option1[2], 2)},
        {spanned(Option1[3], 2)},
        {spanned(Betolt, 2)},
        {spanned(Command3D1, 2)},
        {spanned(Command3D2, 2)},
        {spanned(Command3D4, 2)},
        {spanned(Command3D3, 2)},
        {spanned(Command3D5, 2)},
    });
    side->setRowStretch(side->rowCount(), 1);  // the room below the buttons
    setBody(this, row({stretched(Grid1, 1), side}));
    resize(640, 520);

    // The table: numbered rows, ten wide columns headed "01" ... "10".
    Grid1->setCols(kTableCols + 1);
    Grid1->setRows(kTableRows + 1);
    Grid1->setCellText(0, 0, QStringLiteral("Ssz."));
    for (int c = 1; c <= kTableCols; ++c) {
        Grid1->setCellText(
            0, c, QString::fromStdString(common::formatNumber(static_cast<double>(c), "00")));
        Grid1->setColWidth(c, 395);
    }
    for (int r = 1; r <= kTableRows; ++r) Grid1->setCellText(r, 0, QString::number(r));
    Grid1->setHeaderColumnAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace keyeval
