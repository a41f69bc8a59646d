#pragma once

#include <QAccessibleWidget>

class TEdit;
class TSpinEdit;

// What a screen reader sees of a spin edit's box, which holds the focus for the whole
// control: a spin button named after the control, with its number as the value between
// MinValue and MaxValue, and the box's text to read and move through. Qt's own line-edit
// interface would announce a plain text field with no range.
class SpinEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleValueInterface {
public:
    explicit SpinEditAccessible(TEdit *editor);

    // Whether `object` is the box of a TSpinEdit.
    static bool IsSpinEditBox(const QObject *object);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // The text.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // The number.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TEdit *editor() const;
    TSpinEdit *spinEdit() const;
};
