#include "previewpainter.h"

#include "tcanvas.h"

#include <algorithm>

CellSquare PreviewSquare(int row, int col) {
    return {PreviewCellSize * (col - 1), PreviewCellSize * (row - 1), PreviewCellSize * col,
            PreviewCellSize * row};
}

bool PreviewSquareVisible(int row, int col) {
    constexpr int cellsAcross = PreviewSize / PreviewCellSize;
    return row >= 1 && col >= 1 && row <= cellsAcross && col <= cellsAcross;
}

void PaintPreview(TCanvas &canvas, const GeneratedTable &table) {
    canvas.SetBrushColor(clBtnFace);
    canvas.FillRect(0, 0, PreviewSize, PreviewSize);
    constexpr int cellsAcross = PreviewSize / PreviewCellSize;
    const int shownRows = std::min(table.rows, cellsAcross);
    const int shownCols = std::min(table.cols, cellsAcross);
    for (int row = 1; row <= shownRows; ++row) {
        for (int col = 1; col <= shownCols; ++col) {
            const CellSquare square = PreviewSquare(row, col);
            canvas.SetBrushColor(table.cellColor(row - 1, col - 1));
            canvas.FillRect(square.left, square.top, square.right, square.bottom);
        }
    }
}
