/*
 * Frames, in a painted preview, each shown cell whose text falls below the readable contrast,
 * drawing four one-pixel strips inside its square in the black or white that stands out from the
 * cell. Only cells that fit across the preview are checked.
 */
#include "contrastoutline.h"

#include "contrastcheck.h"
#include "previewpainter.h"
#include "tcanvas.h"
#include "textcolor.h"

#include <algorithm>

void OutlineLowContrast(TCanvas &canvas, const TableSettings &settings,
                        const GeneratedTable &table) {
    if (!HasVisibleText(settings.cellText))
        return; // no text, no contrast to fail
    constexpr int cellsAcross = kPreviewSize / kPreviewCellSize;
    // A table larger than the preview is checked only in the top-left corner it shows.
    const int shownRows = std::min(table.rows, cellsAcross);
    const int shownCols = std::min(table.cols, cellsAcross);
    for (int row = 1; row <= shownRows; ++row) {
        for (int col = 1; col <= shownCols; ++col) {
            const TColor cell = table.cellColor(row - 1, col - 1);
            if (ContrastRatio(cell, CellTextColor(settings, cell)) >= kReadableContrast)
                continue;
            const CellSquare s = PreviewSquare(row, col);
            canvas.SetBrushColor(AutoTextColor(cell));
            canvas.FillRect(s.left, s.top, s.right, s.top + 1);
            canvas.FillRect(s.left, s.bottom - 1, s.right, s.bottom);
            canvas.FillRect(s.left, s.top, s.left + 1, s.bottom);
            canvas.FillRect(s.right - 1, s.top, s.right, s.bottom);
        }
    }
}
