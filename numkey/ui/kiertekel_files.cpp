// The random test and the key files of the main window.

#include <QFileInfo>
#include <algorithm>

#include "common/core/lastkey.h"
#include "common/core/numtext.h"
#include "common/core/textfile.h"
#include "numkey/core/keyload.h"
#include "numkey/core/randomtest.h"
#include "numkey/ui/kiertekel.h"

namespace numkey {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
double number(const QLineEdit* box) { return common::leadingNumber(box->text().toStdString()); }
}  // namespace

void kiertekel::Command3D2_Click() {
    double hits = number(Text4);
    std::int64_t tests = common::roundHalfEven(number(Text5));
    const auto& rows = List1[0]->rowModel()->rows();
    TestError error = checkTest(rows.size(), hits, selection_.chosenCount, tests);
    if (error != TestError::None) {
        showError(qs(testErrorMessage(error)));
        return;
    }
    List4->clear();
    setCursor(Qt::WaitCursor);
    random_.seedFromTimeOfDay(
        static_cast<std::uint32_t>(platform_.timeOfDay().msecsSinceStartOfDay()));
    ScoredKey key(rows, gameType_);
    TestResult result = runTest(selection_, key, gameType_, hits, tests, random_);
    List4->addItems(std::move(result.detail));
    List5->clear();
    List5->addItems(result.summary());
    unsetCursor();
}

void kiertekel::Command3D5_Click() {
    if (List1[0]->count() == 0) return;
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    request.fileName = QStringLiteral("kulcs.txt");
    auto path = platform_.saveFileDialog(this, request);
    if (!path) return;
    int last = kPages - 1;
    while (last > 0 && List1[static_cast<size_t>(last)]->count() == 0) --last;
    std::vector<std::string> lines;
    for (int p = 0; p <= last; ++p)
        List1[static_cast<size_t>(p)]->rowModel()->rows().forEach(
            [&](const std::string& row) { lines.push_back(row); });
    if (!common::saveTextLines(path->toStdString(), lines)) {
        platform_.messageBox(this, common::MsgIcon::Critical, QStringLiteral("Zendrovik/2010"),
                             common::saveFailedText(*path));
        return;
    }
    common::writeLastKeyPointer(platform_.programDirectory().toStdString(),
                                QFileInfo(*path).absoluteFilePath().toStdString());
}

void kiertekel::Command3D7_Click() {
    common::FileDialogRequest request;
    request.initialDir = platform_.programDirectory();
    auto path = platform_.openFileDialog(this, request);
    if (!path) return;
    auto text = common::readTextFile(path->toStdString(), keyFileLimit());
    if (!text) return;
    // The key in the pages is given up only now that the chosen file is open.
    clearPages();
    KeyLoad load = readKeyRows(*text);
    // Each row at its place in byte order, told to the view once.
    std::sort(load.rows.begin(), load.rows.end());
    List1[0]->addItems(std::move(load.rows));
    if (load.tooMany) {
        showError(QStringLiteral("Maximum 32736 sor adható meg !"));
        return;
    }
    std::vector<std::string> rows = List1[0]->rowModel()->rows().toVector();
    gameType_ = rebuildChosen(selection_, rows, gameType_);
    // A file without rows tells no game type: the typed one stays.
    if (!rows.empty()) Text2->setText(QString::number(gameType_));
    Label6->setText(qs(common::signBlankNumber(selection_.chosenCount)));
    QString count = qs(common::signBlankNumber(static_cast<double>(List1[0]->count())));
    Label7->setText(count);
    Text1->setText(count);
}

}  // namespace numkey
