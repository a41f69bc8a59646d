#pragma once

#include "syscolors.h"

#include <QColor>
#include <QImage>

// Palette colours may be stored in another colour model; compare them as plain RGB.
inline QColor resolved(TColor color) {
    return QColor(ResolveColor(color).rgb());
}

inline QColor pixel(const QImage &image, int x, int y) {
    return QColor(image.pixel(x, y));
}
