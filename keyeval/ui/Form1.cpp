// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyeval/ui/Form1.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/core/lastkey.h"
#include "common/core/numtext.h"
#include "common/core/textfile.h"
#include "common/ui/listprint.h"
#include "keyeval/core/history.h"
#include "keyeval/core/markedset.h"
#include "keyeval/ui/Huzasok.h"
#include "keyeval/ui/progressrun.h"

namespace keyeval {

namespace {
const QString kTitle = QStringLiteral("Zendrovik/2010");
QString qs(const std::string& s) { return QString::fromStdString(s); }
QString signBlank(double v) { return qs(common::signBlankNumber(v)); }

}  // namespace

Form1::Form1(common::Platform& platform, QWidget* parent) : QWidget(parent), platform_(platform) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  Számtáblás játék kiértékelése."));
    buildControls();
    layoutControls();
}

void Form1::buildControls() {
    using common::Button3D;
    using common::makeLabel;
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Nyerőszámok megadása."), this);
    for (int i = 0; i < 10; ++i)
        Label10[static_cast<size_t>(i)] =
            makeLabel(QStringLiteral("Label10(%1)").arg(i), QString::number(i + 1), this);
    for (int i = 0; i < kWinningBoxes; ++i) {
        auto* box = new common::TextBox(QStringLiteral("Text2(%1)").arg(i), this);
        box->setFixedWidth(34);
        box->keyPress = [this, i](QKeyEvent* e) { return Text2_KeyPress(i, e); };
        Text2[static_cast<size_t>(i)] = box;
    }
    SSCommand1 = new Button3D(QStringLiteral("SSCommand1"), QStringLiteral("Töröl"), this);
    SSCommand3 = new Button3D(QStringLiteral("SSCommand3"), QStringLiteral("Kijel. ment"), this);
    SSCommand4 = new Button3D(QStringLiteral("SSCommand4"), QStringLiteral("Kijel. vissza"), this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int p = 0; p < kPages; ++p) {
        auto* page = new common::LineListBox(QStringLiteral("List1(%1)").arg(p), this);
        page->setFont(fixed);
        if (p > 0) page->hide();
        connect(page, &common::ClickList::Click, this, &Form1::List1_Click);
        List1[static_cast<size_t>(p)] = page;
    }
    // The key as its pages hold it, every page in order.
    const common::PrintSource key{
        QStringLiteral("keyeval"),
        [this] {
            std::size_t n = 0;
            for (auto* page : List1) n += static_cast<std::size_t>(page->count());
            return n;
        },
        [this](std::size_t i) {
            return List1[i / kPageRows]->text(static_cast<int>(i % kPageRows));
        }};
    for (auto* page : List1) common::attachPrinting(page, platform_, key);
    List3 = new common::LineListBox(QStringLiteral("List3"), this);
    List3->setFont(fixed);
    List3->setToolTip(QStringLiteral("Dupla klick - teljes kulcs."));
    List3->hide();
    // A double click anywhere on the list, a line or the space below the lines, hides it.
    List3->viewport()->installEventFilter(this);
    common::attachPrinting(List3, platform_, QStringLiteral("keyeval"));
    List2 = new common::ListBox(QStringLiteral("List2"), false, this);
    List2->setFont(fixed);
    Label12 = makeLabel(QStringLiteral("Label12"), QStringLiteral("Nyerő szelvényszám:"), this);
    Label11 = makeLabel(QStringLiteral("Label11"), QString(), this);
    SSCommand5 = new Button3D(QStringLiteral("SSCommand5"), QStringLiteral("Kulcs rögz."), this);
    Command3D6 = new Button3D(QStringLiteral("Command3D6"), QStringLiteral("Nyerő sorok"), this);
    Label8 = makeLabel(QStringLiteral("Label8"), QStringLiteral("Hibától:"), this);
    Text3 = new common::TextBox(QStringLiteral("Text3"), this);
    Text3->setText(QStringLiteral("3"));
    SSCommand2 =
        new Button3D(QStringLiteral("SSCommand2"), QStringLiteral("Nyerő sorok mentése"), this);
    auto* pageGroup = new QButtonGroup(this);
    for (int p = 0; p < kPages; ++p) {
        auto* option = new QRadioButton(QString::number(p), this);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(p));
        pageGroup->addButton(option, p);
        connect(option, &QRadioButton::clicked, this, [this, p] { Option1_Click(p); });
        Option1[static_cast<size_t>(p)] = option;
    }
    Label6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("Össz találat :"), this);
    Label2 = makeLabel(QStringLiteral("Label2"), QString(), this);
    Label4 = makeLabel(QStringLiteral("Label4"), QString(), this);
    Command3D3 =
        new Button3D(QStringLiteral("Command3D3"), QStringLiteral("Kulcs választás"), this);
    Text1 = new common::TextBox(QStringLiteral("Text1"), this);
    Label3 = makeLabel(QStringLiteral("Label3"), QString(), this);
    Label5 = makeLabel(QStringLiteral("Label5"), QString(), this);
    Label7 = makeLabel(QStringLiteral("Label7"), QString(), this);
    Command3D1 = new Button3D(QStringLiteral("Command3D1"), QStringLiteral("Kiértékelés"), this);
    Label9 = makeLabel(QStringLiteral("Label9"), QStringLiteral("Mező / szelvény"), this);
    Text4 = new common::TextBox(QStringLiteral("Text4"), this);
    Text4->setText(QStringLiteral("10"));
    Command3D2 = new Button3D(QStringLiteral("Command3D2"), QStringLiteral("Vége"), this);
    Label20 = makeLabel(QStringLiteral("Label20"), QStringLiteral("Szám / húzás"), this);
    Text5 = new common::TextBox(QStringLiteral("Text5"), this);
    Text5->setText(QStringLiteral("5"));
    Text5->setToolTip(QStringLiteral("Egy húzás számainak száma a húzásfájlban"));
    Check2 = new QCheckBox(QStringLiteral("Két húzás soronként"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setToolTip(QStringLiteral("A sor végén két húzás áll (például gépi és kézi húzás) !"));
    Command3D7 =
        new Button3D(QStringLiteral("Command3D7"), QStringLiteral("Múltbeli húzások"), this);
    Command3D7->setToolTip(QStringLiteral("A kulcs kiértékelése egy húzásfájl minden húzására"));
    Label13 = makeLabel(QStringLiteral("Label13"),
                        QStringLiteral("Skandináv lottó kiértékelését külön a gépi és külön a "
                                       "kézi húzásra  kell elvégezni. "),
                        this);
    for (auto* l : {Label11, Label2, Label4, Label3, Label5, Label7}) {
        l->setMinimumWidth(50);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    for (auto* box : {Text3, Text4, Text5}) box->setMaximumWidth(50);

    const std::pair<Button3D*, void (Form1::*)()> clicks[] = {
        {SSCommand1, &Form1::SSCommand1_Click}, {SSCommand3, &Form1::SSCommand3_Click},
        {SSCommand4, &Form1::SSCommand4_Click}, {SSCommand2, &Form1::SSCommand2_Click},
        {SSCommand5, &Form1::SSCommand5_Click}, {Command3D6, &Form1::Command3D6_Click},
        {Command3D3, &Form1::Command3D3_Click}, {Command3D1, &Form1::Command3D1_Click},
        {Command3D2, &Form1::Command3D2_Click}, {Command3D7, &Form1::Command3D7_Click},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, handler);
}

void Form1::layoutControls() {
    auto* numbers = new QGridLayout;
    numbers->addWidget(Label1, 0, 0, 1, 10);
    for (int i = 0; i < 10; ++i) numbers->addWidget(Label10[static_cast<size_t>(i)], 1, i);
    for (int i = 0; i < kWinningBoxes; ++i)
        numbers->addWidget(Text2[static_cast<size_t>(i)], 2 + i / 10, i % 10);
    auto* topButtons = new QVBoxLayout;
    for (auto* b : {SSCommand1, SSCommand3, SSCommand4}) topButtons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addLayout(numbers);
    top->addLayout(topButtons);
    top->addStretch();

    auto* lists = new QGridLayout;
    for (auto* page : List1) lists->addWidget(page, 0, 0);
    lists->addWidget(List3, 0, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(List2, 1);
    right->addWidget(Label12);
    right->addWidget(Label11);
    right->addWidget(SSCommand5);
    auto* middle = new QHBoxLayout;
    middle->addLayout(lists, 3);
    middle->addLayout(right, 1);

    auto* belowLists = new QHBoxLayout;
    belowLists->addWidget(Command3D6);
    belowLists->addWidget(Label8);
    belowLists->addWidget(Text3);
    belowLists->addWidget(SSCommand2);
    belowLists->addStretch();
    auto* drawsBox = new QGridLayout;
    drawsBox->addWidget(Label20, 0, 0);
    drawsBox->addWidget(Text5, 0, 1);
    drawsBox->addWidget(Command3D7, 0, 2);
    drawsBox->addWidget(Check2, 1, 1, 1, 2);
    belowLists->addLayout(drawsBox);
    auto* pages = new QGridLayout;
    for (int p = 0; p < kPages; ++p)
        pages->addWidget(Option1[static_cast<size_t>(p)], p / 11, p % 11);
    auto* stats = new QHBoxLayout;
    stats->addWidget(Label6);
    stats->addWidget(Label2);
    stats->addWidget(Label4, 1);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(Command3D3);
    keyRow->addWidget(Text1, 1);
    auto* bottom = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label5, Label7, Command3D1, Label9,
                                                      Text4, Command3D2})
        bottom->addWidget(w);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addLayout(belowLists);
    all->addLayout(pages);
    all->addLayout(stats);
    all->addLayout(keyRow);
    all->addLayout(bottom);
    all->addWidget(Label13);
    List1[0]->setMinimumHeight(220);
    resize(720, 640);
}

bool Form1::Form_Load() {
    QString name = platform_.programFileName();
    if (platform_.otherInstanceRunning(name)) {
        platform_.messageBox(this, common::MsgIcon::Exclamation, QString(),
                             name + QStringLiteral(" márt fut ! "));
        return false;
    }
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Option1[0]->setChecked(true);
    Option1_Click(0);
    return true;
}

void Form1::message(const QString& text) {
    platform_.messageBox(this, common::MsgIcon::Critical, kTitle, text);
}

int Form1::currentPage() const {
    for (int p = 0; p < kPages; ++p)
        if (Option1[static_cast<size_t>(p)]->isChecked()) return p;
    return 0;
}

void Form1::Option1_Click(int page) {
    if (List1[static_cast<size_t>(page)]->count() == 0) {
        for (int j = kPages - 1; j >= 0; --j) {
            if (List1[static_cast<size_t>(j)]->count() == 0) continue;
            Option1[static_cast<size_t>(j)]->setChecked(true);
            Option1_Click(j);
            Label3->clear();
            return;
        }
        Label3->clear();
    }
    for (auto* p : List1) p->hide();
    List1[static_cast<size_t>(page)]->show();
}

void Form1::List1_Click() {
    int page = currentPage();
    int index = List1[static_cast<size_t>(page)]->listIndex();
    if (index < 0) return;
    Label3->setText(signBlank(static_cast<double>(page) * kPageRows + index + 1));
}

void Form1::clearPages() {
    for (auto* p : List1) p->clear();
}

void Form1::setPages(std::array<common::LineBuffer, kPages> pages) {
    for (int p = 0; p < kPages; ++p)
        List1[static_cast<size_t>(p)]->setLines(std::move(pages[static_cast<size_t>(p)]));
}

void Form1::Command3D3_Click() {
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    if (auto pointer = common::readLastKeyPointer(
            QFile::encodeName(platform_.programDirectory()).toStdString())) {
        // Split at the last separator; a pointer written on Windows has "\" in it. The
        // pointer holds the path's own bytes, which name the file as the system does.
        QString path = QFile::decodeName(QByteArray::fromStdString(*pointer));
        int cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
        // A folder that is gone is no place to start from: the dialog opens in the program
        // folder.
        if (cut >= 0 && QDir(path.left(cut + 1)).exists()) request.initialDir = path.left(cut + 1);
        request.fileName = path.mid(cut + 1);
    }
    auto path = platform_.openFileDialog(this, request);
    if (!path) return;
    setCursor(Qt::WaitCursor);
    ReadProgress reading;
    std::optional<KeyPages> read;
    QPointer<Form1> self(this);
    const bool whole =
        RunEnd::Done ==
        readWithProgress(this, running_, QStringLiteral("Kulcs választás..."), *path, reading,
                         [&] { read = readKeyPagesFile(path->toStdString(), &reading); });
    if (!self) return;
    if (!whole || !read) {
        unsetCursor();
        return;
    }
    // The key chosen is the one the next evaluation reads only once it has been read whole.
    Text1->setText(*path);
    for (auto* option : Option1) option->setEnabled(true);
    List2->clear();
    List3->clear();
    List3->hide();  // an empty list covers nothing
    KeyPages& key = *read;
    setPages(std::move(key.pages));
    Label3->setText(signBlank(static_cast<double>(key.rows)));
    for (auto* l : {Label2, Label4, Label5, Label7}) l->clear();
    for (int p = kPages - 1; p >= 0; --p)
        if (List1[static_cast<size_t>(p)]->count() == 0)
            Option1[static_cast<size_t>(p)]->setEnabled(false);
    unsetCursor();
}

std::array<std::string, kWinningBoxes> Form1::boxTexts() const {
    std::array<std::string, kWinningBoxes> texts;
    for (int i = 0; i < kWinningBoxes; ++i)
        texts[static_cast<size_t>(i)] = Text2[static_cast<size_t>(i)]->text().toStdString();
    return texts;
}

void Form1::Command3D1_Click() {
    EvalSettings settings = readSettings(Text3->text().toStdString(), Text4->text().toStdString());
    if (settings.text3) Text3->setText(qs(*settings.text3));
    if (settings.text4) Text4->setText(qs(*settings.text4));
    Winning winning = readWinning(boxTexts());
    for (int i = 0; i < kWinningBoxes; ++i)
        Text2[static_cast<size_t>(i)]->setText(qs(winning.boxes[static_cast<size_t>(i)]));
    if (winning.count == 0) {
        message(QStringLiteral("Nincsenek nyerőszámok megadva!"));
        return;
    }
    // A number past 90 has just left its box; the evaluation of what is left waits for the
    // next click.
    if (winning.outOfRange) return;
    setCursor(Qt::WaitCursor);
    ReadProgress reading;
    std::optional<EvalResult> evaluated;
    const QString keyPath = Text1->text();
    QPointer<Form1> self(this);
    const bool whole =
        RunEnd::Done ==
        readWithProgress(this, running_, QStringLiteral("Kiértékelés..."), keyPath, reading, [&] {
            evaluated = evaluateFile(keyPath.toStdString(), winning, settings, &reading);
        });
    if (!self) return;
    if (!whole || !evaluated) {
        unsetCursor();
        return;
    }
    EvalResult& result = *evaluated;
    clearPages();
    Option1[0]->setChecked(true);
    Option1_Click(0);
    List2->clear();
    List3->clear();
    setPages(std::move(result.pages));
    List3->setLines(std::move(result.winningRows));
    if (List3->count() == 0) List3->hide();  // an empty list covers nothing
    List2->addItems(result.summary());
    Label7->setText(QString::number(result.keyNumberCount()));
    Label2->setText(QString::number(result.sharedCount(winning)));
    Label4->setText(qs(result.sharedText(winning)));
    Label11->setText(QString::number(result.ticketsWon));
    Label5->setText(QString::number(result.longestRow));
    unsetCursor();
}

void Form1::Command3D7_Click() {
    const auto n = drawSize(Text5->text().toStdString());
    if (!n) {
        message(QStringLiteral("A húzás számainak száma 1 és 20 között lehet !"));
        return;
    }
    EvalSettings settings = readSettings(Text3->text().toStdString(), Text4->text().toStdString());
    if (settings.text3) Text3->setText(qs(*settings.text3));
    if (settings.text4) Text4->setText(qs(*settings.text4));
    const QString label = QStringLiteral("Húzások kiértékelése...");
    const QString keyPath = Text1->text();
    std::optional<HistoryKey> key;
    QPointer<Form1> self(this);
    {
        ReadProgress reading;
        if (RunEnd::Done != readWithProgress(this, running_, label, keyPath, reading, [&] {
                key = readHistoryKey(keyPath.toStdString(), settings, &reading);
            }))
            return;
    }
    if (!self || !key) return;
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    auto path = platform_.openFileDialog(this, request);
    if (!path) return;
    std::optional<DrawFile> draws;
    {
        ReadProgress reading;
        const bool two = Check2->isChecked();
        if (RunEnd::Done != readWithProgress(this, running_, label, *path, reading, [&] {
                draws = readDrawFile(path->toStdString(), *n, two, &reading);
            }))
            return;
    }
    if (!self || !draws) return;
    if (draws->draws.empty()) {
        message(QStringLiteral("Nincs húzás az állományban !"));
        return;
    }

    // Both cores score the rows; the window shows how far they are and can stop them.
    std::atomic<std::size_t> done{0};
    std::atomic<bool> stop{false};
    std::optional<HistoryResult> result;
    const double rows = static_cast<double>(std::max<std::size_t>(key->scoredRows(), 1));
    if (RunEnd::Done != runWithProgress(
                            this, running_, label,
                            [&] { return static_cast<double>(done.load()) / rows; }, stop,
                            [&] { result = evaluateHistory(*key, *draws, 2, &done, &stop); }))
        return;
    if (!self || !result) return;

    auto* window = new Huzasok(platform_, this);
    window->List1->setLines(result->drawLines(draws->draws));
    window->List2->addItems(result->summary());
    window->show();
    window->raise();
    history_ = window;
    // What was left out is told, once the window stands.
    if (key->cut())
        platform_.messageBox(this, common::MsgIcon::Information, kTitle, qs(keyCutMessage()));
    if (draws->cut)
        platform_.messageBox(this, common::MsgIcon::Information, kTitle,
                             qs(drawsCutMessage(draws->draws.size())));
}

void Form1::Command3D6_Click() {
    if (List3->count() == 0) return;
    List3->show();
    List3->raise();
}

void Form1::List3_DblClick() { List3->hide(); }

void Form1::closeEvent(QCloseEvent* event) {
    // A read or run under way reports to this window: it is stopped, and the window stays.
    if (running_.busy()) {
        running_.stop();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List3->viewport() && event->type() == QEvent::MouseButtonDblClick)
        List3_DblClick();
    return QWidget::eventFilter(watched, event);
}

bool Form1::Text2_KeyPress(int box, QKeyEvent* event) {
    auto* edit = Text2[static_cast<size_t>(box)];
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!edit->text().isEmpty() && box < kWinningBoxes - 1)
            Text2[static_cast<size_t>(box) + 1]->setFocus();
        return true;
    }
    if (event->text().isEmpty()) return false;  // keys that type nothing are the box's own
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    const bool backspace = key == Qt::Key_Backspace;
    if (!digit && !backspace) return true;
    if (edit->text().size() >= 2) return true;
    if (digit && edit->text().size() == 1) {
        // The second digit fills the box and the input passes on.
        edit->insert(event->text());
        if (box < kWinningBoxes - 1) Text2[static_cast<size_t>(box) + 1]->setFocus();
        return true;
    }
    return false;
}

