// SPDX-License-Identifier: GPL-3.0-or-later
// The runner of long reads: how a run ends, and that nothing of a failed run reaches the window.

#include "keyeval/ui/progressrun.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <new>
#include <stdexcept>

using keyeval::RunEnd;

TEST(ProgressRun, AFailedRunIsToldAndThrowsNothingAtTheWindow) {
    QWidget window;
    keyeval::RunningWork running;
    const struct {
        const char* name;
        bool stopFirst;
        std::function<void()> work;
        RunEnd end;
    } cases[] = {
        {"done", false, [] {}, RunEnd::Done},
        {"stopped", true, [] {}, RunEnd::Stopped},
        {"out of memory", false, [] { throw std::bad_alloc(); }, RunEnd::Failed},
        {"error", false, [] { throw std::runtime_error("read"); }, RunEnd::Failed},
    };
    for (const auto& c : cases) {
        std::atomic<bool> stop{c.stopFirst};
        bool busyDuring = false;
        RunEnd end = RunEnd::Done;
        EXPECT_NO_THROW(end = keyeval::runWithProgress(
                            &window, running, QStringLiteral("Betölt..."), [] { return 0.0; }, stop,
                            [&] {
                                busyDuring = running.busy();
                                c.work();
                            }))
            << c.name;
        EXPECT_EQ(end, c.end) << c.name;
        EXPECT_TRUE(busyDuring) << c.name;
        EXPECT_FALSE(running.busy()) << c.name;
    }
}
