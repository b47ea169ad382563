// The main window: generation, repeated runs, stop, the random test and the key files.

#include <QApplication>
#include <QTimer>

#include "common/core/keyfile.h"
#include "numkey_fixture.h"

using common::MsgIcon;

TEST_F(NumkeyTest, ASecondInstanceSaysSoAndEnds) {
    platform.otherInstance = true;
    numkey::Selection other;
    numkey::kiertekel second(platform, other);
    EXPECT_FALSE(second.Form_Load());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "numkey márt fut ! ");
    EXPECT_EQ(platform.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(platform.messages[0].title, "");
}

TEST_F(NumkeyTest, EveryControlIsFoundByItsNameAndHelpTexts) {
    for (const char* name : {"Command3D3", "SSCommand1", "Command3D4", "Command3D2", "Command3D5",
                             "Command3D7", "Command3D1", "Text1",      "Text2",      "Text3",
                             "Text7",      "Text4",      "Text5",      "Check1",     "List1(0)",
                             "List1(9)",   "List2",      "List3",      "List4",      "List5",
                             "Label1",     "Label4",     "Label6",     "Label7",     "Panel3D1"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(w->windowTitle(), "CSOPORTOSÍTOTT KENÓKULCS GENERÁLÁS");
    EXPECT_FALSE(w->List1[3]->isVisible());
    EXPECT_FALSE(w->List3->isVisible());
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w->Text7, &e);
    EXPECT_EQ(
        w->Panel3D1->text(),
        "Itt kell megadni, hogy a generált kulcs sorai maximum hány elemben egyezhetnek meg !");
    QApplication::sendEvent(w->Check1, &e);
    EXPECT_EQ(w->Panel3D1->text(),
              "Ha bejelölt, akkor feltétel nélkül 'max szor'-szor ujragenerál !");
}

TEST_F(NumkeyTest, GenerationChecksInOrder) {
    generate("10", "5", "4");
    EXPECT_EQ(lastMessage(), "Először a *kijelöl* gombot válassza !");
    EXPECT_EQ(platform.messages.back().title, "KENO");
    chooseRange(0, 1, 6);
    apply();
    const struct {
        const char* tickets;
        const char* type;
        const char* identity;
        QString message;
    } cases[] = {
        {"10", "11", "4", "A játéktipus 1-10 közötti lehet !"},
        {"10", "7", "4",
         "A játéktipus maximuma a csoportok maximumának összege !\r" + QString(35, ' ') + " 6"},
        {"0", "5", "4", "Nincs szelvényszám megadva !"},
        {"327361", "5", "4", "Maximum 327360 sor adható meg !"},
        {"10", "5", "0", "A kulcs sorai közötti maximális azonosság 1 <-> 4 !"},
        {"10", "5", "5", "A kulcs sorai közötti maximális azonosság 1 <-> 4 !"},
    };
    for (const auto& c : cases) {
        generate(c.tickets, c.type, c.identity);
        EXPECT_EQ(lastMessage(), c.message) << c.tickets << " " << c.type << " " << c.identity;
        EXPECT_EQ(platform.messages.back().icon, MsgIcon::Critical);
        EXPECT_EQ(w->List1[0]->count(), 0);
        EXPECT_FALSE(w->busy());
    }
    size_t before = platform.messages.size();
    generate("6", "5", "4");  // all six five-number rows of six numbers
    EXPECT_EQ(platform.messages.size(), before);
    EXPECT_EQ(w->List1[0]->count(), 6);
    EXPECT_EQ(w->Label1->text(), "6");
    EXPECT_EQ(w->Label7->text(), "6");
    EXPECT_EQ(w->Label4->text(), " 5");  // 5 x 6 / 6
    EXPECT_EQ(w->List2->count(), 6);
    EXPECT_EQ(w->List2->text(0), "01   5");
    EXPECT_TRUE(w->Text1->isEnabled());
    EXPECT_TRUE(w->Check1->isEnabled());
}

TEST_F(NumkeyTest, GroupsWithoutMaximumGenerate) {
    chooseRange(0, 1, 10);
    chooseRange(1, 11, 20);
    apply();
    generate("30", "5", "3");
    EXPECT_TRUE(platform.messages.empty()) << lastMessage().toStdString();
    EXPECT_GT(w->List1[0]->count(), 0);
    for (const auto& row : rows(w->List1[0])) {
        EXPECT_EQ(row.size(), 16);
        EXPECT_TRUE(row.startsWith(' ') && row.endsWith(' '));
    }
}

TEST_F(NumkeyTest, StopKeepsTheRowsAndStartsNoFurtherRun) {
    chooseRange(0, 1, 90);
    apply();
    w->Check1->setChecked(true);
    bool wasBusy = false, inputsOff = false;
    int whileBusy = -1;
    QTimer::singleShot(0, [&] {
        wasBusy = w->busy() && w->cursor().shape() == Qt::WaitCursor;
        inputsOff = !w->Text1->isEnabled() && !w->Check1->isEnabled() && !w->Text7->isEnabled();
        whileBusy = w->List1[0]->count();
        click(w->Command3D3);  // ignored while busy
        click(w->Command3D4);
        EXPECT_TRUE(w->isEnabled());
        click(w->SSCommand1);
    });
    generate("300000", "5", "4", "3");
    EXPECT_TRUE(wasBusy);
    EXPECT_TRUE(inputsOff);
    int made = w->List1[0]->count();
    EXPECT_GE(made, whileBusy);
    EXPECT_LT(made, 300000);
    EXPECT_EQ(w->Label1->text(), QString::number(made));
    EXPECT_EQ(w->Label7->text(), QString::number(made));
    EXPECT_FALSE(w->busy());
    EXPECT_TRUE(w->Text1->isEnabled());
    // More than a page was asked for: no repetition and no test.
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_FALSE(w->Command3D2->isEnabled());
    // The occurrence list counts the accepted rows only.
    long total = 0;
    for (const auto& line : rows(w->List2)) total += line.mid(4).trimmed().toLong();
    EXPECT_EQ(total, 5L * made);
}

TEST_F(NumkeyTest, RepeatedRunsKeepTheBestKey) {
    chooseRange(0, 1, 12);
    apply();
    // Each run is seeded a second later than the one before.
    platform.timeStepMs = 1000;
    const int firstSeed = platform.time.msecsSinceStartOfDay();
    w->Check1->setChecked(true);
    generate("40", "5", "2", "3");
    EXPECT_EQ(w->Text3->text(), "3");

    // The same three runs, and the best of them: the longest, then the most even.
    numkey::BestKey best;
    std::vector<std::vector<std::string>> keys;
    for (int run = 0; run < 3; ++run) {
        std::array<common::RowStore, numkey::kPages> stores;
        std::array<common::RowSink*, numkey::kPages> sinks{};
        for (int p = 0; p < numkey::kPages; ++p)
            sinks[static_cast<size_t>(p)] = &stores[static_cast<size_t>(p)];
        numkey::KeyPages pages(sinks);
        numkey::Occurrence occ{};
        common::RandomSource rng(static_cast<std::uint32_t>(firstSeed + 1000 * run));
        numkey::runGeneration(selection, {40, 5, 2}, rng, pages, occ, [] { return false; });
        best.offer(stores[0], occ);
        keys.push_back(stores[0].toVector());
    }
    ASSERT_TRUE(keys[0] != keys[1] || keys[1] != keys[2]);  // the runs differ
    QStringList expected;
    for (const auto& row : best.rows) expected << QString::fromStdString(row);
    EXPECT_EQ(rows(w->List1[0]), expected);
    int kept = w->List1[0]->count();
    EXPECT_GT(kept, 0);
    EXPECT_EQ(w->Label7->text(), QString::number(kept));
    // The key shown and its occurrence list belong together.
    std::array<int, 91> counted{};
    for (const auto& row : rows(w->List1[0]))
        for (int a = 1; a <= 5; ++a) ++counted[common::keyRowNumber(row.toStdString(), a)];
    for (const auto& line : rows(w->List2))
        EXPECT_EQ(line.mid(4).trimmed().toInt(), counted[line.left(2).toInt()])
            << line.toStdString();
    EXPECT_EQ(w->List3->count(), kept);
}

TEST_F(NumkeyTest, MoreThanAPageSpillsIntoTheHiddenPages) {
    chooseRange(0, 1, 90);
    apply();
    w->Check1->setChecked(true);
    generate("40000", "5", "4", "2");
    EXPECT_EQ(w->List1[0]->count(), 32736);
    EXPECT_EQ(w->List1[1]->count(), 40000 - 32736);
    EXPECT_EQ(w->Label1->text(), "40000");
    EXPECT_EQ(w->Text3->text(), "");
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_FALSE(w->Command3D2->isEnabled());
    generate("10", "5", "4");
    EXPECT_TRUE(w->Command3D2->isEnabled());
    EXPECT_EQ(w->List1[1]->count(), 0);
}
