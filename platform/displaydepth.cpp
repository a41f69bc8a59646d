/*
 * Compares the primary screen's colour depth with the minimum and, when it is shallower, prints
 * one line on standard error and returns false.
 */
#include "displaydepth.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

bool DisplayDepthSupported() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen there is no depth to check, so drawing is assumed possible.
    if (screen == nullptr || screen->depth() >= kMinimumDisplayDepth)
        return true;
    std::fprintf(stderr,
                 "Marovel cannot start: the display's colour depth (%d bits per pixel) is not "
                 "supported; it needs %d or more.\n",
                 screen->depth(), kMinimumDisplayDepth);
    return false;
}
