#include "quietselection.h"

#include "tcombobox.h"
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
    if (!IsUnaskedSelection(event))
        passOn(event);
}

} // namespace

bool IsUnaskedSelection(const QAccessibleEvent *event) {
    if (event->object() == nullptr)
        return false;
    const auto *edit = qobject_cast<const TEdit *>(event->object());
    // The caret a number write moves: Orca would compare the selection it kept from before
    // the write with none and say "Text unselected." before the number.
    // The caret the Copy button's select-all moves to the end: no news either.
    if (event->type() == QAccessible::TextCaretMoved)
        return edit != nullptr && (edit->writingValue() || edit->copyingAll());
    if (event->type() != QAccessible::TextSelectionChanged)
        return false;
    if (edit != nullptr)
        return edit->changingSelectionUnasked();
    // A drop-down's edit field is Qt's own line edit, told of the focus by the drop-down.
    const auto *combo = qobject_cast<const TComboBox *>(event->object()->parent());
    return combo != nullptr && combo->lineEdit() == event->object() && combo->leaving();
}

void InstallQuietSelection() {
    if (installed)
        return;
    installed = true;
    nextHandler = QAccessible::installUpdateHandler(filterEvent);
}
