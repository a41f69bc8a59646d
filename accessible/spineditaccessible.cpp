/*
 * Exposes a TSpinEdit's inner TEdit as a spin box that also serves the text and value interfaces,
 * chosen in interface_cast. Text queries read and move the edit's own text, selection and caret.
 * Value queries go to the parent TSpinEdit for its Value, range and Increment. The parent is
 * reached by a static cast, so the interface is made only for a box that IsSpinEditBox matched.
 */
#include "spineditaccessible.h"

#include "tedit.h"
#include "tspinedit.h"

#include <QFontMetrics>

#include <algorithm>

SpinEditAccessible::SpinEditAccessible(TEdit *editor)
    : QAccessibleWidget(editor, QAccessible::SpinBox) {}

bool SpinEditAccessible::IsSpinEditBox(const QObject *object) {
    // The spin edit's only box; asked for while the spin edit is still building it too.
    return qobject_cast<const TEdit *>(object) != nullptr && object->parent() != nullptr &&
           qobject_cast<const TSpinEdit *>(object->parent()) != nullptr;
}

TEdit *SpinEditAccessible::editor() const {
    return static_cast<TEdit *>(widget());
}

TSpinEdit *SpinEditAccessible::spinEdit() const {
    return static_cast<TSpinEdit *>(widget()->parentWidget());
}

void *SpinEditAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString SpinEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return editor()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State SpinEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Editable and readOnly are both derived from the one read-only flag, so they always disagree.
    state.editable = !editor()->isReadOnly();
    state.readOnly = editor()->isReadOnly();
    state.selectableText = true;
    return state;
}

// Only selection index 0 exists; any other index, or no selected text, reports the empty range 0
// to 0.
void SpinEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !editor()->hasSelectedText())
        return;
    *startOffset = editor()->selectionStart();
    *endOffset = editor()->selectionEnd();
}

int SpinEditAccessible::selectionCount() const {
    return editor()->hasSelectedText() ? 1 : 0;
}

void SpinEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void SpinEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        editor()->deselect();
}

void SpinEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    // The line edit takes a start and a length, so the end offset becomes a length: offsets 1 and
    // 3 select 2 characters from position 1.
    editor()->setSelection(startOffset, endOffset - startOffset);
}

int SpinEditAccessible::cursorPosition() const {
    return editor()->cursorPosition();
}

void SpinEditAccessible::setCursorPosition(int position) {
    editor()->setCursorPosition(position);
}

QString SpinEditAccessible::text(int startOffset, int endOffset) const {
    const QString whole = editor()->text();
    // Offsets are clamped into the text and the end never falls before the start: for "120", (-1,
    // 9) gives "120" and (2, 1) gives "".
    startOffset = std::clamp(startOffset, 0, int(whole.size()));
    endOffset = std::clamp(endOffset, startOffset, int(whole.size()));
    return whole.mid(startOffset, endOffset - startOffset);
}

int SpinEditAccessible::characterCount() const {
    return int(editor()->text().size());
}

QRect SpinEditAccessible::characterRect(int offset) const {
    // A spin edit's number is short and never scrolled: it starts at the text area's left.
    const QString whole = editor()->text();
    // An offset outside the text, including one equal to its length, yields an empty rectangle.
    if (offset < 0 || offset >= whole.size())
        return {};
    const QFontMetrics metrics(editor()->font());
    const QRect area = editor()->contentsRect().marginsRemoved(editor()->textMargins());
    // Qt's line edit leaves two pixels between the frame and the text.
    const int left = area.left() + 2 + metrics.horizontalAdvance(whole.left(offset));
    const QRect local(left, area.top() + (area.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(whole.mid(offset, 1)), metrics.height());
    return QRect(editor()->mapToGlobal(local.topLeft()), local.size());
}

int SpinEditAccessible::offsetAtPoint(const QPoint &point) const {
    return editor()->cursorPositionAt(editor()->mapFromGlobal(point));
}

// Only the start index is used: the caret is moved there.
void SpinEditAccessible::scrollToSubstring(int startIndex, int) {
    editor()->setCursorPosition(startIndex);
}

QString SpinEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const {
    *startOffset = *endOffset = offset;
    return {};
}

QVariant SpinEditAccessible::currentValue() const {
    return spinEdit()->Value();
}

void SpinEditAccessible::setCurrentValue(const QVariant &value) {
    bool number = false;
    const int wanted = value.toInt(&number);
    // A value that is not a number is ignored, and a number outside the range is clamped: with 0
    // to 100, 250 sets 100.
    if (number)
        spinEdit()->setValue(std::clamp(wanted, spinEdit()->MinValue(), spinEdit()->MaxValue()));
}

QVariant SpinEditAccessible::maximumValue() const {
    return spinEdit()->MaxValue();
}

QVariant SpinEditAccessible::minimumValue() const {
    return spinEdit()->MinValue();
}

QVariant SpinEditAccessible::minimumStepSize() const {
    return spinEdit()->Increment();
}
