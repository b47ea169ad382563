// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyeval/ui/Kulcsrogz.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include "common/core/lastkey.h"
#include "common/core/numtext.h"
#include "common/core/textfile.h"
#include "keyeval/ui/progressrun.h"

namespace keyeval {

namespace {
const QString kTitle = QStringLiteral("Zendrovik/2010");
struct Game {
    const char* caption;
    int maxNumber;
    const char* rowLength;
};
constexpr Game kGames[4] = {
    {"Keno", 80, "10"}, {"Lotto 5", 90, "5"}, {"Lotto 6", 45, "6"}, {"Lotto 7", 35, "7"}};

QString qs(const std::string& s) { return QString::fromStdString(s); }
int leadingInt(const QString& text) {
    return common::roundClamped(common::leadingNumber(text.toStdString()), -32768, 32767);
}
// A committed cell: the number as two digits, or empty for none.
QString committed(const QString& text) {
    QString out = qs(common::formatNumber(common::leadingNumber(text.toStdString()), "00"));
    return out == QStringLiteral("00") ? QString() : out;
}
}  // namespace

Kulcsrogz::Kulcsrogz(common::Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), platform_(platform) {
    setObjectName(QStringLiteral("Kulcsrogz"));
    setWindowTitle(QStringLiteral("  LOTTÓ kulcsok rögzítése"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    // Form start.
    setCursor(Qt::WaitCursor);
    Grid1->setCols(kTableCols + 1);
    Grid1->setRows(kTableRows + 1);
    Grid1->setCellText(0, 0, QStringLiteral("Ssz."));
    for (int c = 1; c <= kTableCols; ++c) {
        Grid1->setCellText(0, c, qs(common::formatNumber(static_cast<double>(c), "00")));
        Grid1->setColWidth(c, 395);
    }
    for (int r = 1; r <= kTableRows; ++r) Grid1->setCellText(r, 0, QString::number(r));
    Grid1->setHeaderColumnAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid1->setCurrentCell(1, 1);
    activeRow_ = activeCol_ = 1;
    loading_ = true;
    Text2->setText(cellText(1, 1));
    loading_ = false;
    unsetCursor();
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Text2->setFocus();
}

void Kulcsrogz::buildControls() {
    using common::Button3D;
    Grid1 = new common::Grid(QStringLiteral("Grid1"), this);
    Grid1->allowRowSelection();
    Text2 = new common::TextBox(QStringLiteral("Text2"), this);
    Text2->setToolTip(QStringLiteral(" Számok bevitele "));
    Text3 = new common::TextBox(QStringLiteral("Text3"), this);
    Text3->setText(QStringLiteral("10"));
    Text1 = new common::TextBox(QStringLiteral("Text1"), this);
    for (auto* box : {Text2, Text3, Text1}) box->setMaximumWidth(60);
    Label7 = common::makeLabel(QStringLiteral("Label7"), QStringLiteral("cella érték"), this);
    Label1 = common::makeLabel(QStringLiteral("Label1"), QStringLiteral("Sor vége"), this);
    Check1 = new QCheckBox(QStringLiteral("Nincs ellenőrzés"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kGames[i].caption), this);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        Option1[static_cast<size_t>(i)] = option;
        connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1[0]->setChecked(true);
    Command3D6 = new Button3D(QStringLiteral("Command3D6"), QStringLiteral("Véletlen"), this);
    Betolt = new Button3D(QStringLiteral("Betölt"), QStringLiteral("Betölt"), this);
    Command3D1 = new Button3D(QStringLiteral("Command3D1"), QStringLiteral("Sor beszúr"), this);
    Command3D2 = new Button3D(QStringLiteral("Command3D2"), QStringLiteral("Sor kihagy"), this);
    Command3D4 = new Button3D(QStringLiteral("Command3D4"), QStringLiteral("Rögzít"), this);
    Command3D4->setToolTip(QStringLiteral(" A kitöltött táblázat adatait rögzíti "));
    Command3D3 =
        new Button3D(QStringLiteral("Command3D3"), QStringLiteral("Rögzít és kilép"), this);
    Command3D5 = new Button3D(QStringLiteral("Command3D5"), QStringLiteral("Mégsem"), this);
    Command3D5->setToolTip(QStringLiteral(" Rögzítés nélkül kilép"));

    auto* side = new QGridLayout;
    side->addWidget(Label7, 0, 0);
    side->addWidget(Text2, 0, 1);
    side->addWidget(Label1, 1, 0);
    side->addWidget(Text3, 1, 1);
    side->addWidget(Command3D6, 2, 0);
    side->addWidget(Text1, 2, 1);
    side->addWidget(Check1, 3, 0, 1, 2);
    for (int i = 0; i < 4; ++i) side->addWidget(Option1[static_cast<size_t>(i)], 4 + i, 0, 1, 2);
    int row = 8;
    for (auto* b : {Betolt, Command3D1, Command3D2, Command3D4, Command3D3, Command3D5})
        side->addWidget(b, row++, 0, 1, 2);
    side->setRowStretch(row, 1);
    auto* all = new QHBoxLayout(this);
    all->addWidget(Grid1, 1);
    all->addLayout(side);
    resize(640, 520);

    // However the current cell moved (arrows, Tab, Home, End, a click), the editor is
    // committed to the cell it was editing before the new cell is shown.
    connect(Grid1, &common::Grid::currentCellMoved, this, &Kulcsrogz::commit);
    connect(Grid1, &common::Grid::cellClicked, this, &Kulcsrogz::Grid1_Click);
    connect(Grid1, &common::Grid::cellDoubleClicked, this, &Kulcsrogz::Grid1_DblClick);
    connect(Grid1, &common::Grid::keyReleased, this, &Kulcsrogz::Grid1_KeyUp);
    Text2->keyPress = [this](QKeyEvent* e) { return Text2_KeyPress(e); };
    connect(Text2, &common::TextBox::keyReleased, this, &Kulcsrogz::Text2_KeyUp);
    connect(Text2, &QLineEdit::textChanged, this, &Kulcsrogz::Text2_Change);
    connect(Text3, &common::TextBox::focusLost, this, &Kulcsrogz::Text3_LostFocus);
    const std::pair<Button3D*, void (Kulcsrogz::*)()> clicks[] = {
        {Command3D6, &Kulcsrogz::Command3D6_Click}, {Betolt, &Kulcsrogz::Betolt_Click},
        {Command3D1, &Kulcsrogz::Command3D1_Click}, {Command3D2, &Kulcsrogz::Command3D2_Click},
        {Command3D4, &Kulcsrogz::Command3D4_Click}, {Command3D3, &Kulcsrogz::Command3D3_Click},
        {Command3D5, &Kulcsrogz::Command3D5_Click},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, handler);
}

QString Kulcsrogz::cellText(int row, int col) const { return qs(table_.cell(row, col)); }

void Kulcsrogz::showCell(int row, int col) { Grid1->setCellText(row, col, cellText(row, col)); }

void Kulcsrogz::setCell(int row, int col, const QString& text) {
    if (row < 1 || row > kTableRows || col < 1 || col > kTableCols) return;
    if (cellText(row, col) == text) return;
    table_.setCell(row, col, text.toStdString());
    showCell(row, col);
    changed_ = true;
}

void Kulcsrogz::showTable() {
    for (int r = 1; r <= kTableRows; ++r)
        for (int c = 1; c <= kTableCols; ++c) showCell(r, c);
}

void Kulcsrogz::message(const QString& text) {
    platform_.messageBox(this, common::MsgIcon::Critical, kTitle, text);
}

int Kulcsrogz::editorValue() const { return leadingInt(Text2->text()); }

void Kulcsrogz::selectCurrentOnly() {
    Grid1->setCurrentCell(Grid1->currentRow(), Grid1->currentCol());
}

void Kulcsrogz::setActiveToCurrent() {
    activeRow_ = Grid1->currentRow();
    activeCol_ = Grid1->currentCol();
    loading_ = true;
    Text2->setText(cellText(activeRow_, activeCol_));
    loading_ = false;
    edited_ = false;
}

void Kulcsrogz::Text2_Change() {
    if (loading_) return;
    edited_ = true;
    // What is typed stands in the current cell at once.
    setCell(Grid1->currentRow(), Grid1->currentCol(), Text2->text());
}

bool Kulcsrogz::outOfOrder(int row, int col) const {
    if (col <= 1) return false;
    const int here = table_.value(row, col), left = table_.value(row, col - 1);
    return here != 0 && left >= here;
}

void Kulcsrogz::orderCheck(bool consultCheck1) {
    if (consultCheck1 && Check1->isChecked()) return;
    int r = Grid1->currentRow(), c = Grid1->currentCol();
    if (outOfOrder(r, c)) {
        setCell(r, c, QString());
        loading_ = true;
        Text2->clear();
        loading_ = false;
        Grid1->setCurrentCell(r, c - 1);
    }
}

bool Kulcsrogz::commit() {
    int targetCol = Grid1->currentCol(), targetRow = Grid1->currentRow();
    const int row = activeRow_, col = activeCol_;
    Grid1->setCurrentCell(row, col);
    setCell(row, col, committed(Text2->text()));
    // The order check judges a number just typed into the cell it is committed to; the cell
    // moved to keeps whatever it holds (a loaded row may be out of order, and passing over it
    // or clicking it must not erase it).
    bool refused = false;
    if (edited_ && !Check1->isChecked() && outOfOrder(row, col)) {
        refused = true;
        setCell(row, col, QString());
    }
    if (moveDirection_ == 1) targetCol = std::min(targetCol + 1, kTableCols);
    if (moveDirection_ == 2) targetCol = std::max(targetCol - 1, 1);
    Grid1->setCurrentCell(targetRow, targetCol);
    setActiveToCurrent();
    return !refused;
}

void Kulcsrogz::Grid1_Click() { commit(); }

void Kulcsrogz::Grid1_DblClick() {
    int r = Grid1->currentRow(), c = Grid1->currentCol();
    setCell(r, c, QString());
    activeRow_ = r;
    activeCol_ = c;
    Text2->setFocus();
    loading_ = true;
    Text2->clear();
    loading_ = false;
}

bool Kulcsrogz::Text2_KeyPress(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        paste(QGuiApplication::clipboard()->text());
        return true;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        rowEndReached_ = 0;
        moveDirection_ = 0;
        if (editorValue() > maxNumber_) {
            Text2->clear();
            return true;
        }
        // A refused number leaves the editor on its cell, emptied, for the next try.
        const bool taken = commit();
        int col = Grid1->currentCol() + (taken ? 1 : 0);
        if (col > rowLength_) {
            col = rowLength_;
            rowEndReached_ = 1;
        }
        Grid1->setCurrentCell(Grid1->currentRow(), std::clamp(col, 1, kTableCols));
        setActiveToCurrent();
        Grid1->setFocus();
        selectCurrentOnly();
        return true;
    }
    // Keys that type nothing (arrows, Home, ...) are the editor's own.
    if (event->text().isEmpty()) return false;
    const bool backspace = key == Qt::Key_Backspace;
    if (Text2->text().size() >= 2) return !backspace;
    if (editorValue() > maxNumber_) {
        Text2->clear();
        return false;
    }
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    return !digit && !backspace;
}

void Kulcsrogz::Text2_KeyUp(int key) {
    moveDirection_ = 0;
    if (key == Qt::Key_Left) {
        moveDirection_ = 2;
        commit();
        selectCurrentOnly();
        moveDirection_ = 0;
    } else if (key == Qt::Key_Right) {
        moveDirection_ = 1;
        if (edited_ && Grid1->currentCol() > 2) orderCheck(false);
        if (editorValue() > maxNumber_) {
            int r = Grid1->currentRow(), c = Grid1->currentCol();
            setCell(r, c, QString());
            loading_ = true;
            Text2->clear();
            loading_ = false;
            Grid1->setCurrentCell(r, std::max(c - 1, 1));
        }
        commit();
        selectCurrentOnly();
        moveDirection_ = 0;
    }
}

void Kulcsrogz::Grid1_KeyUp(int key) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && rowEndReached_ == 1) {
        Grid1->setCurrentCell(std::min(Grid1->currentRow() + 1, kTableRows), 1);
        setActiveToCurrent();
        int top = Grid1->currentRow() - 13;
        if (top >= 1) Grid1->setTopRow(top);
        Grid1->setFocus();
        selectCurrentOnly();
    } else if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
               key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        setActiveToCurrent();
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        Text2->setText(QString(QChar('0' + (key - Qt::Key_0))));
        Text2->setFocus();
        Text2->setCursorPosition(1);
    }
}

