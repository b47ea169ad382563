// SPDX-License-Identifier: GPL-3.0-or-later
// The window, its start-up files and the marking of tips.

#include "betkey/ui/VELUNDA.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "betkey/core/files.h"
#include "betkey/ui/INFO.h"
#include "common/core/numtext.h"
#include "common/core/programdir.h"
#include "common/core/textfile.h"
#include "common/ui/listprint.h"

namespace betkey {

namespace {
const QString kStartTitle = QStringLiteral("Zendrovik/2010");
const QString kIdTitle = QStringLiteral("Zendrovik/2015");
const char* const kOutcomeHeaders[4] = {"", "hazai", "döntetlen", "vendég"};
const QString kLeadPicture = QStringLiteral("XX.BMP");
const QString kNonLeadPicture = QStringLiteral("xxz.bmp");
const QString kBallPicture = QStringLiteral("ball1.bmp");
constexpr int kRowTwips = 320;
constexpr int kShownRows = 14;  // the table shows this many events at a time

QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

VELUNDA::VELUNDA(common::Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform) {
    setObjectName(QStringLiteral("VELUNDA"));
    setWindowTitle(QStringLiteral("  Velunda  - kulcs generálás"));
    buildControls();
    layoutControls();
    connectHandlers();
    setHelpTexts();
}

void VELUNDA::buildControls() {
    using common::Button3D;
    using common::makeLabel;
    using common::TextBox;
    Grid1 = new common::Grid(QStringLiteral("Grid1"), this);
    Option1[0] = new QRadioButton(QStringLiteral("Vezetés"), this);
    Option1[0]->setObjectName(QStringLiteral("Option1(0)"));
    Option1[1] = new QRadioButton(QStringLiteral("Nem vezetés"), this);
    Option1[1]->setObjectName(QStringLiteral("Option1(1)"));
    Option1[0]->setChecked(true);
    List7 = new common::ListBox(QStringLiteral("List7"), false, this);
    List7->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Command3D5 = new Button3D(QStringLiteral("Command3D5"), QStringLiteral("Tipp töröl"), this);
    Command3D1 = new Button3D(QStringLiteral("Command3D1"), QStringLiteral("Kilépés"), this);
    Command3D14 = new Button3D(QStringLiteral("Command3D14"), QStringLiteral("Info"), this);
    Panel3D1 = new common::Panel3D(QStringLiteral("Panel3D1"), this);
    Label8 = makeLabel(QStringLiteral("Label8"), QStringLiteral("Odds db"), this);
    Label1 = makeLabel(QStringLiteral("Label1"), QString(), this);
    Label9 = makeLabel(QStringLiteral("Label9"), QStringLiteral("Esemény"), this);
    Label7 = makeLabel(QStringLiteral("Label7"), QString(), this);

    Text2 = new TextBox(QStringLiteral("Text2"), this);
    Text3 = new TextBox(QStringLiteral("Text3"), this);
    Text4 = new TextBox(QStringLiteral("Text4"), this);
    Text4->setText(QStringLiteral("50"));
    Text5 = new TextBox(QStringLiteral("Text5"), this);
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Típus:"), this);
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Szelv.sz:"), this);
    Label6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("nem vezetés %-ban :"), this);
    Label11 = makeLabel(QStringLiteral("Label11"), QStringLiteral("Max. azon."), this);
    Command3D10 = new Button3D(QStringLiteral("Command3D10"), QStringLiteral("-"), this);
    Command3D11 = new Button3D(QStringLiteral("Command3D11"), QStringLiteral("+"), this);
    Command3D7 = new Button3D(QStringLiteral("Command3D7"), QStringLiteral("-"), this);
    Command3D8 = new Button3D(QStringLiteral("Command3D8"), QStringLiteral("+"), this);
    Command3D3 = new Button3D(QStringLiteral("Command3D3"), QStringLiteral("Generálás"), this);
    Command3D9 = new Button3D(QStringLiteral("Command3D9"), QStringLiteral("Állj"), this);
    Label10 = makeLabel(QStringLiteral("Label10"), QString(), this);
    Label12 = makeLabel(QStringLiteral("Label12"), QString(), this);
    Label5 = makeLabel(QStringLiteral("Label5"), QString(), this);
    Label13 = makeLabel(QStringLiteral("Label13"), QStringLiteral("Teljes variáció"), this);

