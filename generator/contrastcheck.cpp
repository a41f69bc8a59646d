#include "contrastcheck.h"

#include "textcolor.h"

#include <cmath>
#include <cstdio>

TColor CellTextColor(const TableSettings &settings, TColor cell) {
    switch (settings.textColorMode) {
    case TextColorMode::Auto:
        return AutoTextColor(cell);
    case TextColorMode::Fixed:
        return settings.textColor;
    case TextColorMode::None:
        break;
    }
    return clBlack;
}

LowestContrast FindLowestContrast(const TableSettings &settings, const GeneratedTable &table) {
    LowestContrast lowest;
    bool found = false;
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.cols; ++c) {
            const TColor cell = table.cellColor(r, c), text = CellTextColor(settings, cell);
            const double ratio = ContrastRatio(cell, text);
            if (!found || ratio < lowest.ratio) {
                lowest = {ratio, r, c, cell, text};
                found = true;
            }
        }
    }
    return lowest;
}

std::string ContrastRatioText(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::floor(ratio * 100) / 100);
    return text;
}