void Kulcsrogz::Text3_LostFocus() {
    rowLength_ = leadingInt(Text3->text());
    if (rowLength_ == 0 || rowLength_ > kTableCols) {
        rowLength_ = kTableCols;
        Text3->setText(QStringLiteral("10"));
    }
}

void Kulcsrogz::Option1_Click(int index) {
    maxNumber_ = kGames[index].maxNumber;
    Text3->setText(QString::fromLatin1(kGames[index].rowLength));
}

void Kulcsrogz::Command3D6_Click() {
    setCursor(Qt::WaitCursor);
    random_.seedFromTimeOfDay(
        static_cast<std::uint32_t>(platform_.timeOfDay().msecsSinceStartOfDay()));
    double rows = common::leadingNumber(Text1->text().toStdString());
    if (rows <= 0 || rows > kTableRows) {
        rows = 10;
        Text1->setText(QStringLiteral("10"));
    }
    double perRow = common::leadingNumber(Text3->text().toStdString());
    if (perRow < 1 || perRow > kTableCols) {
        perRow = kTableCols;
        Text3->setText(QStringLiteral("10"));
    }
    randomFill(table_, common::roundClamped(rows, 1, kTableRows),
               common::roundClamped(perRow, 1, kTableCols), maxNumber_, random_);
    showTable();
    changed_ = true;
    Grid1->setCurrentCell(1, 1);
    setActiveToCurrent();
    Grid1->setFocus();
    unsetCursor();
}

