// SPDX-License-Identifier: GPL-3.0-or-later
#include "poolkey/ui/VELUNDA.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/lastkey.h"
#include "common/core/numtext.h"
#include "common/core/textfile.h"
#include "common/ui/listprint.h"
#include "poolkey/core/generator.h"
#include "poolkey/core/guarantee.h"
#include "poolkey/ui/totorogz.h"

namespace poolkey {

namespace {
const QString kLeadPicture = QStringLiteral("XX.BMP");
const QString kNonLeadPicture = QStringLiteral("xxz.bmp");
const char* const kHeaders[4] = {"", "hazai", "döntetlen", "vendég"};
QString qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

VELUNDA::VELUNDA(common::Platform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform) {
    setObjectName(QStringLiteral("VELUNDA"));
    setWindowTitle(QStringLiteral("TOTO - kulcs generálás"));
    buildControls();
    buildGuaranteeControls();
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
    Label8 = makeLabel(QStringLiteral("Label8"), QStringLiteral("Tipp db"), this);
    Label1 = makeLabel(QStringLiteral("Label1"), QString(), this);
    Label9 = makeLabel(QStringLiteral("Label9"), QStringLiteral("esemény"), this);
    Label7 = makeLabel(QStringLiteral("Label7"), QString(), this);
    Label15 = makeLabel(QStringLiteral("Label15"), QStringLiteral("Min."), this);
    Label14 = makeLabel(QStringLiteral("Label14"), QStringLiteral("Max."), this);
    Label13 = makeLabel(QStringLiteral("Label13"), QStringLiteral("Db."), this);
    Label16 = makeLabel(QStringLiteral("Label16"), QStringLiteral("1 :"), this);
    Label12 = makeLabel(QStringLiteral("Label12"), QStringLiteral("x :"), this);
    Label10 = makeLabel(QStringLiteral("Label10"), QStringLiteral("2 :"), this);
    for (int k = 0; k < 3; ++k) {
        auto uk = static_cast<size_t>(k);
        Text13[uk] = new TextBox(QStringLiteral("Text13(%1)").arg(k), this);
        Text12[uk] = new TextBox(QStringLiteral("Text12(%1)").arg(k), this);
        Text11[uk] = new TextBox(QStringLiteral("Text11(%1)").arg(k), this);
        // A display field: the program keeps it, it looks unlike the input boxes.
        Text11[uk]->setReadOnly(true);
        Text11[uk]->setFrame(false);
        for (auto* box : {Text13[uk], Text12[uk], Text11[uk]}) box->setMaximumWidth(40);
    }
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("+1"), this);
    Text1 = new TextBox(QStringLiteral("Text1"), this);
    Text1->setText(QStringLiteral("1"));
    Label11 = makeLabel(QStringLiteral("Label11"), QStringLiteral("Max. azon."), this);
    Text2 = new TextBox(QStringLiteral("Text2"), this);
    Text2->setText(QStringLiteral("12"));
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Szelv.sz:"), this);
    Text3 = new TextBox(QStringLiteral("Text3"), this);
    Label6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("max nem vezetés:"), this);
    Text4 = new TextBox(QStringLiteral("Text4"), this);
    Text4->setText(QStringLiteral("12"));
    for (auto* box : {Text1, Text2, Text3, Text4}) box->setMaximumWidth(60);
    Command3D3 = new Button3D(QStringLiteral("Command3D3"), QStringLiteral("Generálás"), this);
    Command3D4 = new Button3D(QStringLiteral("Command3D4"), QStringLiteral("Teljes bontás"), this);
    Label17 = makeLabel(QStringLiteral("Label17"), QString(), this);
    List2 = new common::ListBox(QStringLiteral("List2"), true, this);
    List2->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Label5 = makeLabel(QStringLiteral("Label5"), QString(), this);
    Label4 = makeLabel(QStringLiteral("Label4"), QString(), this);
    Command3D6 = new Button3D(QStringLiteral("Command3D6"), QStringLiteral("Garancia"), this);
    Command3D12 = new Button3D(QStringLiteral("Command3D12"), QStringLiteral("Kulcs ment"), this);
    Command3D13 = new Button3D(QStringLiteral("Command3D13"), QStringLiteral("Sor töröl"), this);
    Command3D2 =
        new Button3D(QStringLiteral("Command3D2"), QStringLiteral("\"Saját\" kulcs rögz."), this);
    Command3D5 = new Button3D(QStringLiteral("Command3D5"), QStringLiteral("Tipp töröl"), this);
    Command3D1 = new Button3D(QStringLiteral("Command3D1"), QStringLiteral("Kilépés"), this);
    Panel3D1 = new common::Panel3D(QStringLiteral("Panel3D1"), this);
    for (auto* l : {Label1, Label7, Label17, Label5, Label4}) {
        l->setMinimumWidth(60);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }

    connect(Grid1, &common::Grid::cellClicked, this, &VELUNDA::Grid1_Click);
    connect(List2, &common::ListBox::Click, this, &VELUNDA::List2_Click);
    const std::pair<Button3D*, void (VELUNDA::*)()> clicks[] = {
        {Command3D3, &VELUNDA::Command3D3_Click},   {Command3D4, &VELUNDA::Command3D4_Click},
        {Command3D6, &VELUNDA::Command3D6_Click},   {Command3D12, &VELUNDA::Command3D12_Click},
        {Command3D13, &VELUNDA::Command3D13_Click}, {Command3D2, &VELUNDA::Command3D2_Click},
        {Command3D5, &VELUNDA::Command3D5_Click},   {Command3D1, &VELUNDA::Command3D1_Click},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, handler);
}

void VELUNDA::layoutControls() {
    auto* left = new QVBoxLayout;
    left->addWidget(Grid1);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(Option1[0]);
    kinds->addWidget(Option1[1]);
    left->addLayout(kinds);
    auto* counts = new QGridLayout;
    counts->addWidget(Label8, 0, 0);
    counts->addWidget(Label1, 0, 1);
    counts->addWidget(Label9, 1, 0);
    counts->addWidget(Label7, 1, 1);
    left->addLayout(counts);
    left->addStretch();

    auto* limits = new QGridLayout;
    limits->addWidget(Label15, 0, 1);
    limits->addWidget(Label14, 0, 2);
    limits->addWidget(Label13, 0, 3);
    QLabel* rowCaptions[3] = {Label16, Label12, Label10};
    for (int k = 0; k < 3; ++k) {
        auto uk = static_cast<size_t>(k);
        limits->addWidget(rowCaptions[k], k + 1, 0);
        limits->addWidget(Text13[uk], k + 1, 1);
        limits->addWidget(Text12[uk], k + 1, 2);
        limits->addWidget(Text11[uk], k + 1, 3);
    }
    auto* settings = new QGridLayout;
    const std::pair<QLabel*, common::TextBox*> rows[] = {
        {Label2, Text1}, {Label11, Text2}, {Label3, Text3}, {Label6, Text4}};
    int r = 0;
    for (const auto& [label, box] : rows) {
        settings->addWidget(label, r, 0);
        settings->addWidget(box, r++, 1);
    }
    settings->addWidget(Command3D3, r, 0);
    settings->addWidget(Command3D4, r++, 1);
    settings->addWidget(Label17, r, 0, 1, 2);
    auto* middle = new QVBoxLayout;
    middle->addLayout(limits);
    middle->addLayout(settings);
    middle->addLayout(guaranteeLayout());
    middle->addWidget(Command3D2);
    middle->addWidget(Command3D5);
    middle->addStretch();

    auto* keyBox = new QVBoxLayout;
    keyBox->addWidget(List2, 1);
    auto* keyButtons = new QHBoxLayout;
    keyButtons->addWidget(Label5);
    keyButtons->addWidget(Label4);
    keyButtons->addWidget(Command3D6);
    keyButtons->addWidget(Command3D13);
    keyButtons->addWidget(Command3D12);
    keyBox->addLayout(keyButtons);

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(middle);
    top->addLayout(keyBox, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Panel3D1, 1);
    bottom->addWidget(Command3D1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(bottom);
    List2->setMinimumWidth(260);
}

void VELUNDA::setHelpTexts() {
    help_ = new common::HelpLine(Panel3D1, this);
    common::attachPrinting(List2, platform_, QStringLiteral("poolkey"));
    const std::pair<QWidget*, const char*> texts[] = {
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
    };
    for (const auto& [control, text] : texts) help_->add(control, QString::fromUtf8(text));
    addGuaranteeHelp();
    for (int k = 0; k < 3; ++k) {
        help_->add(
            Text12[static_cast<size_t>(k)],
            QStringLiteral("Itt kell megadni, hogy maximálisan mennyi 1,x,2 lehet egy sorban !"));
        help_->add(
            Text13[static_cast<size_t>(k)],
            QStringLiteral("Itt kell megadni, hogy minimálisan mennyi 1,x,2 lehet egy sorban !"));
    }
}

void VELUNDA::Form_Load() {
    for (const QString& name : {kLeadPicture, kNonLeadPicture})
        pictures_.insert(name, common::loadPicture(platform_.programDirectory(), name));
    Grid1->setCols(4);
    Grid1->setRows(kEvents + 1);
    Grid1->setCellText(0, 0, QStringLiteral("Ssz."));
    Grid1->setColWidth(0, 500);
    for (int c = 1; c <= 3; ++c) {
        Grid1->setColWidth(c, 840);
        Grid1->setCellText(0, c, QString::fromUtf8(kHeaders[c]));
    }
    Grid1->setRowHeights(320);
    Grid1->setHeaderRowHeight(320);
    for (int r = 1; r <= kEvents; ++r) {
        Grid1->setCellText(r, 0, QString::number(r));
        for (int c = 1; c <= 3; ++c) Grid1->setCellText(r, c, QString(QChar(kSigns[c])));
    }
    Grid1->setFixedHeight(common::twipsToPixels(320) * (kEvents + 1) + 2 * Grid1->frameWidth() + 2);
    Grid1->setFixedWidth(common::twipsToPixels(500 + 3 * 840) + 2 * Grid1->frameWidth() + 24);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_.clearTips();
    Grid1->setCurrentCell(1, 1);
    adjustSize();
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void VELUNDA::message(const QString& title, const QString& text) {
    platform_.messageBox(this, common::MsgIcon::Critical, title, text);
}

void VELUNDA::setPicture(int row, int col, const QString& name) {
    Grid1->setCellPicture(row, col, name, pictures_.value(name));
}

void VELUNDA::showCounters() {
    Label1->setText(qs(common::signBlankNumber(table_.markedCellCount)));
    Label7->setText(qs(common::signBlankNumber(table_.markedEventCount)));
}

void VELUNDA::Grid1_Click() {
    int r = Grid1->currentRow(), c = Grid1->currentCol();
    if (r < 1 || r > kEvents || c < 1 || c > 3) return;
    bool leading = Option1[0]->isChecked();
    auto result = table_.click(cellOf(r, c), leading);
    if (result == PoolTable::Click::Refused) return;
    bool marked = result == PoolTable::Click::Marked;
    setPicture(r, c, marked ? (leading ? kLeadPicture : kNonLeadPicture) : QString());
    showCounters();
    auto* box = Text11[static_cast<size_t>(c - 1)];
    double count = common::leadingNumber(box->text().toStdString()) + (marked ? 1 : -1);
    box->setText(qs(common::plainNumber(count)));
}

void VELUNDA::Command3D5_Click() {
    table_.clearTips();
    for (int r = 1; r <= kEvents; ++r)
        for (int c = 1; c <= 3; ++c) setPicture(r, c, QString());
    for (int k = 0; k < 3; ++k) {
        Text13[static_cast<size_t>(k)]->clear();
        Text12[static_cast<size_t>(k)]->clear();
        Text11[static_cast<size_t>(k)]->clear();
    }
    Label1->clear();
    Label5->clear();
    Label7->clear();
    List2->clear();
}

void VELUNDA::Command3D1_Click() {
    platform_.endProgram();
    close();
}

void VELUNDA::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!childAt(event->position().toPoint())) Form_DblClick();
    QWidget::mouseDoubleClickEvent(event);
}

