// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// poolkey's main window over a fresh folder with the tip pictures, shown and taking the input;
// message boxes and dialogs go to the scripted platform.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "poolkey/ui/VELUNDA.h"
#include "tests/support/events.h"
#include "tests/support/scriptedplatform.h"
#include "tests/support/testdir.h"

class PoolWindowFixture : public ::testing::Test {
  protected:
    PoolWindowFixture() {
        platform.programDir = QString::fromStdString(dir.path().string());
        for (const char* name : {"XX.BMP", "xxz.bmp"})
            std::filesystem::copy_file(std::filesystem::path(KULCS_DATA_DIR) / "betkey" / name,
                                       dir.file(name));
        w = std::make_unique<poolkey::VELUNDA>(platform);
        w->Form_Load();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // Focus moves only in the window that takes the input; the tests move it as the user does.
        EXPECT_TRUE(testing_support::activate(w.get()));
    }
    void click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
    void clickCell(int row, int col) { testing_support::clickCell(w->Grid1, row, col); }
    void kind(bool leading) {
        QRadioButton* option = w->Option1[leading ? 0 : 1];
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    // Marks the given columns of every event.
    void markAll(std::initializer_list<int> cols) {
        for (int r = 1; r <= poolkey::kEvents; ++r)
            for (int c : cols) clickCell(r, c);
    }
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < w->List2->count(); ++i) out << w->List2->text(i);
        return out;
    }
    QString lastMessage() const {
        return platform.messages.empty() ? QString() : platform.messages.back().text;
    }

    testing_support::TestDir dir;
    testing_support::ScriptedPlatform platform;
    std::unique_ptr<poolkey::VELUNDA> w;
};
