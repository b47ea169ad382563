// SPDX-License-Identifier: GPL-3.0-or-later
// The window's form: its controls in tab order, where they sit, and their help texts.

#include "common/ui/form.h"
#include "scorekey/ui/VELUNDA.h"

namespace scorekey {

void VELUNDA::buildForm() {
    using namespace common::form;
    const Maker make(this);
    Grid1 = make.grid("Grid1");
    Option1 = {make.option("Option1(0)", "Vezetés", Qt::red),
               make.option("Option1(1)", "Nem vezetés", Qt::darkGreen)};
    Option1[0]->setChecked(true);
    Command3D6 = make.button("Command3D6", "Osz.");
    Command3D5 = make.button("Command3D5", "Tipp töröl");
    Text1 = make.box("Text1");
    Text2 = make.box("Text2");
    Text3 = make.box("Text3");
    Text4 = make.box("Text4");
    Command3D10 = make.button("Command3D10", "-");
    Command3D8 = make.button("Command3D8", "+");
    Label1 = make.counter("Label1");
    Label7 = make.counter("Label7");
    Label10 = make.counter("Label10");
    Label4 = make.counter("Label4");
    Command3D3 = make.button("Command3D3", "Generálás");
    Command3D7 = make.button("Command3D7", "Állj");
    List2 = make.list("List2", true, true);
    Command3D12 = make.button("Command3D12", "Kulcs ment");
    Command3D13 = make.button("Command3D13", "Sor töröl");
    Command3D2 = make.button("Command3D2", "Kijel.ment");
    Command3D4 = make.button("Command3D4", "Kijel.vissza");
    Command3D14 = make.button("Command3D14", "Info");
    Command3D1 = make.button("Command3D1", "Kilépés");
    Panel3D1 = make.panel("Panel3D1");

    for (auto* box : {Text1, Text2, Text3, Text4}) box->setMaximumWidth(60);
    for (auto* b : {Command3D10, Command3D8}) b->setFixedWidth(28);
    List2->setMinimumWidth(240);

    auto* tableBox =
        column({Grid1, row({Option1[0], Option1[1], Command3D6, Command3D5, stretch()})});
    auto* settings = grid({
        {make.label("LabelTipus", "Tipus"), Text1, Command3D10, Command3D8},
        {make.label("LabelMaxaz", "Max.az."), Text2},
        {make.label("LabelSzelv", "Szelv.sz:"), Text3},
        {make.label("LabelNemv", "nem-vezetés (maximum) :"), Text4},
        {make.label("LabelTipp", "Tipp db"), Label1},
        {make.label("LabelEsem", "esemény"), Label7},
        {make.label("LabelTeljes", "Teljes v."), spanned(Label10, 3)},
        {Command3D3, Command3D7},
        {Command3D2, Command3D4},
    });
    auto* keyBox = column({stretched(List2, 1), row({Label4, Command3D13, Command3D12})});
    setBody(
        this,
        column({stretched(row({tableBox, column({settings, stretch()}), stretched(keyBox, 1)}), 1),
                row({stretched(Panel3D1, 1), Command3D14, Command3D1})}));
}

void VELUNDA::setHelpTexts() {
    help_ = new common::HelpLine(Panel3D1, this);
    common::addHelp(
        *help_,
        {
            {Command3D1, "A program befejezése !"},
            {Command3D12, "Menti a kulcs listát ( nyomtatáshoz ) !"},
            {Command3D13, "A generált kulcs egy kiválasztott sorának törlése !"},
            {Command3D2, "Menti az aktuális kijelöléseket !"},
            {Command3D3,
             "A generálás indítása ( többször is lehet indítani a kívánt oszlopszám "
             "eléréséhez)!"},
            {Command3D4, "Az elmentett kijelölést vissza tölti !"},
            {Command3D5, "Tippek törlése !"},
            {Command3D6,
             "Egy teljes oszlopot jelölhetünk ki (előtte a táblázat legfelső sorára "
             "klikkelve) !"},
            {Grid1, "Tipp kijelölése - piros: elsődleges, zöld: másodlagos tippek  !"},
            {Option1[0], "A vezetés kijelölése !"},
            {Option1[1], "A NEM vezetés kijelölése !"},
            {Text2,
             "Itt kell megadni, hogy a generált kulcs sorai, maximum hány elemben egyezhetnek !"},
            {Text3, "Itt kell megadni a oszlopszámot !"},
            {Text4, "Itt kell megadni, hogy maximum mennyi a nemvezetés egy soron !"},
        });
}

}  // namespace scorekey
