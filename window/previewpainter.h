#pragma once

#include "tablegenerator.h"

class TCanvas;

// The preview shows each cell as a 5 x 5 square, row by row from the top left corner of a
// 150 x 150 box; what does not fit is left out.
inline constexpr int kPreviewCellSize = 5;
inline constexpr int kPreviewSize = 150;

// The square of the cell in row `row`, column `col` (both from 1); right and bottom are
// exclusive.
struct CellSquare {
    int left, top, right, bottom;
};
CellSquare PreviewSquare(int row, int col);

// Clears the box to the button face and paints every cell of `table` that fits (rows and
// columns 1 to 30); nothing outside the box.
void PaintPreview(TCanvas &canvas, const GeneratedTable &table);
