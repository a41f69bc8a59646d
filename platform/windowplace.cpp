#include "windowplace.h"

namespace {

// One axis: the start of a span of `length` at `start`, moved into [low, low + room).
int placeOnAxis(int start, int length, int low, int room) {
    if (start + length > low + room)
        start = low + room - length;
    // Checked last, so that a span longer than the room keeps its start in view.
    if (start < low)
        start = low;
    return start;
}

} // namespace

QPoint WindowPlace(const QRect &wanted, const QRect &available) {
    if (available.isEmpty())
        return wanted.topLeft();
    return {placeOnAxis(wanted.x(), wanted.width(), available.x(), available.width()),
            placeOnAxis(wanted.y(), wanted.height(), available.y(), available.height())};
}
