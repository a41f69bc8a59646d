#include "tcombobox.h"

#include "ansiqt.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWheelEvent>

TComboBox::TComboBox(QWidget *parent)
    : QComboBox(parent) {
    setEditable(true);
    // Qt would add typed text to the list on Enter and complete "ﾋ" to "ﾋﾟｸｾﾙ".
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setMaxLength(kTypedLengthLimit);
    // Fusion leaves the edit field of the window's 55-pixel boxes 28 pixels for text after
    // the field's two-pixel margins, two short of ﾋﾟｸｾﾙ, whose first letter it then cuts.
    // One pixel each side is margin enough beside the box's own frame and arrow.
    lineEdit()->setTextMargins(-1, 0, -1, 0);
    // Qt's default lets a wheel turned over the box take the focus from wherever it is,
    // which corrects the number box being left and switches the unit unasked.
    setFocusPolicy(Qt::StrongFocus);

    // A pick of the item already shown changes no text, so only `activated`
    // reports every pick; typing reports through the edit field alone.
    connect(this, &QComboBox::activated, this, [this] { emit OnChange(this); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit OnChange(this); });
}

AnsiString TComboBox::Text() const {
    return ToAnsiString(currentText());
}

void TComboBox::SetText(const AnsiString &text) {
    const QString unicode = ToQString(text);
    if (unicode == currentText())
        return;
    setEditText(unicode);
    emit OnChange(this);
}

void TComboBox::wheelEvent(QWheelEvent *event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    // Qt steps to the next item and reports it as `activated`, so as a pick.
    QComboBox::wheelEvent(event);
}

void TComboBox::focusOutEvent(QFocusEvent *event) {
    // Qt hands the event to the edit field, which drops its selection.
    const QScopedValueRollback leaving(m_leaving, true);
    QComboBox::focusOutEvent(event);
}
