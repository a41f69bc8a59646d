#pragma once

#include "ansistring.h"
#include "tablegenerator.h"

// The colour grid as an image: one square of cellSize pixels per cell, each one flat colour,
// no border and no text.

inline constexpr int kMinCellSize = 1;
inline constexpr int kMaxCellSize = 100;
inline constexpr int kDefaultCellSize = 20;

// An SVG document (ASCII, LF line ends) whose squares sit on whole pixels with edges drawn
// crisp, so a renderer fills each pixel with exactly its cell's colour. cellSize is clamped
// to kMinCellSize..kMaxCellSize.
AnsiString GridSvg(const GeneratedTable &table, int cellSize);
