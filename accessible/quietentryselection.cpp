#include "quietentryselection.h"

#include "tedit.h"

#include <QAccessible>

namespace {

QAccessible::UpdateHandler nextHandler = nullptr;
bool installed = false;

void passOn(QAccessibleEvent *event) {
    if (nextHandler != nullptr) {
        nextHandler(event);
        return;
    }
    // Qt hands an event to the platform's bridge only while no handler is installed:
    // step aside for this one event, and put back whatever handler is there now.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

void filterEvent(QAccessibleEvent *event) {
    if (!IsEntrySelection(event))
        passOn(event);
}

} // namespace

bool IsEntrySelection(const QAccessibleEvent *event) {
    if (event->type() != QAccessible::TextSelectionChanged)
        return false;
    const auto *edit = qobject_cast<const TEdit *>(event->object());
    return edit != nullptr && edit->selectingOnEntry();
}

void InstallQuietEntrySelection() {
    if (installed)
        return;
    installed = true;
    nextHandler = QAccessible::installUpdateHandler(filterEvent);
}
