// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's form: the inputs and buttons on the left, then the key's page, the
// occurrence list and the test's detail list side by side, the help line below.

#include <QFontDatabase>

#include "common/ui/form.h"
#include "numkey/ui/kiertekel.h"
#include "numkey/ui/testdetail.h"

namespace numkey {

void kiertekel::buildForm() {
    using namespace common::form;
    Maker make(this);
    Command3D3 = make.button("Command3D3", "Generálás");
    SSCommand1 = make.button("SSCommand1", "Állj");
    Command3D4 = make.button("Command3D4", "Kijelöl");
    Command3D2 = make.button("Command3D2", "Random teszt indul");
    Command3D8 = make.button("Command3D8", "Pontos teszt");
    Command3D5 = make.button("Command3D5", "Állományba ment");
    Command3D7 = make.button("Command3D7", "Betölt");
    Command3D1 = make.button("Command3D1", "Vége");
    Text1 = make.box("Text1");
    Text2 = make.box("Text2");
    Text3 = make.box("Text3");
    Text7 = make.box("Text7");
    Text4 = make.box("Text4");
    Text5 = make.box("Text5");
    Check1 = make.check("Check1", "Check1");
    // The key's pages: only the first is shown; the others hold the rows beyond it.
    for (std::size_t p = 0; p < List1.size(); ++p) {
        List1[p] = make.list(Maker::indexed("List1", p), true, true);
        if (p > 0) List1[p]->hide();
    }
    List2 = make.list("List2", false, true);
    List3 = make.list("List3", true);  // the best key of repeated runs, never shown
    List3->hide();
    List4 = new TestDetailList(QStringLiteral("List4"), this);
    List4->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    List5 = make.list("List5", false, true);
    Label1 = make.counter("Label1", 70);
    Label4 = make.counter("Label4", 70);
    Label6 = make.counter("Label6", 70);
    Label7 = make.counter("Label7", 70);
    Panel3D1 = make.panel("Panel3D1");
    // The captions, and the guarantee's controls, which Tab reaches after all the others.
    auto* LabelSzelv = make.label("LabelSzelv", "Szelv. sz.:");
    auto* LabelTipus = make.label("LabelTipus", "Játéktipus :");
    auto* LabelSzor = make.label("LabelSzor", "Max szor");
    auto* LabelAzon = make.label("LabelAzon", "Azonosság :");
    auto* LabelSzam = make.label("LabelSzam", "Szám db.   :");
    auto* LabelTalalat = make.label("LabelTalalat", "Találat :");
    auto* LabelTeszt = make.label("LabelTeszt", "Teszt :");
    Label8 = make.label("Label8", "Garancia :");
    Text8 = make.box("Text8", "1");
    Label9 = make.label("Label9", "Idő (mp) :");
    Text9 = make.box("Text9", "10");
    Command3D9 = make.button("Command3D9", "Garancia kulcs");
    auto* LabelHiba = make.label("LabelHiba", "hiba  0  1  2   3");

    for (auto* box : {Text1, Text2, Text3, Text7, Text4, Text5, Text8, Text9})
        box->setMaximumWidth(80);
    List1[0]->setMinimumWidth(220);
    List2->setMinimumWidth(90);
    List4->setMinimumWidth(140);
    List5->setMaximumHeight(90);

    auto* inputs = grid({{LabelSzelv, Text1},
                         {LabelTipus, Text2},
                         {LabelSzor, Text3, Check1},
                         {LabelAzon, Text7},
                         {LabelSzam, Label6},
                         {nullptr, Label4},
                         {Label1, Label7},
                         {Command3D3, SSCommand1},
                         {Command3D4, Command3D7},
                         {Command3D5, Command3D1}});
    auto* test = grid({{LabelTalalat, Text4},
                       {LabelTeszt, Text5},
                       {Command3D2, Command3D8},
                       {Label8, Text8},
                       {Label9, Text9},
                       {nullptr, Command3D9}});
    auto* testDetail = column({LabelHiba, stretched(List4, 1)});
    auto* left = column({inputs, test, List5, stretch()});
    auto* lists =
        row({left, stretched(List1[0], 2), stretched(List2, 1), stretched(testDetail, 1)});
    setBody(this, column({stretched(lists, 1), Panel3D1}));
    resize(860, 560);
}

}  // namespace numkey
