// SPDX-License-Identifier: GPL-3.0-or-later
// The window's form: its controls in tab order, where they sit, and their help texts.

#include "betkey/ui/VELUNDA.h"
#include "common/ui/form.h"

namespace betkey {

void VELUNDA::buildForm() {
    using namespace common::form;
    const Maker make(this);
    // The event table and the tips
    Grid1 = make.grid("Grid1");
    Option1 = {make.option("Option1(0)", "Vezetés"), make.option("Option1(1)", "Nem vezetés")};
    Option1[0]->setChecked(true);
    List7 = make.list("List7", false, true);
    Command3D5 = make.button("Command3D5", "Tipp töröl");
    Command3D1 = make.button("Command3D1", "Kilépés");
    Command3D14 = make.button("Command3D14", "Info");
    Panel3D1 = make.panel("Panel3D1");
    Label8 = make.label("Label8", "Odds db");
    Label1 = make.counter("Label1");
    Label9 = make.label("Label9", "Esemény");
    Label7 = make.counter("Label7");
    // The generation
    Text2 = make.box("Text2");
    Text3 = make.box("Text3");
    Text4 = make.box("Text4", "50");
    Text5 = make.box("Text5");
    Label2 = make.label("Label2", "Típus:");
    Label3 = make.label("Label3", "Szelv.sz:");
    Label6 = make.label("Label6", "nem vezetés %-ban :");
    Label11 = make.label("Label11", "Max. azon.");
    Command3D10 = make.button("Command3D10", "-");
    Command3D11 = make.button("Command3D11", "+");
    Command3D7 = make.button("Command3D7", "-");
    Command3D8 = make.button("Command3D8", "+");
    Command3D3 = make.button("Command3D3", "Generálás");
    Command3D9 = make.button("Command3D9", "Állj");
    Label10 = make.counter("Label10");
    Label12 = make.counter("Label12");
    Label5 = make.counter("Label5");
    Label13 = make.label("Label13", "Teljes variáció");
    // The odds list and the fixed odds
    Command3D4 = make.button("Command3D4", "ODDS");
    List1 = make.list("List1", false);
    Command3D33 = make.button("Command3D33", "Fix");
    Text1 = make.box("Text1");
    // The key list and the tips file
    List2 = make.list("List2", true, true);
    Label4 = make.counter("Label4");
    Command3D12 = make.button("Command3D12", "Kulcs ment");
    Command3D13 = make.button("Command3D13", "Sor töröl");
    Command3D2 = make.button("Command3D2", "Ment");
    Command3D6 = make.button("Command3D6", "Vissza");

    for (auto* box : {Text1, Text2, Text3, Text4, Text5}) box->setMaximumWidth(70);
    for (auto* b : {Command3D10, Command3D11, Command3D7, Command3D8}) b->setFixedWidth(28);
    List7->setMinimumHeight(110);
    List2->setMinimumWidth(260);

    auto* tableBox =
        column({Grid1, row({Option1[0], Option1[1]}), row({Command3D5, Command3D2, Command3D6}),
                row({Command3D33, Text1}), grid({{Label8, Label1}, {Label9, Label7}}), stretch()});
    auto* genBox = column({
        grid({{Label2, Text2, Command3D10, Command3D11},
              {Label3, Text3},
              {Label6, Text4, spanned(Label10, 2)},
              {Label11, Text5, Command3D7, Command3D8},
              {Label13, spanned(Label12, 3)},
              {Command3D3, Command3D9, spanned(Label5, 2)}}),
        Command3D4,
        stretched(List1, 1),
    });
    auto* keyBox = column({stretched(List2, 1), row({Label4, Command3D13, Command3D12})});
    setBody(this, column({stretched(row({tableBox, genBox, stretched(keyBox, 1)}), 1), List7,
                          row({stretched(Panel3D1, 1), Command3D14, Command3D1})}));
}

void VELUNDA::setHelpTexts() {
    help_ = new common::HelpLine(Panel3D1, this);
    common::addHelp(
        *help_,
        {{Command3D1, "A program befejezése !"},
         {Command3D12, "Menti a kulcs listát ( nyomtatáshoz ) !"},
         {Command3D13, "A generált kulcs egy kiválasztott sorának törlése !"},
         {Command3D2, "Kijelölések (tippek) mentése !"},
         {Command3D3,
          "A generálás indítása ( többször is lehet indítani a kívánt szelvényszám eléréséhez)!"}});
    help_->add(Command3D33, [this] {
        return fixMode_ == -1
                   ? QStringLiteral(
                         "A melette lévő mezőbe bevitt értékkel tölti fel a táblázatot !")
                   : QStringLiteral("A rögzített ODDS értékekkel tölti fel a táblázatot !");
    });
    common::addHelp(
        *help_,
        {{Command3D4, "A generált kulcsnak megfelelő ODDS lista !"},
         {Command3D5, "Tippek törlése !"},
         {Command3D6, "Mentett kijelölések (tippek) visszatöltése !"},
         {Grid1,
          "Odds beírása, vagy tipp kijelölése...     ( a beírásnál a tizedespont valóban "
          "PONT legyen !! )"},
         {Label10, "Azt mutatja, hogy maximum hány darab a nemvezetés egy generált soron !"},
         {Option1[0], "A vezetés kijelölése !"},
         {Option1[1], "A NEM vezetés kijelölése !"},
         {Text2, "Itt kell megadni a játéktipust !"},
         {Text3, "Itt kell megadni a szelvényszámot !"},
         {Text4, "Itt kell megadni, hogy százalékosan mennyi a nemvezetés egy soron !"},
         {Text5, "Itt lehet megadni, hogy bármely két sor, hány azonos elemet tartalmazzon !"}});
}

}  // namespace betkey
