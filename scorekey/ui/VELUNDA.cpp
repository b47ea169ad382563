// SPDX-License-Identifier: GPL-3.0-or-later
#include "scorekey/ui/VELUNDA.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "common/core/numtext.h"
#include "common/core/textfile.h"
#include "common/ui/listprint.h"
#include "scorekey/core/generator.h"
#include "scorekey/ui/INFO.h"

namespace scorekey {

namespace {
const QString kPrimary = QStringLiteral("XXX.BMP");
const QString kSecondary = QStringLiteral("XXXZ.BMP");
const QString kZendrovik = QStringLiteral("Zendrovik/2010");
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

VELUNDA::VELUNDA(common::Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform) {
    setObjectName(QStringLiteral("VELUNDA"));
    setWindowTitle(QStringLiteral("GÓLTOTÓ- kulcs generálás"));
    buildControls();
    layoutControls();
    setHelpTexts();
}

void VELUNDA::buildControls() {
    using common::Button3D;
    using common::makeLabel;
    using common::TextBox;
    Grid1 = new common::Grid(QStringLiteral("Grid1"), this);
    Option1[0] = new QRadioButton(QStringLiteral("Vezetés"), this);
    Option1[1] = new QRadioButton(QStringLiteral("Nem vezetés"), this);
    for (int i = 0; i < 2; ++i) {
        Option1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        QPalette p = Option1[static_cast<size_t>(i)]->palette();
        p.setColor(QPalette::WindowText, i == 0 ? QColor(Qt::red) : QColor(Qt::darkGreen));
        Option1[static_cast<size_t>(i)]->setPalette(p);
    }
    Option1[0]->setChecked(true);
    Command3D6 = new Button3D(QStringLiteral("Command3D6"), QStringLiteral("Osz."), this);
    Command3D5 = new Button3D(QStringLiteral("Command3D5"), QStringLiteral("Tipp töröl"), this);
    Text1 = new TextBox(QStringLiteral("Text1"), this);
    Text2 = new TextBox(QStringLiteral("Text2"), this);
    Text3 = new TextBox(QStringLiteral("Text3"), this);
    Text4 = new TextBox(QStringLiteral("Text4"), this);
    for (auto* box : {Text1, Text2, Text3, Text4}) box->setMaximumWidth(60);
    Command3D10 = new Button3D(QStringLiteral("Command3D10"), QStringLiteral("-"), this);
    Command3D8 = new Button3D(QStringLiteral("Command3D8"), QStringLiteral("+"), this);
    for (auto* b : {Command3D10, Command3D8}) b->setFixedWidth(28);
    Label1 = makeLabel(QStringLiteral("Label1"), QString(), this);
    Label7 = makeLabel(QStringLiteral("Label7"), QString(), this);
    Label10 = makeLabel(QStringLiteral("Label10"), QString(), this);
    Label4 = makeLabel(QStringLiteral("Label4"), QString(), this);
    for (auto* l : {Label1, Label7, Label10, Label4}) {
        l->setMinimumWidth(60);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    Command3D3 = new Button3D(QStringLiteral("Command3D3"), QStringLiteral("Generálás"), this);
    Command3D7 = new Button3D(QStringLiteral("Command3D7"), QStringLiteral("Állj"), this);
    List2 = new common::ListBox(QStringLiteral("List2"), true, this);
    List2->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Command3D12 = new Button3D(QStringLiteral("Command3D12"), QStringLiteral("Kulcs ment"), this);
    Command3D13 = new Button3D(QStringLiteral("Command3D13"), QStringLiteral("Sor töröl"), this);
    Command3D2 = new Button3D(QStringLiteral("Command3D2"), QStringLiteral("Kijel.ment"), this);
    Command3D4 = new Button3D(QStringLiteral("Command3D4"), QStringLiteral("Kijel.vissza"), this);
    Command3D14 = new Button3D(QStringLiteral("Command3D14"), QStringLiteral("Info"), this);
    Command3D1 = new Button3D(QStringLiteral("Command3D1"), QStringLiteral("Kilépés"), this);
    Panel3D1 = new common::Panel3D(QStringLiteral("Panel3D1"), this);
    busy_ = new common::BusyState(this, Command3D7);
    // A click on the key list does nothing during a run.
    busy_->alsoGuard(List2);

    connect(Grid1, &common::Grid::cellClicked, this, &VELUNDA::Grid1_Click);
    connect(List2, &common::ListBox::Click, this, &VELUNDA::List2_Click);
    const std::pair<Button3D*, void (VELUNDA::*)()> clicks[] = {
        {Command3D6, &VELUNDA::Command3D6_Click},   {Command3D5, &VELUNDA::Command3D5_Click},
        {Command3D10, &VELUNDA::Command3D10_Click}, {Command3D8, &VELUNDA::Command3D8_Click},
        {Command3D3, &VELUNDA::Command3D3_Click},   {Command3D7, &VELUNDA::Command3D7_Click},
        {Command3D13, &VELUNDA::Command3D13_Click}, {Command3D12, &VELUNDA::Command3D12_Click},
        {Command3D2, &VELUNDA::Command3D2_Click},   {Command3D4, &VELUNDA::Command3D4_Click},
        {Command3D14, &VELUNDA::Command3D14_Click}, {Command3D1, &VELUNDA::Command3D1_Click},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, handler);
}

void VELUNDA::layoutControls() {
    auto caption = [this](const char* name, const char* text) {
        return common::makeLabel(QString::fromLatin1(name), QString::fromUtf8(text), this);
    };
    auto* tableBox = new QVBoxLayout;
    tableBox->addWidget(Grid1);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(Option1[0]);
    kinds->addWidget(Option1[1]);
    kinds->addWidget(Command3D6);
    kinds->addWidget(Command3D5);
    kinds->addStretch();
    tableBox->addLayout(kinds);

    auto* settings = new QGridLayout;
    settings->addWidget(caption("LabelTipus", "Tipus"), 0, 0);
    settings->addWidget(Text1, 0, 1);
    settings->addWidget(Command3D10, 0, 2);
    settings->addWidget(Command3D8, 0, 3);
    settings->addWidget(caption("LabelMaxaz", "Max.az."), 1, 0);
    settings->addWidget(Text2, 1, 1);
    settings->addWidget(caption("LabelSzelv", "Szelv.sz:"), 2, 0);
    settings->addWidget(Text3, 2, 1);
    settings->addWidget(caption("LabelNemv", "nem-vezetés (maximum) :"), 3, 0);
    settings->addWidget(Text4, 3, 1);
    settings->addWidget(caption("LabelTipp", "Tipp db"), 4, 0);
    settings->addWidget(Label1, 4, 1);
    settings->addWidget(caption("LabelEsem", "esemény"), 5, 0);
    settings->addWidget(Label7, 5, 1);
    settings->addWidget(caption("LabelTeljes", "Teljes v."), 6, 0);
    settings->addWidget(Label10, 6, 1, 1, 3);
    settings->addWidget(Command3D3, 7, 0);
    settings->addWidget(Command3D7, 7, 1);
    settings->addWidget(Command3D2, 8, 0);
    settings->addWidget(Command3D4, 8, 1);
    auto* middle = new QVBoxLayout;
    middle->addLayout(settings);
    middle->addStretch();
    auto* keyBox = new QVBoxLayout;
    keyBox->addWidget(List2, 1);
    auto* keyButtons = new QHBoxLayout;
    keyButtons->addWidget(Label4);
    keyButtons->addWidget(Command3D13);
    keyButtons->addWidget(Command3D12);
    keyBox->addLayout(keyButtons);
    auto* top = new QHBoxLayout;
    top->addLayout(tableBox);
    top->addLayout(middle);
    top->addLayout(keyBox, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Panel3D1, 1);
    bottom->addWidget(Command3D14);
    bottom->addWidget(Command3D1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(bottom);
    List2->setMinimumWidth(240);
}

void VELUNDA::setHelpTexts() {
    help_ = new common::HelpLine(Panel3D1, this);
    common::attachPrinting(List2, platform_, QStringLiteral("scorekey"));
    const std::pair<QWidget*, const char*> texts[] = {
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
    };
    for (const auto& [control, text] : texts) help_->add(control, QString::fromUtf8(text));
}

void VELUNDA::Form_Load() {
    stopFlag_ = 1;
    for (const QString& name : {kPrimary, kSecondary})
        pictures_.insert(name, common::loadPicture(platform_.programDirectory(), name));
    Grid1->setCols(kOutcomes + 1);
    Grid1->setRows(kMatches + 1);
    Grid1->setCellText(0, 0, QStringLiteral("Ssz."));
    Grid1->setColWidth(0, 430);
    for (int c = 1; c <= kOutcomes; ++c) {
        Grid1->setColWidth(c, 545);
        Grid1->setCellText(0, c, qs(common::signBlankNumber(c)));
    }
    Grid1->setRowHeights(250);
    Grid1->setHeaderRowHeight(250);
    for (int r = 1; r <= kMatches; ++r) {
        Grid1->setCellText(r, 0, QString::number(r));
        for (int c = 1; c <= kOutcomes; ++c)
            Grid1->setCellText(r, c, QString::fromLatin1(kOutcomeTexts[c]));
    }
    // A click on a column header selects the whole column for "Osz.".
    Grid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid1->horizontalHeader()->setSectionsClickable(true);
    Grid1->setFixedHeight(common::twipsToPixels(250) * (kMatches + 1) + 2 * Grid1->frameWidth() +
                          4);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setFixedWidth(common::twipsToPixels(430 + kOutcomes * 545) + 2 * Grid1->frameWidth() +
                         10);
    table_.clearTips();
    Grid1->setCurrentCell(1, 1);
    adjustSize();
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void VELUNDA::message(const QString& title, const QString& text) {
    platform_.messageBox(this, common::MsgIcon::Critical, title, text);
}

void VELUNDA::showCounters() {
    Label1->setText(qs(common::signBlankNumber(table_.tipCount)));
    Label7->setText(qs(common::signBlankNumber(table_.markedMatchCount)));
}

void VELUNDA::showMarks() {
    for (int c = 1; c <= kCells; ++c) {
        auto uc = static_cast<std::size_t>(c);
        QString name = table_.tipMark[uc] != 1     ? QString()
                       : table_.secondary[uc] == 1 ? kSecondary
                                                   : kPrimary;
        Grid1->setCellPicture(matchOfCell(c), colOfCell(c), name, pictures_.value(name));
    }
}

void VELUNDA::Grid1_Click() {
    if (busy()) {
        Command3D7->setFocus();
        return;
    }
    auto range = Grid1->selectedRange();
    bool wholeColumn =
        range && range->top == 1 && range->bottom == kMatches && range->left == range->right;
    if (wholeColumn && !columnSelect_) return;
    markCell(Grid1->currentRow(), Grid1->currentCol());
}

void VELUNDA::markCell(int r, int k) {
    if (r < 1 || r > kMatches || k < 1 || k > kOutcomes) return;
    bool primary = Option1[0]->isChecked();
    auto result = table_.click(cellOf(r, k), primary);
    QString name =
        result == ScoreTable::Click::Marked ? (primary ? kPrimary : kSecondary) : QString();
    Grid1->setCellPicture(r, k, name, pictures_.value(name));
    showCounters();
}

void VELUNDA::Command3D6_Click() {
    auto range = Grid1->selectedRange();
    if (!range || range->top != 1 || range->bottom != kMatches || range->left != range->right)
        return;
    // Every cell of the column is clicked in turn, with the mark kind selected now; the column
    // stays selected, so a second press takes the marks away again.
    columnSelect_ = true;
    for (int r = 1; r <= kMatches; ++r) markCell(r, range->left);
    columnSelect_ = false;
}

void VELUNDA::Command3D5_Click() {
    table_.clearTips();
    showMarks();
    Label1->clear();
    Label7->clear();
    List2->clear();
}

void VELUNDA::Command3D10_Click() {
    double v = common::leadingNumber(Text1->text().toStdString()) - 1;
    Text1->setText(qs(common::plainNumber(std::clamp(v, 1.0, 6.0))));
}

void VELUNDA::Command3D8_Click() {
    double v = common::leadingNumber(Text1->text().toStdString()) + 1;
    Text1->setText(qs(common::plainNumber(std::clamp(v, 1.0, 6.0))));
}

bool VELUNDA::yieldToEvents() {
    pump_.pump();
    return stopFlag_ == 1;
}

void VELUNDA::Command3D3_Click() {
    random_.seedFromTimeOfDay(
        static_cast<std::uint32_t>(platform_.timeOfDay().msecsSinceStartOfDay()));
    Inputs in{Text3->text().toStdString(), Text1->text().toStdString(), Text2->text().toStdString(),
              Text4->text().toStdString()};
    Validation v = validate(table_, in);
    if (v.clearList) List2->clear();
    if (v.text2) Text2->setText(qs(*v.text2));
    if (v.error) {
        message(kZendrovik, qs(*v.error));
        return;
    }
    if (v.silentEnd) return;
    Label10->setText(v.fullSize ? QString::number(*v.fullSize) : QString());
    Label10->repaint();
    busy_->begin();
    stopFlag_ = 0;
    Command3D7->setFocus();
    pump_.start();
    generate(
        table_, v, random_, *List2->rowModel(), [this] { return yieldToEvents(); },
        [this](std::size_t rows) { Label4->setText(QString::number(rows)); });
    Label4->setText(QString::number(List2->count()));
    busy_->end();
    stopFlag_ = 1;
}

void VELUNDA::Command3D7_Click() { stopFlag_ = 1; }

void VELUNDA::List2_Click() {
    int index = List2->listIndex();
    if (index >= 0) Label4->setText(QString::number(index + 1));
}

void VELUNDA::Command3D13_Click() {
    int index = List2->listIndex();
    if (index < 0) {
        message(QStringLiteral("© RAZIRAZ"), QStringLiteral("Nincs listasor kiválasztva "));
        return;
    }
    List2->removeItem(index);
}

void VELUNDA::Command3D12_Click() {
    if (List2->count() == 0) return;
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    request.fileName = QStringLiteral("gkulcs.txt");
    auto path = platform_.saveFileDialog(this, request);
    if (!path) return;
    if (!common::saveTextLines(path->toStdString(), List2->rowModel()->rows().toVector()))
        message(kZendrovik, common::saveFailedText(*path));
}

void VELUNDA::Command3D2_Click() {
    auto path = common::fileNoCase(platform_.programDirectory().toStdString(), kSelectionFile);
    if (!common::saveTextLines(path, selectionLines(table_)))
        message(kZendrovik, common::saveFailedText(qs(path.string())));
}

void VELUNDA::Command3D4_Click() {
    Command3D5_Click();
    auto text = common::readTextFile(
        common::fileNoCase(platform_.programDirectory().toStdString(), kSelectionFile),
        common::ReadLimit::firstLines(kCells));
    if (text) restoreSelection(*text, table_);
    showMarks();
    showCounters();
}

void VELUNDA::Command3D14_Click() {
    INFO info(platform_.programDirectory(), this);
    info.exec();
}

void VELUNDA::Command3D1_Click() {
    stopFlag_ = 1;
    platform_.endProgram();
    close();
}

void VELUNDA::closeEvent(QCloseEvent* event) {
    stopFlag_ = 1;
    event->accept();
}

void VELUNDA::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!childAt(event->position().toPoint())) Form_DblClick();
    QWidget::mouseDoubleClickEvent(event);
}

void VELUNDA::Form_DblClick() {
    platform_.startProgram(QString::fromStdString(
        common::fileNoCase(platform_.programDirectory().toStdString(), "musor.exe").string()));
}

}  // namespace scorekey