    Command3D4 = new Button3D(QStringLiteral("Command3D4"), QStringLiteral("ODDS"), this);
    List1 = new common::ListBox(QStringLiteral("List1"), false, this);
    Command3D33 = new Button3D(QStringLiteral("Command3D33"), QStringLiteral("Fix"), this);
    Text1 = new TextBox(QStringLiteral("Text1"), this);

    List2 = new common::ListBox(QStringLiteral("List2"), true, this);
    List2->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Label4 = makeLabel(QStringLiteral("Label4"), QString(), this);
    Command3D12 = new Button3D(QStringLiteral("Command3D12"), QStringLiteral("Kulcs ment"), this);
    Command3D13 = new Button3D(QStringLiteral("Command3D13"), QStringLiteral("Sor töröl"), this);
    Command3D2 = new Button3D(QStringLiteral("Command3D2"), QStringLiteral("Ment"), this);
    Command3D6 = new Button3D(QStringLiteral("Command3D6"), QStringLiteral("Vissza"), this);

    for (auto* box : {Text1, Text2, Text3, Text4, Text5}) box->setMaximumWidth(70);
    for (auto* b : {Command3D10, Command3D11, Command3D7, Command3D8}) b->setFixedWidth(28);
    for (auto* l : {Label1, Label7, Label5, Label10, Label12, Label4}) {
        l->setMinimumWidth(60);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    busy_ = new common::BusyState(this, Command3D9);
}

void VELUNDA::layoutControls() {
    auto* tableBox = new QVBoxLayout;
    tableBox->addWidget(Grid1);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(Option1[0]);
    kinds->addWidget(Option1[1]);
    tableBox->addLayout(kinds);
    auto* tipButtons = new QHBoxLayout;
    tipButtons->addWidget(Command3D5);
    tipButtons->addWidget(Command3D2);
    tipButtons->addWidget(Command3D6);
    tableBox->addLayout(tipButtons);
    auto* fixRow = new QHBoxLayout;
    fixRow->addWidget(Command3D33);
    fixRow->addWidget(Text1);
    tableBox->addLayout(fixRow);
    auto* counts = new QGridLayout;
    counts->addWidget(Label8, 0, 0);
    counts->addWidget(Label1, 0, 1);
    counts->addWidget(Label9, 1, 0);
    counts->addWidget(Label7, 1, 1);
    tableBox->addLayout(counts);
    tableBox->addStretch();

    auto* gen = new QGridLayout;
    gen->addWidget(Label2, 0, 0);
    gen->addWidget(Text2, 0, 1);
    gen->addWidget(Command3D10, 0, 2);
    gen->addWidget(Command3D11, 0, 3);
    gen->addWidget(Label3, 1, 0);
    gen->addWidget(Text3, 1, 1);
    gen->addWidget(Label6, 2, 0);
    gen->addWidget(Text4, 2, 1);
    gen->addWidget(Label10, 2, 2, 1, 2);
    gen->addWidget(Label11, 3, 0);
    gen->addWidget(Text5, 3, 1);
    gen->addWidget(Command3D7, 3, 2);
    gen->addWidget(Command3D8, 3, 3);
    gen->addWidget(Label13, 4, 0);
    gen->addWidget(Label12, 4, 1, 1, 3);
    gen->addWidget(Command3D3, 5, 0);
    gen->addWidget(Command3D9, 5, 1);
    gen->addWidget(Label5, 5, 2, 1, 2);
    auto* genBox = new QVBoxLayout;
    genBox->addLayout(gen);
    genBox->addWidget(Command3D4);
    genBox->addWidget(List1, 1);

    auto* keyBox = new QVBoxLayout;
    keyBox->addWidget(List2, 1);
    auto* keyButtons = new QHBoxLayout;
    keyButtons->addWidget(Label4);
    keyButtons->addWidget(Command3D13);
    keyButtons->addWidget(Command3D12);
    keyBox->addLayout(keyButtons);

    auto* top = new QHBoxLayout;
    top->addLayout(tableBox);
    top->addLayout(genBox);
    top->addLayout(keyBox, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Panel3D1, 1);
    bottom->addWidget(Command3D14);
    bottom->addWidget(Command3D1);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addWidget(List7);
    all->addLayout(bottom);
    List7->setMinimumHeight(110);
    List2->setMinimumWidth(260);
}

void VELUNDA::connectHandlers() {
    connect(Grid1, &common::Grid::cellClicked, this, &VELUNDA::Grid1_Click);
    connect(List7, &common::ListBox::Click, this, &VELUNDA::List7_Click);
    connect(List7, &QListView::doubleClicked, this, &VELUNDA::List7_DblClick);
    connect(List2, &common::ListBox::Click, this, &VELUNDA::List2_Click);
    connect(Text2, &common::TextBox::focusLost, this, &VELUNDA::Text2_LostFocus);
    const std::pair<common::Button3D*, void (VELUNDA::*)()> clicks[] = {
        {Command3D5, &VELUNDA::Command3D5_Click},   {Command3D14, &VELUNDA::Command3D14_Click},
        {Command3D1, &VELUNDA::Command3D1_Click},   {Command3D3, &VELUNDA::Command3D3_Click},
        {Command3D9, &VELUNDA::Command3D9_Click},   {Command3D10, &VELUNDA::Command3D10_Click},
        {Command3D11, &VELUNDA::Command3D11_Click}, {Command3D7, &VELUNDA::Command3D7_Click},
        {Command3D8, &VELUNDA::Command3D8_Click},   {Command3D4, &VELUNDA::Command3D4_Click},
        {Command3D33, &VELUNDA::Command3D33_Click}, {Command3D13, &VELUNDA::Command3D13_Click},
        {Command3D12, &VELUNDA::Command3D12_Click}, {Command3D2, &VELUNDA::Command3D2_Click},
        {Command3D6, &VELUNDA::Command3D6_Click},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, handler);
}

void VELUNDA::setHelpTexts() {
    help_ = new common::HelpLine(Panel3D1, this);
    common::attachPrinting(List2, platform_, QStringLiteral("betkey"));
    help_->add(Command3D1, QStringLiteral("A program befejezése !"));
    help_->add(Command3D12, QStringLiteral("Menti a kulcs listát ( nyomtatáshoz ) !"));
    help_->add(Command3D13, QStringLiteral("A generált kulcs egy kiválasztott sorának törlése !"));
    help_->add(Command3D2, QStringLiteral("Kijelölések (tippek) mentése !"));
    help_->add(Command3D3, QStringLiteral("A generálás indítása ( többször is lehet indítani a "
                                          "kívánt szelvényszám eléréséhez)!"));
    help_->add(Command3D33, [this] {
        return fixMode_ == -1
                   ? QStringLiteral(
                         "A melette lévő mezőbe bevitt értékkel tölti fel a táblázatot !")
                   : QStringLiteral("A rögzített ODDS értékekkel tölti fel a táblázatot !");
    });
    help_->add(Command3D4, QStringLiteral("A generált kulcsnak megfelelő ODDS lista !"));
    help_->add(Command3D5, QStringLiteral("Tippek törlése !"));
    help_->add(Command3D6, QStringLiteral("Mentett kijelölések (tippek) visszatöltése !"));
    help_->add(Grid1, QStringLiteral("Odds beírása, vagy tipp kijelölése...     ( a beírásnál a "
                                     "tizedespont valóban PONT legyen !! )"));
    help_->add(Label10, QStringLiteral("Azt mutatja, hogy maximum hány darab a nemvezetés egy "
                                       "generált soron !"));
    help_->add(Option1[0], QStringLiteral("A vezetés kijelölése !"));
    help_->add(Option1[1], QStringLiteral("A NEM vezetés kijelölése !"));
    help_->add(Text2, QStringLiteral("Itt kell megadni a játéktipust !"));
    help_->add(Text3, QStringLiteral("Itt kell megadni a szelvényszámot !"));
    help_->add(Text4, QStringLiteral("Itt kell megadni, hogy százalékosan mennyi a nemvezetés egy "
                                     "soron !"));
    help_->add(Text5, QStringLiteral("Itt lehet megadni, hogy bármely két sor, hány azonos elemet "
                                     "tartalmazzon !"));
}

std::filesystem::path VELUNDA::programFile(const char* name) const {
    return common::startupFile(platform_.programDirectory().toStdString(),
                               platform_.sampleDirectory().toStdString(), name);
}

void VELUNDA::showMessage(common::MsgIcon icon, const QString& title, const QString& text) {
    platform_.messageBox(this, icon, title, text);
}

QString VELUNDA::oddsText(int cell) const {
    std::string text = common::formatNumber(table_.odds[static_cast<size_t>(cell)], "0.00");
    return text == "0.00" ? QString() : qs(text);
}

void VELUNDA::showOddsRows(int firstRow, int lastRow) {
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = 1; c <= kOutcomes; ++c) Grid1->setCellText(r, c, oddsText(cellOf(r, c)));
}

bool VELUNDA::loadOdds() {
    auto rows = readOddsFile(programFile(kOddsFile), table_.eventCount);
    if (!rows) return false;
    applyOdds(*rows, table_);
    showOddsRows(1, static_cast<int>(rows->size()));
    return true;
}

void VELUNDA::setPicture(int row, int col, const QString& name) {
    Grid1->setCellPicture(row, col, name, pictures_.value(name));
}

bool VELUNDA::Form_Load() {
    using common::MsgIcon;
    stopFlag_ = 1;
    lastGameType_ = 0;
    auto count = readParameterEventCount(programFile(kParameterFile));
    if (!count) {
        showMessage(MsgIcon::Critical, kStartTitle,
                    QStringLiteral("Nincs VELUNDA paraméter file !\nA file műveletek menüben hozza "
                                   "létre!"));
        return false;
    }
    const QString badParameters =
        QStringLiteral("Hibás VELUNDA paraméter file !\nA file műveletek menüben módosítsa!");
    if (!eventCountAccepted(*count)) {
        showMessage(MsgIcon::Critical, kStartTitle, badParameters);
        return false;
    }
    const QString noIdentifiers = QStringLiteral("Nincs AZONOSÍTÓ file !");
    auto lines = readIdentifierLines(programFile(kIdentifierFile));
    if (!lines) {
        showMessage(MsgIcon::Critical, kIdTitle, noIdentifiers);
        return false;
    }
    mapIdentifiers(*lines, table_);
    // The identifier file decides how many events there are.
    int n = static_cast<int>(lines->size());
    if (n < kMinEvents || n > kMaxEvents) {
        showMessage(MsgIcon::Critical, kStartTitle, badParameters);
        return false;
    }
    table_.setEventCount(n);

    for (const char* name : {"XX.BMP", "xxz.bmp", "ball1.bmp"}) {
        QString key = QString::fromLatin1(name);
        pictures_.insert(key, common::loadPicture(platform_.programDirectory(), key));
    }
    Grid1->setCols(4);
    Grid1->setRows(n + 1);
    Grid1->setCellText(0, 0, QStringLiteral("Ssz."));
    Grid1->setColWidth(0, 620);
    for (int c = 1; c <= kOutcomes; ++c) {
        Grid1->setColWidth(c, 890);
        Grid1->setCellText(0, c, QString::fromUtf8(kOutcomeHeaders[c]));
    }
    Grid1->setRowHeights(kRowTwips);
    Grid1->setHeaderRowHeight(kRowTwips);
    Grid1->setFixedHeight(common::twipsToPixels(kRowTwips) * (kShownRows + 1) +
                          2 * Grid1->frameWidth());
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every row has its identifier line (the line count is the event count), so the line's
    // identifier takes the place of the row number at once.
    for (int r = 1; r <= n; ++r) {
        Grid1->setCellText(r, 0,
                           qs(parseIdentifierLine((*lines)[static_cast<size_t>(r - 1)]).shown));
    }

    if (platform_.decimalSymbol() != QStringLiteral(".")) {
        showMessage(MsgIcon::Exclamation, kStartTitle,
                    QStringLiteral("     A tizedes pont nem PONT (.) !\nAz odds felvitel nem fog "
                                   "jól működni !"));
    }
    fixMode_ = -1;
    loadOdds();
    table_.clearTips();
    Grid1->setCurrentCell(1, 1);
    Text1->clear();
    Grid1->setFocus();

    if (auto details = readLinesFile(programFile(kDetailFile))) {
        List7->addItems(std::move(*details));
        if (auto flags = readFlagFile(programFile(kFlagFile), n)) {
            for (int r = 1; r <= static_cast<int>(flags->size()); ++r)
                setPicture(r, 0,
                           (*flags)[static_cast<size_t>(r - 1)] == 1 ? kBallPicture : QString());
        }
    }
    Grid1->setCurrentCell(1, 1);
    Text1->clear();
    Grid1->setFocus();

    // The header column fits its identifiers and ball pictures.
    Grid1->setFixedWidth(Grid1->verticalHeader()->sizeHint().width() +
                         common::twipsToPixels(3 * 890) +
                         Grid1->verticalScrollBar()->sizeHint().width() + 2 * Grid1->frameWidth());
    adjustSize();
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    return true;
}

void VELUNDA::showCounters() {
    Label1->setText(qs(common::signBlankNumber(table_.markedCellCount)));
    Label7->setText(qs(common::signBlankNumber(table_.markedEventCount)));
}

void VELUNDA::Grid1_Click() {
    int r = Grid1->currentRow(), c = Grid1->currentCol();
    // Header cells carry no tips.
    if (r < 1 || r > table_.eventCount || c < 1 || c > kOutcomes) return;
    bool leading = Option1[0]->isChecked();
    switch (table_.click(cellOf(r, c), leading)) {
        case EventTable::Click::Refused:
            return;
        case EventTable::Click::Marked:
            setPicture(r, c, leading ? kLeadPicture : kNonLeadPicture);
            break;
        case EventTable::Click::Unmarked:
            setPicture(r, c, QString());
            Grid1->setCellText(r, c, oddsText(cellOf(r, c)));
            break;
    }
    showCounters();
}

void VELUNDA::clearAllTips() {
    table_.clearTips();
    for (int r = 1; r <= table_.eventCount; ++r) {
        for (int c = 1; c <= kOutcomes; ++c) {
            Grid1->setCellText(r, c, oddsText(cellOf(r, c)));
            setPicture(r, c, QString());
        }
    }
    Label1->clear();
    Label5->clear();
    Label7->clear();
    List1->clear();
    List2->clear();
}

void VELUNDA::Command3D5_Click() { clearAllTips(); }

void VELUNDA::List7_Click() {
    List7->setHorizontalExtent(3 * List7->width());
    int index = List7->listIndex();
    if (index <= 0) return;
    int row = detailTargetRow(List7->text(index).toStdString(), table_, kShownRows);
    if (row >= 1) Grid1->setTopRow(row);
}

void VELUNDA::List7_DblClick() {
    List7->setVisible(false);
    repaint();
}

void VELUNDA::Command3D14_Click() {
    INFO info(platform_.programDirectory(), this);
    info.exec();
}

void VELUNDA::Command3D1_Click() {
    stopFlag_ = 1;
    exiting_ = true;
    platform_.endProgram();
    close();
}

void VELUNDA::closeEvent(QCloseEvent* event) {
    // The close box asks before a key made since the last save is lost; "Kilépés" does not.
    if (!exiting_ && keyUnsaved_ && List2->count() > 0 &&
        platform_.messageBox(this, common::MsgIcon::Question, QStringLiteral("VELUNDA"),
                             QStringLiteral("Biztos, hogy mentés nélkül lép ki ?"),
                             common::MsgButtons::YesNo) != common::MsgAnswer::Yes) {
        event->ignore();
        return;
    }
    // A running generation ends at its next draw.
    stopFlag_ = 1;
    event->accept();
}

}  // namespace betkey
