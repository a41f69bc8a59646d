#include "spokennoticeaccessible.h"

#include "spokennotice.h"

#include <QCoreApplication>

SpokenNoticeAccessible::SpokenNoticeAccessible(SpokenNotice *notice)
    : QAccessibleObject(notice) {}

QAccessibleInterface *SpokenNoticeAccessible::parent() const {
    // Straight under the application: a reader then says the message alone, not the
    // window around it first, as it would for a notice inside the window.
    return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
}

QString SpokenNoticeAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return {};
    return static_cast<const SpokenNotice *>(object())->message();
}

QAccessible::State SpokenNoticeAccessible::state() const {
    // A reader drops events from an object without states; this one is there while told.
    QAccessible::State state;
    state.readOnly = true;
    return state;
}
