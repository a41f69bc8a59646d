// Large texts in the window, on the offscreen platform: the copy button with a 25 and a
// 90 MB table, also as the first click after a regeneration, the caret blinking in a cell text box
// of 10^6 characters, and the memory that repeated paste, undo and redo of a large clipboard leave
// behind.

#include "ansiqt.h"
#include "appsetup.h"
#include "benchwindow.h"
#include "tab.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The copy button with the output box holding a table of about `megabytes`: 30 x 30 cells
// of a long cell text.
void Copy(benchmark::State &state, std::size_t megabytes) {
    const std::size_t cellLength = megabytes * 1'000'000 / 900;
    ShownWindow w(30, 30, AnsiString(cellLength, 'x'));
    const AnsiString html = w.form->html_e->Text();
    for (auto _ : state) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        w.form->Button2->click();
        QCoreApplication::processEvents();
    }
    if (ToAnsiString(QApplication::clipboard()->text()) != html)
        state.SkipWithError("the clipboard does not hold the output");
    state.counters["bytes"] = double(html.size());
    state.counters["peak_MB"] = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_maxrss) / 1000;
    }();
}

// The first click of the copy button after each regeneration: the output box keeps a long
// table as its CP932 bytes and makes the UTF-16 form for the clipboard only then. The
// regeneration (a cell text of another letter) is not timed.
void CopyAfterRegeneration(benchmark::State &state, std::size_t megabytes) {
    const std::size_t cellLength = megabytes * 1'000'000 / 900;
    ShownWindow w(30, 30, AnsiString(cellLength, 'x'));
    char letter = 'x';
    for (auto _ : state) {
        state.PauseTiming();
        letter = letter == 'x' ? 'y' : 'x';
        w.form->kari->SetText(AnsiString(cellLength, letter));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        state.ResumeTiming();
        w.form->Button2->click();
        QCoreApplication::processEvents();
    }
    if (ToAnsiString(QApplication::clipboard()->text()) != w.form->html_e->Text())
        state.SkipWithError("the clipboard does not hold the output");
    state.counters["bytes"] = double(w.form->html_e->Text().size());
}

// The caret blinking in the focused cell text box for one second, once the text has rested
// for two blinks; the figure is the CPU the process spent meanwhile, as a share of that
// second.
void CaretBlink(benchmark::State &state, std::size_t length) {
    ShownWindow w(1, 1, AnsiString(length, 'x'));
    w.form->kari->setFocus(Qt::MouseFocusReason);
    w.form->kari->end(false);
    QTest::qWait(2000);
    const int imagesBefore = w.form->kari->blinkCache().imagesMade();
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpuStart = CpuSeconds();
        QElapsedTimer timer;
        timer.start();
        // Waits in the event loop, which sleeps between events as the program's does.
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        wall += double(timer.nsecsElapsed()) / 1e9;
        cpu += CpuSeconds() - cpuStart;
    }
    if (!w.form->kari->hasFocus())
        state.SkipWithError("the cell text box lost the focus");
    state.counters["cpu_percent"] = 100 * cpu / wall;
    // Drawing the text into an image costs what a blink did before; at rest there is none.
    state.counters["images_made"] = w.form->kari->blinkCache().imagesMade() - imagesBefore;
}

// Select all, paste, undo, redo, in the focused cell text box of a 1 x 1 table, 20 times
// (MAROVEL_CYCLES sets how many); the figures are the resident memory after the first and
// after the last cycle. A
// clipboard past what a box edits is refused, and must leave no memory behind either.
void PasteUndoCycles(benchmark::State &state, qsizetype length) {
    const int cycles = qEnvironmentVariableIsSet("MAROVEL_CYCLES")
                           ? qEnvironmentVariableIntValue("MAROVEL_CYCLES")
                           : 20;
    ShownWindow w(1, 1, AnsiString("\x81\x99"));
    const QString clip(length, u'x');
    QApplication::clipboard()->setText(clip);
    w.form->kari->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    double first = 0;
    double last = 0;
    double highest = 0;
    for (auto _ : state) {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            QTest::keyClick(w.form->kari, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w.form->kari, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(w.form->kari, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(w.form->kari, Qt::Key_Y, Qt::ControlModifier);
            QCoreApplication::processEvents();
            const double now = ResidentMegabytes();
            if (cycle == 0)
                first = now;
            last = now;
            highest = std::max(highest, now);
        }
    }
    const bool fits = length <= TEdit::kEditableLength;
    if (w.form->kari->text() != (fits ? clip : QStringLiteral("☆")))
        state.SkipWithError("the cell text box does not hold what it should");
    state.counters["rss_after_1_MB"] = first;
    state.counters["rss_after_last_MB"] = last;
    state.counters["rss_highest_MB"] = highest;
}

} // namespace

BENCHMARK_CAPTURE(Copy, 25MB, 25)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", MinOf)
    ->ComputeStatistics("max", MaxOf);
BENCHMARK_CAPTURE(Copy, 90MB, 90)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", MinOf)
    ->ComputeStatistics("max", MaxOf);
BENCHMARK_CAPTURE(CopyAfterRegeneration, 25MB, 25)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->ComputeStatistics("min", MinOf)
    ->ComputeStatistics("max", MaxOf);
BENCHMARK_CAPTURE(CopyAfterRegeneration, 90MB, 90)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->ComputeStatistics("min", MinOf)
    ->ComputeStatistics("max", MaxOf);
BENCHMARK_CAPTURE(CaretBlink, 1000, 1'000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(CaretBlink, 1000000, 1'000'000)->Unit(benchmark::kMillisecond)->Iterations(2);
// The figure here is memory, which moves by well under 1 % from run to run; three runs show
// that as well as ten, and each takes 15 to 25 s (ten were half of make bench's time).
BENCHMARK_CAPTURE(PasteUndoCycles, 1000000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(PasteUndoCycles, 2000000, 2'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(PasteUndoCycles, 25000000_refused, 25'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char **argv) {
    return RunWindowBenchmarks(argc, argv);
}
