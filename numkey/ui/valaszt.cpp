// SPDX-License-Identifier: GPL-3.0-or-later
#include "numkey/ui/valaszt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "common/core/numtext.h"
#include "common/core/textfile.h"
#include "common/ui/grid.h"
#include "numkey/ui/seged.h"

namespace numkey {

namespace {
const char* const kGroupNames[kGroups] = {"első",       "második", "harmadik", "negyedik",
                                          "ötödik",     "hatodik", "hetedik",  "nyolcadik",
                                          "kilencedik", "tizedik"};
const QString kFileTitle = QStringLiteral("Zendrovik/2010");
constexpr int kButtonTwips = 360, kButtonHeightTwips = 345, kPitchTwips = 365;

QString qs(const std::string& s) { return QString::fromStdString(s); }
QString caption(int n) { return QStringLiteral("  ") + QString::number(n); }
}  // namespace

QColor valaszt::groupColour(int g) {
    static const QColor colours[kGroups] = {QColor(0xC0, 0x00, 0x00), QColor(0x00, 0x00, 0xC0),
                                            QColor(0x00, 0x80, 0x00), QColor(0x80, 0x00, 0x80),
                                            QColor(0xC0, 0x60, 0x00), QColor(0x00, 0x80, 0x80),
                                            QColor(0x80, 0x80, 0x00), QColor(0xFF, 0x00, 0xFF),
                                            QColor(0x60, 0x40, 0x20), QColor(0x40, 0x40, 0xFF)};
    return colours[std::clamp(g, 0, kGroups - 1)];
}

valaszt::valaszt(common::Platform& platform, Selection& selection, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform), selection_(selection) {
    setObjectName(QStringLiteral("valaszt"));
    setWindowTitle(QStringLiteral("5-s LOTTÓ"));

    auto* numbers = new QGridLayout;
    numbers->setSpacing(common::twipsToPixels(kPitchTwips - kButtonTwips));
    Command3D2[0] = new common::Button3D(QStringLiteral("Command3D2(0)"), QString(), this);
    Command3D2[0]->hide();
    for (int n = 1; n <= kNumbers; ++n) {
        auto* b = new common::Button3D(QStringLiteral("Command3D2(%1)").arg(n), caption(n), this);
        b->setToolTip(caption(n));
        b->setFixedSize(common::twipsToPixels(kButtonTwips) + 14,
                        common::twipsToPixels(kButtonHeightTwips));
        b->setProperty("style3D", 0);
        numbers->addWidget(b, (n - 1) / 5, (n - 1) % 5);
        Command3D2[static_cast<size_t>(n)] = b;
        connect(b, &QPushButton::clicked, this, [this, n] { Command3D2_Click(n); });
    }

    auto* groups = new QGridLayout;
    Label2 = common::makeLabel(QStringLiteral("Label2"), QStringLiteral("MIN   MAX"), this);
    Label3 = common::makeLabel(QStringLiteral("Label3"), QStringLiteral("DB"), this);
    groups->addWidget(Label2, 0, 1, 1, 2);
    groups->addWidget(Label3, 0, 3);
    for (int g = 0; g < kGroups; ++g) {
        auto ug = static_cast<size_t>(g);
        Option3D1[ug] = new QRadioButton(QString::fromUtf8(kGroupNames[g]), this);
        Option3D1[ug]->setObjectName(QStringLiteral("Option3D1(%1)").arg(g));
        QPalette palette = Option3D1[ug]->palette();
        palette.setColor(QPalette::WindowText, groupColour(g));
        palette.setColor(QPalette::ButtonText, groupColour(g));
        Option3D1[ug]->setPalette(palette);
        Text1[ug] = new common::TextBox(QStringLiteral("Text1(%1)").arg(g), this);
        Text2[ug] = new common::TextBox(QStringLiteral("Text2(%1)").arg(g), this);
        Label4[ug] = common::makeLabel(QStringLiteral("Label4(%1)").arg(g), QString(), this);
        for (auto* box : {Text1[ug], Text2[ug]}) box->setMaximumWidth(40);
        Label4[ug]->setMinimumWidth(30);
        Label4[ug]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        groups->addWidget(Option3D1[ug], g + 1, 0);
        groups->addWidget(Text1[ug], g + 1, 1);
        groups->addWidget(Text2[ug], g + 1, 2);
        groups->addWidget(Label4[ug], g + 1, 3);
    }
    Option3D1[0]->setChecked(true);
    Label1 = common::makeLabel(QStringLiteral("Label1"), QString(), this);
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    groups->addWidget(Label1, kGroups + 1, 3);

    SSCommand1 =
        new common::Button3D(QStringLiteral("SSCommand1"), QStringLiteral("Kiválaszt"), this);
    SSCommand2 = new common::Button3D(QStringLiteral("SSCommand2"), QStringLiteral("Töröl"), this);
    Command3D1 = new common::Button3D(QStringLiteral("Command3D1"), QStringLiteral("Mégsem"), this);
    Command3D4 =
        new common::Button3D(QStringLiteral("Command3D4"), QStringLiteral("Kijel. ment"), this);
    Command3D3 =
        new common::Button3D(QStringLiteral("Command3D3"), QStringLiteral("Kijel. betölt"), this);
    Command3D5 = new common::Button3D(QStringLiteral("Command3D5"), QStringLiteral("Segít"), this);
    auto* buttons = new QVBoxLayout;
    for (auto* b : {SSCommand1, SSCommand2, Command3D1, Command3D4, Command3D3, Command3D5})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* right = new QVBoxLayout;
    right->addLayout(groups);
    right->addStretch();
    auto* all = new QHBoxLayout(this);
    all->addLayout(numbers);
    all->addLayout(right);
    all->addLayout(buttons);

    connect(SSCommand1, &QPushButton::clicked, this, &valaszt::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &valaszt::SSCommand2_Click);
    connect(Command3D1, &QPushButton::clicked, this, &valaszt::Command3D1_Click);
    connect(Command3D4, &QPushButton::clicked, this, &valaszt::Command3D4_Click);
    connect(Command3D3, &QPushButton::clicked, this, &valaszt::Command3D3_Click);
    connect(Command3D5, &QPushButton::clicked, this, &valaszt::Command3D5_Click);

    // Form start: the selection begins empty.
    selection_.clearNumbers();
    adjustSize();
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int valaszt::currentGroup() const {
    for (int g = 0; g < kGroups; ++g)
        if (Option3D1[static_cast<size_t>(g)]->isChecked()) return g;
    return 0;
}

void valaszt::setChosenLook(int n, bool chosen, int group) {
    auto* b = Command3D2[static_cast<size_t>(n)];
    b->setProperty("style3D", chosen ? 2 : 0);
    QPalette palette = b->palette();
    palette.setColor(QPalette::ButtonText, chosen ? groupColour(group) : QColor(Qt::black));
    b->setPalette(palette);
    QFont font = b->font();
    font.setBold(chosen);
    b->setFont(font);
    b->setText(caption(n));
}

void valaszt::Command3D2_Click(int n) {
    auto click = selection_.click(n, currentGroup());
    setChosenLook(n, click.chose, click.group);
    if (click.group >= 0) {
        QLabel* count = Label4[static_cast<size_t>(click.group)];
        double now = common::leadingNumber(count->text().toStdString()) + (click.chose ? 1 : -1);
        count->setText(qs(common::plainNumber(now)));
    }
    Label1->setText(qs(common::signBlankNumber(selection_.chosenCount)));
}

void valaszt::SSCommand2_Click() {
    selection_.clearNumbers();
    for (int g = 0; g < kGroups; ++g) {
        Text1[static_cast<size_t>(g)]->clear();
        Text2[static_cast<size_t>(g)]->clear();
        Label4[static_cast<size_t>(g)]->clear();
    }
    Label1->clear();
    for (int n = 1; n <= kNumbers; ++n) setChosenLook(n, false, -1);
}

std::array<GroupTexts, kGroups> valaszt::groupTexts() const {
    std::array<GroupTexts, kGroups> texts;
    for (int g = 0; g < kGroups; ++g) {
        auto ug = static_cast<size_t>(g);
        texts[ug] = {Text1[ug]->text().toStdString(), Text2[ug]->text().toStdString(),
                     Label4[ug]->text().toStdString()};
    }
    return texts;
}

void valaszt::showMessage(const QString& title, const QString& text) {
    platform_.messageBox(this, common::MsgIcon::Critical, title, text);
}

void valaszt::SSCommand1_Click() {
    auto result = applyLimits(selection_, groupTexts());
    for (int g = 0; g < kGroups; ++g) {
        auto ug = static_cast<size_t>(g);
        if (result.min[ug]) Text1[ug]->setText(qs(*result.min[ug]));
        if (result.max[ug]) Text2[ug]->setText(qs(*result.max[ug]));
    }
    if (result.failedGroup >= 0) {
        showMessage(QStringLiteral("KENO"), qs(limitErrorMessage(result.failedGroup)));
        return;
    }
    leaving_ = true;
    hide();
    leaving_ = false;
    emit applied();
}

void valaszt::Command3D1_Click() {
    leaving_ = true;
    hide();
    leaving_ = false;
    emit cancelled();
}

void valaszt::closeEvent(QCloseEvent* event) {
    // The close box leaves the form as "Mégsem" does.
    event->accept();
    if (!leaving_) emit cancelled();
}

void valaszt::Command3D4_Click() {
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    request.fileName = QStringLiteral("jeloles2.txt");
    auto path = platform_.saveFileDialog(this, request);
    if (!path) return;
    if (!common::saveTextLines(path->toStdString(), selectionFileLines(selection_, groupTexts())))
        showMessage(kFileTitle, common::saveFailedText(*path));
}

void valaszt::Command3D3_Click() {
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    auto path = platform_.openFileDialog(this, request);
    if (!path) return;
    auto text = common::readTextFile(path->toStdString(),
                                     common::ReadLimit::firstLines(kSelectionFileFields));
    if (!text) {
        showMessage(kFileTitle, common::saveFailedText(*path));
        return;
    }
    SSCommand2_Click();
    auto file = parseSelectionFile(*text);
    if (!file) {
        showMessage(kFileTitle, QStringLiteral("Ez nem csoportosított kijelölés mentés file !"));
        return;
    }
    // Every number is chosen again through a click, so colours and counts come out as the
    // player's clicks made them.
    for (int n = 1; n <= kNumbers; ++n) {
        for (int g = 0; g < kGroups; ++g) {
            if (file->member[static_cast<size_t>(n)][static_cast<size_t>(g)] != 1) continue;
            Option3D1[static_cast<size_t>(g)]->setChecked(true);
            Command3D2[static_cast<size_t>(n)]->setFocus();
            Command3D2_Click(n);
        }
    }
    for (int g = 0; g < kGroups; ++g) {
        auto ug = static_cast<size_t>(g);
        Text1[ug]->setText(qs(file->texts[ug].min));
        Text2[ug]->setText(qs(file->texts[ug].max));
        Label4[ug]->setText(qs(file->texts[ug].count));
    }
}

void valaszt::Command3D5_Click() {
    if (!seged_) seged_ = new seged(platform_, this);
    seged_->show();
    seged_->raise();
}

}  // namespace numkey
