#pragma once

#include <QPoint>
#include <QRect>

// Where a top-level window of frame `wanted` goes on a screen whose free area (without
// panels and docks) is `available`, both in the same coordinates. The wanted place is kept
// when the frame fits there; otherwise the frame is moved just far enough to lie inside,
// and where it is larger than the area, its top and left edges are the ones kept in view,
// as they hold the title bar and the first controls.
QPoint WindowPlace(const QRect &wanted, const QRect &available);