void Kulcsrogz::Betolt_Click() {
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    request.fileName = QStringLiteral("lkulcs.txt");
    auto path = platform_.openFileDialog(this, request);
    if (!path) return;
    setCursor(Qt::WaitCursor);
    // A file that fails on the way, or a load stopped, leaves the table as it was.
    KeyTable fresh;
    std::optional<LoadResult> loaded;
    ReadProgress reading;
    QPointer<Kulcsrogz> self(this);
    const bool whole =
        RunEnd::Done ==
        readWithProgress(this, running_, QStringLiteral("Betölt..."), *path, reading,
                         [&] { loaded = loadKeyFile(path->toStdString(), fresh, &reading); });
    if (!self) return;
    unsetCursor();
    if (!whole || !loaded) return;
    table_ = std::move(fresh);
    showTable();
    changed_ = false;
    if (loaded->stop)
        message(qs(loadStopMessage(*loaded->stop)));
    else if (loaded->notAllFits)
        platform_.messageBox(this, common::MsgIcon::Information, kTitle, qs(notAllFitsMessage()));
    Grid1->setCurrentCell(1, 1);
    setActiveToCurrent();
}

void Kulcsrogz::Command3D1_Click() {
    auto range = Grid1->selectedRange();
    if (!range || range->left != 1 || range->right != kTableCols) {
        message(QStringLiteral("Nincs sor kíválasztva !"));
        return;
    }
    int row = range->top;
    // Row 999 in use: the table is full and no row may fall off it.
    if (!table_.insertRow(row)) {
        platform_.beep();
        return;
    }
    showTable();
    changed_ = true;
    Grid1->setCurrentCell(row, 1);
    activeRow_ = row;
    activeCol_ = 1;
    loading_ = true;
    Text2->clear();
    loading_ = false;
}

