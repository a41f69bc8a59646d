#pragma once

// Qt's raster drawing has pixel formats for screens of 15 bits per pixel and more. On a
// shallower X11 screen (8-bit colour maps) every paint fails and the window stays black,
// while Qt repeats a warning at each attempt.
constexpr int kMinimumDisplayDepth = 15;

// Whether the application's screen can be drawn on; otherwise says so in one line on
// standard error. Call once the application object exists.
bool DisplayDepthSupported();
