// One keystroke in the cell text box, from the key event to the output box holding the new
// text and the window repainted, through the window's real handlers on the offscreen platform.

#include "appsetup.h"
#include "benchwindow.h"
#include "paintcounter.h"
#include "tab.h"
#include "tablegenerator.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Runs what a keystroke left queued: the update requests that repaint the changed boxes.
void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Alternates typing a letter and deleting it, so the text stays the same size.
void Keystroke(benchmark::State &state, int rows, int cols, std::size_t textLength) {
    const AnsiString cellText =
        textLength == 0 ? AnsiString("\x81\x99") : AnsiString(textLength, 'x');
    ShownWindow w(rows, cols, cellText);
    w.form->kari->setFocus(Qt::MouseFocusReason);
    w.form->kari->end(false);
    Settle();
    // Shows that a run redrew the output box.
    const auto *counter = new PaintCounter(w.form->html_e);
    QWidget *focus = QApplication::focusWidget();
    if (focus != w.form->kari) {
        state.SkipWithError("the cell text box has no focus");
        return;
    }

    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(focus, typed ? Qt::Key_Backspace : Qt::Key_A);
        Settle();
        typed = !typed;
    }

    // The output must be the table for what the box now holds, and on screen.
    if (w.form->html_e->Text() != GenerateTable(w.form->tableSettings()).html)
        state.SkipWithError("the output box does not hold the table for the typed text");
    if (counter->paints < state.iterations())
        state.SkipWithError("the output box was not repainted after every keystroke");
    state.counters["bytes"] = static_cast<double>(w.form->html_e->Text().size());
}

} // namespace

#define KEYSTROKE_CASE(name, rows, cols, text)                                                     \
    BENCHMARK_CAPTURE(Keystroke, name, rows, cols, text)                                           \
        ->Unit(benchmark::kMicrosecond)                                                            \
        ->ComputeStatistics("min", MinOf)                                                          \
        ->ComputeStatistics("max", MaxOf)

KEYSTROKE_CASE(5x5, 5, 5, 0);
KEYSTROKE_CASE(30x30, 30, 30, 0);
KEYSTROKE_CASE(30x30_text1000, 30, 30, 1000);
KEYSTROKE_CASE(30x30_text100000, 30, 30, 100000);
// The same cell text in a one-cell table: what the cell text box itself costs.
KEYSTROKE_CASE(1x1_text100000, 1, 1, 100000);

int main(int argc, char **argv) {
    return RunWindowBenchmarks(argc, argv);
}