void Form1::SSCommand1_Click() {
    for (auto* box : Text2) box->clear();
    Text2[0]->setFocus();
}

void Form1::SSCommand3_Click() {
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    request.fileName = QStringLiteral("kiertjel.txt");
    auto path = platform_.saveFileDialog(this, request);
    if (!path) return;
    if (!common::saveTextLines(path->toStdString(), markedSetLines(boxTexts())))
        message(common::saveFailedText(*path));
}

void Form1::SSCommand4_Click() {
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    auto path = platform_.openFileDialog(this, request);
    if (!path) return;
    auto text =
        common::readTextFile(path->toStdString(), common::ReadLimit::firstLines(kWinningBoxes));
    if (!text) return;
    SSCommand1_Click();
    auto boxes = restoreMarkedSet(*text);
    for (int i = 0; i < kWinningBoxes; ++i)
        Text2[static_cast<size_t>(i)]->setText(qs(boxes[static_cast<size_t>(i)]));
}

void Form1::SSCommand2_Click() {
    if (List3->count() == 0) return;
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    request.fileName = QStringLiteral("nyero.txt");
    auto path = platform_.saveFileDialog(this, request);
    if (!path) return;
    std::vector<std::string> lines;
    const auto& rows = List3->lines();
    lines.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) lines.emplace_back(rows.at(i));
    if (!common::saveTextLines(path->toStdString(), lines)) message(common::saveFailedText(*path));
}

void Form1::SSCommand5_Click() {
    // Each opening starts with an empty table.
    if (!recording_) {
        recording_ = new Kulcsrogz(platform_);
        // Closed, it is gone even before Qt deletes it.
        connect(recording_, &Kulcsrogz::closed, this, [this] { recording_.clear(); });
    }
    recording_->show();
    recording_->raise();
}

void Form1::Command3D2_Click() {
    // The recording window asks before its unsaved rows are lost; Cancel keeps the program.
    if (recording_ && !recording_->close()) return;
    platform_.endProgram();
    close();
}

}  // namespace keyeval
