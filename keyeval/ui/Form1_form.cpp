// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's form: its controls in tab order, then where they sit.

#include "common/ui/form.h"

#include <QButtonGroup>
#include <QFontDatabase>

#include "keyeval/ui/Form1.h"

namespace keyeval {

namespace {
using common::form::Maker;

// The elements of a control array `perRow` to a row, from row `firstRow` of `cells` on.
template <class Control, std::size_t N>
QGridLayout* inRows(QGridLayout* cells, const std::array<Control*, N>& controls, int firstRow,
                    int perRow) {
    for (std::size_t i = 0; i < N; ++i)
        cells->addWidget(controls[i], firstRow + static_cast<int>(i) / perRow,
                         static_cast<int>(i) % perRow);
    return cells;
}
}  // namespace

void Form1::buildForm() {
    using namespace common::form;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  Számtáblás játék kiértékelése."));
    const Maker make(this);

    Label1 = make.label("Label1", "Nyerőszámok megadása.");
    for (std::size_t i = 0; i < Label10.size(); ++i)
        Label10[i] = make.label(Maker::indexed("Label10", i), QString::number(i + 1));
    Text2 = make.boxes<kWinningBoxes>("Text2");
    for (auto* box : Text2) box->setFixedWidth(34);
    SSCommand1 = make.button("SSCommand1", "Töröl");
    SSCommand3 = make.button("SSCommand3", "Kijel. ment");
    SSCommand4 = make.button("SSCommand4", "Kijel. vissza");
    // The key in pages, the first one showing.
    for (std::size_t p = 0; p < List1.size(); ++p) {
        List1[p] = make.lineList(Maker::indexed("List1", p));
        if (p > 0) List1[p]->hide();
    }
    List3 = make.lineList("List3");  // over the pages when shown
    List3->setToolTip(QStringLiteral("Dupla klick - teljes kulcs."));
    List3->hide();
    List2 = make.list("List2", false, true);
    Label12 = make.label("Label12", "Nyerő szelvényszám:");
    Label11 = make.counter("Label11", 50);
    SSCommand5 = make.button("SSCommand5", "Kulcs rögz.");
    Command3D6 = make.button("Command3D6", "Nyerő sorok");
    Label8 = make.label("Label8", "Hibától:");
    Text3 = make.box("Text3", "3");
    SSCommand2 = make.button("SSCommand2", "Nyerő sorok mentése");
    auto* pageGroup = new QButtonGroup(this);
    for (std::size_t p = 0; p < Option1.size(); ++p) {
        Option1[p] = make.option(Maker::indexed("Option1", p), QString::number(p));
        pageGroup->addButton(Option1[p], static_cast<int>(p));
    }
    Label6 = make.label("Label6", "Össz találat :");
    Label2 = make.counter("Label2", 50);
    Label4 = make.counter("Label4", 50);
    Command3D3 = make.button("Command3D3", "Kulcs választás");
    Text1 = make.box("Text1");
    Label3 = make.counter("Label3", 50);
    Label5 = make.counter("Label5", 50);
    Label7 = make.counter("Label7", 50);
    Command3D1 = make.button("Command3D1", "Kiértékelés");
    Label9 = make.label("Label9", "Mező / szelvény");
    Text4 = make.box("Text4", "10");
    Command3D2 = make.button("Command3D2", "Vége");
    Label20 = make.label("Label20", "Szám / húzás");
    Text5 = make.box("Text5", "5");
    Text5->setToolTip(QStringLiteral("Egy húzás számainak száma a húzásfájlban"));
    Check2 = make.check("Check2", "Két húzás soronként");
    Check2->setToolTip(QStringLiteral("A sor végén két húzás áll (például gépi és kézi húzás) !"));
    Command3D7 = make.button("Command3D7", "Múltbeli húzások");
    Command3D7->setToolTip(QStringLiteral("A kulcs kiértékelése egy húzásfájl minden húzására"));
    Label13 = make.label("Label13",
                         "Skandináv lottó kiértékelését külön a gépi és külön a kézi húzásra  kell "
                         "elvégezni. ");
    for (auto* box : {Text3, Text4, Text5}) box->setMaximumWidth(50);

    auto* numbers = grid({{spanned(Label1, 10)}});
    inRows(numbers, Label10, 1, 10);
    inRows(numbers, Text2, 2, 10);
    auto* lists = new QGridLayout;  // the pages and the winning rows, over one another
    for (auto* page : List1) lists->addWidget(page, 0, 0);
    lists->addWidget(List3, 0, 0);
    auto* summary = column({stretched(List2, 1), Label12, Label11, SSCommand5});
    auto* draws = grid({{Label20, Text5, Command3D7}, {nullptr, spanned(Check2, 2)}});
    setBody(this, column({
                      row({numbers, column({SSCommand1, SSCommand3, SSCommand4}), stretch()}),
                      stretched(row({stretched(lists, 3), stretched(summary, 1)}), 1),
                      row({Command3D6, Label8, Text3, SSCommand2, stretch(), draws}),
                      inRows(new QGridLayout, Option1, 0, 11),
                      row({Label6, Label2, stretched(Label4, 1)}),
                      row({Command3D3, stretched(Text1, 1)}),
                      row({Label3, Label5, Label7, Command3D1, Label9, Text4, Command3D2}),
                      Label13,
                  }));
    List1[0]->setMinimumHeight(220);
    resize(720, 640);
}

}  // namespace keyeval