void Kulcsrogz::Command3D2_Click() {
    auto range = Grid1->selectedRange();
    if (!range || range->left != 1 || range->right != kTableCols) {
        message(QStringLiteral("Nincs sor kíválasztva !"));
        return;
    }
    int row = range->top;
    if (row <= table_.lastUsedRow()) {
        table_.deleteRow(row);
        showTable();
        changed_ = true;
    }
    Grid1->setCurrentCell(row, 1);
    setActiveToCurrent();
}

bool Kulcsrogz::save(SaveKind kind) {
    if (auto row = firstRowInError(table_, kind, Check1->isChecked())) {
        message(qs(rowErrorMessage(*row)));
        return false;
    }
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    request.fileName = QStringLiteral("tkulcs.txt");
    auto path = platform_.saveFileDialog(this, request);
    if (!path) return false;
    if (!common::saveTextLines(path->toStdString(), keyFileLines(table_))) {
        message(common::saveFailedText(*path));
        return false;
    }
    changed_ = false;
    common::writeLastKeyPointer(platform_.programDirectory().toStdString(),
                                QFileInfo(*path).absoluteFilePath().toStdString());
    return true;
}

void Kulcsrogz::Command3D4_Click() { save(SaveKind::Save); }

void Kulcsrogz::Command3D3_Click() {
    if (save(SaveKind::SaveAndClose)) close();
}

