#pragma once

#include "tablegenerator.h"

class TCanvas;

// Marks, over a painted preview, the cells whose text would be hard to read: a one-pixel frame
// inside each square whose text contrast is below kReadableContrast, in black or white,
// whichever stands out from the cell. Off by default, so the preview stays the original
// picture unless the user asks.
void OutlineLowContrast(TCanvas &canvas, const TableSettings &settings,
                        const GeneratedTable &table);
