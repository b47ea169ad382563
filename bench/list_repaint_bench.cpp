// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting a key list whose rows are very long lines (a hand-edited or broken file): the
// list draws only the head of each line, so a repaint costs the same whatever the lines hold.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "common/ui/linelist.h"
#include "common/ui/listbox.h"

namespace {

template <typename List>
void repaint(benchmark::State& state, List& list) {
    list.resize(400, 300);
    list.show();
    QApplication::processEvents();
    for (auto _ : state) list.viewport()->repaint();
    state.counters["line_bytes"] = static_cast<double>(state.range(0));
}

void BM_ListBoxRepaint(benchmark::State& state) {
    common::ListBox list(QStringLiteral("List2"), false);
    std::vector<std::string> rows(30, std::string(static_cast<std::size_t>(state.range(0)), '7'));
    list.addItems(std::move(rows));
    repaint(state, list);
}

void BM_LineListRepaint(benchmark::State& state) {
    common::LineListBox list(QStringLiteral("List1"));
    common::LineBuffer lines;
    const std::string line(static_cast<std::size_t>(state.range(0)), '7');
    for (int i = 0; i < 30; ++i) lines.append(line);
    list.setLines(std::move(lines));
    repaint(state, list);
}

}  // namespace

BENCHMARK(BM_ListBoxRepaint)->Arg(30)->Arg(1000)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineListRepaint)->Arg(30)->Arg(1000)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