void Kulcsrogz::Command3D5_Click() { close(); }

void Kulcsrogz::closeEvent(QCloseEvent* event) {
    // A load under way reports to this window: it is stopped, and the window stays.
    if (running_.busy()) {
        running_.stop();
        event->ignore();
        return;
    }
    // A table typed by hand is easily lost: ask before leaving it unsaved.
    if (changed_) {
        auto answer = platform_.messageBox(this, common::MsgIcon::Critical, kTitle,
                                           QStringLiteral("Biztos, hogy mentés nélkül lép ki ?"),
                                           common::MsgButtons::OkCancel);
        if (answer != common::MsgAnswer::Ok) {
            event->ignore();
            return;
        }
    }
    event->accept();
    emit closed();
}

void Kulcsrogz::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        paste(QGuiApplication::clipboard()->text());
        return;
    }
    QWidget::keyPressEvent(event);
}

void Kulcsrogz::paste(const QString& text) {
    // Rows go into the table from the active cell on: each line from the active column, the
    // cells left of it kept, the rest of the row replaced. Checked as a whole first, so that a
    // paste is taken entirely or not at all.
    const int first = activeRow_, firstCol = activeCol_;
    const int room = kTableCols - firstCol + 1;
    std::vector<std::vector<int>> rows;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r?\\n")));
    for (int i = 0; i < lines.size(); ++i) {
        QStringList tokens =
            lines[i].split(QRegularExpression(QStringLiteral("[ ,\\t]+")), Qt::SkipEmptyParts);
        if (tokens.isEmpty() && i == lines.size() - 1) break;  // the final line end
        // The number left of the active cell, which the first one pasted must pass.
        const int left = firstCol > 1 ? table_.value(first + i, firstCol - 1) : 0;
        std::vector<int> numbers;
        for (const auto& token : tokens) {
            bool digits = token.size() <= 2 && std::all_of(token.begin(), token.end(),
                                                           [](QChar ch) { return ch.isDigit(); });
            int n = token.toInt();
            const int before = numbers.empty() ? left : numbers.back();
            bool ascending = Check1->isChecked() || n > before;
            if (!digits || n < 1 || n > maxNumber_ || !ascending) {
                platform_.beep();
                return;
            }
            numbers.push_back(n);
        }
        rows.push_back(std::move(numbers));
    }
    if (rows.empty() || first + static_cast<int>(rows.size()) - 1 > kTableRows) {
        platform_.beep();
        return;
    }
    for (const auto& numbers : rows)
        if (static_cast<int>(numbers.size()) > room) {
            platform_.beep();
            return;
        }
    for (size_t i = 0; i < rows.size(); ++i) {
        int r = first + static_cast<int>(i);
        for (int c = firstCol; c <= kTableCols; ++c) {
            size_t k = static_cast<size_t>(c - firstCol);
            setCell(r, c,
                    k < rows[i].size()
                        ? qs(common::formatNumber(static_cast<double>(rows[i][k]), "00"))
                        : QString());
        }
    }
    Grid1->setCurrentCell(first, firstCol);
    setActiveToCurrent();
}

}  // namespace keyeval
