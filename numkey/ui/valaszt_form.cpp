// SPDX-License-Identifier: GPL-3.0-or-later
// What the selection form shows and where: the ninety numbers in rows of five, the ten groups
// with their MIN, MAX and count, the buttons down the side.

#include <QGridLayout>
#include <algorithm>

#include "common/ui/form.h"
#include "common/ui/grid.h"
#include "numkey/ui/valaszt.h"

namespace numkey {

namespace {
const char* const kGroupNames[kGroups] = {"első",       "második", "harmadik", "negyedik",
                                          "ötödik",     "hatodik", "hetedik",  "nyolcadik",
                                          "kilencedik", "tizedik"};
constexpr int kButtonTwips = 360, kButtonHeightTwips = 345, kPitchTwips = 365;
}  // namespace

QColor valaszt::groupColour(int g) {
    static const QColor colours[kGroups] = {QColor(0xC0, 0x00, 0x00), QColor(0x00, 0x00, 0xC0),
                                            QColor(0x00, 0x80, 0x00), QColor(0x80, 0x00, 0x80),
                                            QColor(0xC0, 0x60, 0x00), QColor(0x00, 0x80, 0x80),
                                            QColor(0x80, 0x80, 0x00), QColor(0xFF, 0x00, 0xFF),
                                            QColor(0x60, 0x40, 0x20), QColor(0x40, 0x40, 0xFF)};
    return colours[std::clamp(g, 0, kGroups - 1)];
}

QString valaszt::numberCaption(int n) { return QStringLiteral("  ") + QString::number(n); }

void valaszt::buildForm() {
    using namespace common::form;
    Maker make(this);
    // The numbers, five to a row; element 0 is the hidden template.
    auto* numbers = new QGridLayout;
    numbers->setSpacing(common::twipsToPixels(kPitchTwips - kButtonTwips));
    Command3D2[0] = make.button("Command3D2(0)", "");
    Command3D2[0]->hide();
    for (int n = 1; n <= kNumbers; ++n) {
        auto* b = make.button(Maker::indexed("Command3D2", static_cast<std::size_t>(n)),
                              numberCaption(n));
        b->setToolTip(numberCaption(n));
        b->setFixedSize(common::twipsToPixels(kButtonTwips) + 14,
                        common::twipsToPixels(kButtonHeightTwips));
        b->setProperty("style3D", 0);
        numbers->addWidget(b, (n - 1) / 5, (n - 1) % 5);
        Command3D2[static_cast<std::size_t>(n)] = b;
    }

    // The groups, one to a row, each in its colour, under the headings of their boxes.
    Label2 = make.label("Label2", "MIN   MAX");
    Label3 = make.label("Label3", "DB");
    auto* groups = grid({{nullptr, spanned(Label2, 2), Label3}});
    for (int g = 0; g < kGroups; ++g) {
        const auto ug = static_cast<std::size_t>(g);
        Option3D1[ug] = make.option(Maker::indexed("Option3D1", ug), kGroupNames[g]);
        QPalette palette = Option3D1[ug]->palette();
        palette.setColor(QPalette::WindowText, groupColour(g));
        palette.setColor(QPalette::ButtonText, groupColour(g));
        Option3D1[ug]->setPalette(palette);
        Text1[ug] = make.box(Maker::indexed("Text1", ug));
        Text2[ug] = make.box(Maker::indexed("Text2", ug));
        Label4[ug] = make.counter(Maker::indexed("Label4", ug), 30);
        for (auto* box : {Text1[ug], Text2[ug]}) box->setMaximumWidth(40);
        groups->addWidget(Option3D1[ug], g + 1, 0);
        groups->addWidget(Text1[ug], g + 1, 1);
        groups->addWidget(Text2[ug], g + 1, 2);
        groups->addWidget(Label4[ug], g + 1, 3);
    }
    Option3D1[0]->setChecked(true);
    Label1 = make.label("Label1");
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    groups->addWidget(Label1, kGroups + 1, 3);

    SSCommand1 = make.button("SSCommand1", "Kiválaszt");
    SSCommand2 = make.button("SSCommand2", "Töröl");
    Command3D1 = make.button("Command3D1", "Mégsem");
    Command3D4 = make.button("Command3D4", "Kijel. ment");
    Command3D3 = make.button("Command3D3", "Kijel. betölt");
    Command3D5 = make.button("Command3D5", "Segít");

    setBody(this, row({numbers, column({groups, stretch()}),
                       column({SSCommand1, SSCommand2, Command3D1, Command3D4, Command3D3,
                               Command3D5, stretch()})}));
}

}  // namespace numkey