void VELUNDA::Form_DblClick() {
    // The companion program; when it is missing or cannot start, nothing happens.
    platform_.startProgram(QString::fromStdString(
        common::fileNoCase(platform_.programDirectory().toStdString(), "musor.exe").string()));
}

void VELUNDA::repaintNow(QWidget* w) { w->repaint(); }

void VELUNDA::Command3D3_Click() {
    Settings s;
    for (int k = 0; k < 3; ++k) {
        auto uk = static_cast<size_t>(k);
        s.signMin[uk] = Text13[uk]->text().toStdString();
        s.signMax[uk] = Text12[uk]->text().toStdString();
        s.signTipCount[uk] = Text11[uk]->text().toStdString();
    }
    s.plusOne = Text1->text().toStdString();
    s.maxIdentity = Text2->text().toStdString();
    s.tickets = Text3->text().toStdString();
    s.maxNonLead = Text4->text().toStdString();
    random_.seedFromTimeOfDay(
        static_cast<std::uint32_t>(platform_.timeOfDay().msecsSinceStartOfDay()));
    Validation v = validate(table_, s);
    if (v.clearList) {
        List2->setHorizontalExtent(3 * List2->width());
        List2->clear();
    }
    if (v.label17) Label17->setText(qs(*v.label17));
    if (v.error) {
        message(qs(v.error->title), qs(v.error->text));
        return;
    }
    if (v.text2) Text2->setText(qs(*v.text2));
    setCursor(Qt::WaitCursor);
    // The count is repainted as the key grows: at its first row, then as often as a screen
    // shows a change, so that a long run neither looks frozen nor spends its time painting.
    // Between the counts the window takes its paint events (input waits), so that a run
    // that finds few rows does not leave it unpainted either.
    QElapsedTimer sincePaint, sinceWindow;
    sinceWindow.start();
    std::size_t painted = 0;
    generate(table_, v, random_, *List2->rowModel(), [&](std::size_t rows) {
        if (sinceWindow.elapsed() >= 200) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceWindow.restart();
        }
        if (rows == painted || (painted > 0 && sincePaint.elapsed() < 40)) return;
        painted = rows;
        Label5->setText(QString::number(rows));
        repaintNow(Label5);
        sincePaint.start();
    });
    Label5->setText(QString::number(List2->count()));
    unsetCursor();
}

