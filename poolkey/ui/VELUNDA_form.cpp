// SPDX-License-Identifier: GPL-3.0-or-later
// The window's form: its controls in tab order, where they sit, and their help texts.

#include "common/ui/form.h"
#include "poolkey/ui/VELUNDA.h"

namespace poolkey {

void VELUNDA::buildForm() {
    using namespace common::form;
    const Maker make(this);
    // The events and their tips
    Grid1 = make.grid("Grid1");
    Option1 = {make.option("Option1(0)", "Vezetés", Qt::red),
               make.option("Option1(1)", "Nem vezetés", Qt::darkGreen)};
    Option1[0]->setChecked(true);
    Label8 = make.label("Label8", "Tipp db");
    Label1 = make.counter("Label1");
    Label9 = make.label("Label9", "esemény");
    Label7 = make.counter("Label7");
    // The sign limits: minimum, maximum and the tips of each sign
    Label15 = make.label("Label15", "Min.");
    Label14 = make.label("Label14", "Max.");
    Label13 = make.label("Label13", "Db.");
    Label16 = make.label("Label16", "1 :");
    Label12 = make.label("Label12", "x :");
    Label10 = make.label("Label10", "2 :");
    for (std::size_t k = 0; k < 3; ++k) {
        Text13[k] = make.box("Text13", k);
        Text12[k] = make.box("Text12", k);
        Text11[k] = make.box("Text11", k);
        // A display field: the program keeps it, it looks unlike the input boxes.
        Text11[k]->setReadOnly(true);
        Text11[k]->setFrame(false);
        for (auto* box : {Text13[k], Text12[k], Text11[k]}) box->setMaximumWidth(40);
    }
    // The generation
    Label2 = make.label("Label2", "+1");
    Text1 = make.box("Text1", "1");
    Label11 = make.label("Label11", "Max. azon.");
    Text2 = make.box("Text2", "12");
    Label3 = make.label("Label3", "Szelv.sz:");
    Text3 = make.box("Text3");
    Label6 = make.label("Label6", "max nem vezetés:");
    Text4 = make.box("Text4", "12");
    Command3D3 = make.button("Command3D3", "Generálás");
    Command3D4 = make.button("Command3D4", "Teljes bontás");
    Label17 = make.counter("Label17");
    // The key list
    List2 = make.list("List2", true, true);
    Label5 = make.counter("Label5");
    Label4 = make.counter("Label4");
    Command3D6 = make.button("Command3D6", "Garancia");
    Command3D12 = make.button("Command3D12", "Kulcs ment");
    Command3D13 = make.button("Command3D13", "Sor töröl");
    Command3D2 = make.button("Command3D2", "\"Saját\" kulcs rögz.");
    Command3D5 = make.button("Command3D5", "Tipp töröl");
    Command3D1 = make.button("Command3D1", "Kilépés");
    Panel3D1 = make.panel("Panel3D1");
    // The guarantee key
    Label18 = make.label("Label18", "Garancia :");
    Text5 = make.box("Text5", "12");
    Label19 = make.label("Label19", "Idő (mp) :");
    Text6 = make.box("Text6", "10");
    Command3D7 = make.button("Command3D7", "Garancia kulcs");
    Command3D8 = make.button("Command3D8", "Állj");

    for (auto* box : {Text1, Text2, Text3, Text4, Text5, Text6}) box->setMaximumWidth(60);
    List2->setMinimumWidth(260);

    auto* left = column({Grid1, row({Option1[0], Option1[1]}),
                         grid({{Label8, Label1}, {Label9, Label7}}), stretch()});
    auto* limits = grid({{nullptr, Label15, Label14, Label13},
                         {Label16, Text13[0], Text12[0], Text11[0]},
                         {Label12, Text13[1], Text12[1], Text11[1]},
                         {Label10, Text13[2], Text12[2], Text11[2]}});
    auto* settings = grid({{Label2, Text1},
                           {Label11, Text2},
                           {Label3, Text3},
                           {Label6, Text4},
                           {Command3D3, Command3D4},
                           {spanned(Label17, 2)}});
    auto* guarantee = grid({{Label18, Text5}, {Label19, Text6}, {Command3D7, Command3D8}});
    auto* middle = column({limits, settings, guarantee, Command3D2, Command3D5, stretch()});
    auto* keyBox =
        column({stretched(List2, 1), row({Label5, Label4, Command3D6, Command3D13, Command3D12})});
    setBody(this, column({stretched(row({left, middle, stretched(keyBox, 1)}), 1),
                          row({stretched(Panel3D1, 1), Command3D1})}));
}

void VELUNDA::setHelpTexts() {
    help_ = new common::HelpLine(Panel3D1, this);
    common::addHelp(
        *help_,
        {
            {Command3D1, "A program befejezése !"},
            {Command3D12, "Menti a kulcs listát ( nyomtatáshoz ) !"},
            {Command3D13, "A generált kulcs egy kiválasztott sorának törlése !"},
            {Command3D2, "Saját TIPP-sorokat rögzíthetünk (max 999-t) !"},
            {Command3D3,
             "A generálás indítása ( többször is lehet indítani a kívánt szelvényszám "
             "eléréséhez)!"},
            {Command3D4, "A kijelölt tippek alapján teljes variációt generál !"},
            {Command3D6, "A kulcs legjobb találata a kijelölt tippek minden kimenetelére"},
            {Command3D5, "Tippek törlése !"},
            {Grid1, "Tipp kijelölése - piros: elsődleges, zöld: másodlagos tippek  !"},
            {Text1, "A vezetés kijelölése !"},
            {Text2, "Itt kell megadni a maximális azonosságot, bármely két sorra ( 1-12) !"},
            {Text3, "Itt kell megadni a szelvényszámot !"},
            {Text4, "Itt kell megadni, hogy maximálisan mennyi a nemvezetés egy sorban !"},
            {Command3D7, "A legkevesebb oszlop, amely a megadott találatot garantálja !"},
            {Text5,
             "Hány találatot garantáljon a kulcs, ha az eredmény a feltételeknek megfelelő "
             "tippek között van !"},
            {Text6, "Legfeljebb ennyi másodpercig keresi a kisebb kulcsot !"},
        });
    for (std::size_t k = 0; k < 3; ++k) {
        common::addHelp(
            *help_,
            {{Text12[k], "Itt kell megadni, hogy maximálisan mennyi 1,x,2 lehet egy sorban !"},
             {Text13[k], "Itt kell megadni, hogy minimálisan mennyi 1,x,2 lehet egy sorban !"}});
    }
}

}  // namespace poolkey
