#pragma once

#include <QtGlobal>

// From this many characters on, Qt's measuring and drawing of a line edit's whole text at
// every write and paint costs enough to take the shortcuts: the output box holds only the
// part that shows, and a focused box blinks its caret from images.
inline constexpr qsizetype kLongTextLength = 4096;

// Up to this many characters Qt lays a line edit's text out quickly enough to do it at a
// user's request (a select-all), and the output box shows this much of a text too long to
// edit.
inline constexpr qsizetype kCheapLayoutLength = qsizetype(1) << 16;