void VELUNDA::Command3D4_Click() {
    if (table_.markedEventCount != kEvents) {
        message(QStringLiteral("Zendrovik/2010"),
                QStringLiteral("13 eseményt kell kiválasztani !"));
        return;
    }
    List2->setHorizontalExtent(3 * List2->width());
    List2->clear();
    Label17->setText(QString::number(fullVariationCount(table_)));
    repaintNow(Label17);
    auto rows = fullExpansion(table_, [this](std::int64_t n) {
        Label5->setText(QString::number(n));
        repaintNow(Label5);
    });
    if (!rows) {
        message(QStringLiteral("Zendrovik/2010"),
                QStringLiteral("Maximum 32736 sorú kulcs generálható !"));
        return;
    }
    std::sort(rows->begin(), rows->end());
    const auto count = rows->size();
    List2->addItems(std::move(*rows));
    Label5->setText(QString::number(count));
}

void VELUNDA::Command3D6_Click() {
    if (table_.markedEventCount != kEvents) {
        message(QStringLiteral("Zendrovik/2010"),
                QStringLiteral("13 eseményt kell kiválasztani !"));
        return;
    }
    if (List2->count() == 0) {
        message(QStringLiteral("TOTO"), QStringLiteral("Nincs kulcs a listában !"));
        return;
    }
    setCursor(Qt::WaitCursor);
    // Label5 shows how far the search has come, then the row count again; the window takes
    // its paint events meanwhile.
    const QString rowCount = Label5->text();
    auto result = keyGuarantee(table_, List2->rowModel()->rows(), [this](double done) {
        Label5->setText(QString::number(static_cast<int>(done * 100)) + QStringLiteral(" %"));
        repaintNow(Label5);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    Label5->setText(rowCount);
    unsetCursor();
    platform_.messageBox(this, common::MsgIcon::Information, QStringLiteral("TOTO"),
                         QString::fromStdString(result.text()));
}

void VELUNDA::List2_Click() {
    int index = List2->listIndex();
    if (index >= 0) Label4->setText(QString::number(index + 1));
}

void VELUNDA::Command3D13_Click() {
    int index = List2->listIndex();
    if (index < 0) {
        message(QStringLiteral("© TOTO"), QStringLiteral("Nincs listasor kiválasztva "));
        return;
    }
    List2->removeItem(index);
}

void VELUNDA::Command3D12_Click() {
    const std::string plusOne = Text1->text().toStdString();
    if (List2->count() == 0) return;
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    request.fileName = QStringLiteral("tkulcs.txt");
    auto path = platform_.saveFileDialog(this, request);
    if (!path) return;
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(List2->count()));
    List2->rowModel()->rows().forEach(
        [&](const std::string& row) { lines.push_back(row + plusOne); });
    if (!common::saveTextLines(path->toStdString(), lines)) {
        message(QStringLiteral("Zendrovik/2010"), common::saveFailedText(*path));
        return;
    }
    // A pointer that cannot be written leaves the saved key as it is.
    common::writeLastKeyPointer(platform_.programDirectory().toStdString(),
                                QFileInfo(*path).absoluteFilePath().toStdString());
}

void VELUNDA::Command3D2_Click() {
    totorogz own(platform_, this);
    own.exec();
}

}  // namespace poolkey
