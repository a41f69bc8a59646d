/*
 * Paints the preview: clears the whole box to the button face, then fills one square per cell that
 * fits, using the table's colours.
 */
#include "previewpainter.h"

#include "tcanvas.h"

#include <algorithm>

CellSquare PreviewSquare(int row, int col) {
    // Row 2, column 3 gives left 10, top 5, right 15, bottom 10.
    return {kPreviewCellSize * (col - 1), kPreviewCellSize * (row - 1), kPreviewCellSize * col,
            kPreviewCellSize * row};
}

void PaintPreview(TCanvas &canvas, const GeneratedTable &table) {
    canvas.SetBrushColor(clBtnFace);
    canvas.FillRect(0, 0, kPreviewSize, kPreviewSize);
    // 150 / 5 = 30 cells fit each way, so a 40-row table shows rows 1 to 30.
    constexpr int cellsAcross = kPreviewSize / kPreviewCellSize;
    const int shownRows = std::min(table.rows, cellsAcross);
    const int shownCols = std::min(table.cols, cellsAcross);
    for (int row = 1; row <= shownRows; ++row) {
        for (int col = 1; col <= shownCols; ++col) {
            const CellSquare square = PreviewSquare(row, col);
            // The loops count from 1, but cellColor takes indices from 0.
            canvas.SetBrushColor(table.cellColor(row - 1, col - 1));
            canvas.FillRect(square.left, square.top, square.right, square.bottom);
        }
    }
}
