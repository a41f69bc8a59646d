#pragma once

#include "tablegenerator.h"

#include <QByteArray>
#include <QImage>

// The colour grid as a raster image, one square of cellSize pixels per cell (clamped to
// 1..100), each exactly its cell's colour. Qt Gui without an application object: the
// command line draws it with no display.
QImage GridImage(const GeneratedTable &table, int cellSize);

// The image as PNG bytes, through Qt's image writer; empty if writing failed.
QByteArray GridPng(const GeneratedTable &table, int cellSize);
