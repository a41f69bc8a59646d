#pragma once

// What the window benchmarks share: the spread of repeated runs and a shown window with
// a table of a given size and cell text.

#include "appsetup.h"
#include "tab.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

inline double MinOf(const std::vector<double> &v) {
    return *std::min_element(v.begin(), v.end());
}
inline double MaxOf(const std::vector<double> &v) {
    return *std::max_element(v.begin(), v.end());
}

struct ShownWindow {
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();

    ShownWindow(int rows, int cols, const AnsiString &cellText) {
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowExposed(form.get()))
            std::fprintf(stderr, "benchmark: the window was not exposed\n");
        form->tate_b->SetText(std::to_string(rows));
        form->yoko_b->SetText(std::to_string(cols));
        form->kari->SetText(cellText);
        QCoreApplication::processEvents();
    }
};

// The window benchmarks' main: widgets without a display, as the window tests run them, and
// the program's own application set-up.
inline int RunWindowBenchmarks(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    SetUpApplication();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
