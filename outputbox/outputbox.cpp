#include "outputbox.h"

#include "ansiqt.h"
#include "longtext.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>

#include <algorithm>
#include <utility>

namespace {

// Select-all and copy of a kept part up to kCheapLayoutLength puts the whole into the line
// edit, which then shows the end of the text as after any select-all; longer texts are
// copied without laying them out, and the box goes on showing their start.

// What the box shows of a text too long to edit: its start, far wider than any box.
constexpr qsizetype kLongTextPart = kCheapLayoutLength;

// The buffer handed back: its capacity, none of its content.
AnsiString emptied(AnsiString text) {
    text.clear();
    return text;
}

} // namespace

OutputBox::OutputBox(QWidget *parent)
    : TEdit(parent) {}

AnsiString OutputBox::Text() const {
    // Kept bytes read back as themselves, so they are the text's CP932 form.
    return m_shown.keepingBytes() ? m_shown.bytes() : TEdit::Text();
}

QString OutputBox::wholeText() const {
    return m_shown.keeping() ? m_shown.whole() : QLineEdit::text();
}

void OutputBox::replaceText(const QString &text) {
    if (text.size() > kEditableLength) {
        holdPart(text, kLongTextPart);
        return;
    }
    m_shown.drop();
    m_wholeSelected = false;
    TEdit::replaceText(text);
    fitFocusToLength();
}

void OutputBox::lineTextChanged() {
    // Written past this class: the line edit holds the whole text now.
    if (m_shown.keeping()) {
        m_shown.drop();
        m_wholeSelected = false;
    }
    fitFocusToLength();
}

AnsiString OutputBox::writeTextShowingStart(AnsiString text) {
    // Bytes kept read back exactly: other bytes are another text, the same ones the same.
    if (m_shown.keepingBytes() && text == m_shown.bytes())
        return emptied(std::move(text)); // not even the view moves
    // A screen reader reads the line edit's own text: it must be the whole.
    const bool cut = !hasFocus() && echoMode() == Normal && inputMask().isEmpty() &&
                     layoutDirection() == Qt::LeftToRight && !QAccessible::isActive();
    const qsizetype characters = m_shown.exactLength(text, font());
    qsizetype shown = -1;
    if (characters >= 0) {
        // A text too long to edit shows its start whatever it holds, so only that must be
        // plain for a shorter part to look the same.
        const qsizetype reach = characters > kEditableLength ? kLongTextPart : characters;
        shown = cut ? m_shown.length(text, reach, font(), width()) : reach;
        if (shown < characters) {
            // The box holds UTF-16 now: only a text as long can be the same.
            if (!m_shown.keepingBytes() && characters == wholeLength() &&
                ToQString(text) == wholeText())
                return emptied(std::move(text));
            return emptied(holdPart(std::move(text), characters, shown));
        }
    }
    QString whole = ToQString(text);
    // Kept bytes and exact ones are different texts when they are different bytes.
    if (!(characters >= 0 && m_shown.keepingBytes()) && whole == wholeText())
        return emptied(std::move(text)); // not even the view moves
    if (shown < 0)
        shown = cut ? m_shown.length(whole, font(), width()) : whole.size();
    if (shown == whole.size() && whole.size() <= kEditableLength) {
        replaceText(whole);
        showStart();
        return emptied(std::move(text));
    }
    holdPart(std::move(whole), std::min(shown, kLongTextPart));
    return emptied(std::move(text));
}

void OutputBox::holdPart(QString whole, qsizetype length) {
    if (length > 0 && length < whole.size() && whole.at(length - 1).isHighSurrogate())
        --length; // never half a character
    showPartOnly(whole.first(length));
    m_shown.keep(std::move(whole), width());
    announceKeptText();
}

AnsiString OutputBox::holdPart(AnsiString whole, qsizetype characters, qsizetype length) {
    showPartOnly(ToQString(whole, length)); // CP932 has no surrogate pairs to split
    AnsiString before = m_shown.keep(std::move(whole), characters, width());
    announceKeptText();
    return before;
}

void OutputBox::showPartOnly(const QString &part) {
    m_wholeSelected = false;
    forgetUndo();
    // The line edit's own signals would announce the part; the whole is announced apart.
    writeQuietly(part);
    setCursorPosition(0);
}

void OutputBox::announceKeptText() {
    // OnChange alone: textChanged would carry the whole text in UTF-16, which kept bytes are
    // made into only when someone reads them.
    emit OnChange(this);
    fitFocusToLength();
}

void OutputBox::fitFocusToLength() {
    // A text the user cannot edit keeps the box out of the focus chain; a click beeps.
    if (tooLongToEdit()) {
        if (m_focusRefused)
            return;
        m_focusRefused = true;
        m_focusPolicy = focusPolicy();
        if (hasFocus())
            focusNextChild();
        setFocusPolicy(Qt::NoFocus);
    } else if (m_focusRefused) {
        m_focusRefused = false;
        setFocusPolicy(m_focusPolicy);
    }
}

bool OutputBox::holdWholeText() {
    if (!m_shown.keeping())
        return true;
    if (tooLongToEdit())
        return false;
    const Caret caret = savedCaret();
    const bool all = std::exchange(m_wholeSelected, false);
    // Nothing changes for anyone watching: the text, cursor and selection stay as they were.
    writeQuietly(m_shown.release());
    if (all) {
        const QSignalBlocker quiet(this);
        selectAll();
    } else {
        restoreCaret(caret);
    }
    return true;
}

void OutputBox::SelectAll() {
    if (m_shown.keeping() && m_shown.characters() > kCheapLayoutLength) {
        m_wholeSelected = true;
        return;
    }
    holdWholeText();
    selectAll();
}

qsizetype OutputBox::CopyToClipboard() {
    const bool whole = m_shown.keeping() && m_wholeSelected;
    // Kept bytes go straight to UTF-8: their UTF-16 form would cost twice the text again.
    const qsizetype bytes = whole && m_shown.keepingBytes() ? putOnClipboard(m_shown.bytes())
                            : whole                         ? putOnClipboard(m_shown.whole())
                                                            : putOnClipboard(selectedText());
    if (!hasFocus()) {
        m_wholeSelected = false;
        deselect();
    }
    return bytes;
}

void OutputBox::focusInEvent(QFocusEvent *event) {
    holdWholeText();
    TEdit::focusInEvent(event);
}

// Wherever the user can reach past the shown part, the line edit gets the whole text first.
void OutputBox::mousePressEvent(QMouseEvent *event) {
    if (!holdWholeText()) {
        QApplication::beep();
        return;
    }
    TEdit::mousePressEvent(event);
}

void OutputBox::mouseDoubleClickEvent(QMouseEvent *event) {
    if (!holdWholeText())
        return;
    TEdit::mouseDoubleClickEvent(event);
}

void OutputBox::keyPressEvent(QKeyEvent *event) {
    if (!holdWholeText()) {
        QApplication::beep();
        return;
    }
    TEdit::keyPressEvent(event);
}

void OutputBox::inputMethodEvent(QInputMethodEvent *event) {
    if (!holdWholeText())
        return;
    TEdit::inputMethodEvent(event);
}

void OutputBox::contextMenuEvent(QContextMenuEvent *event) {
    if (!holdWholeText()) {
        QApplication::beep();
        return;
    }
    TEdit::contextMenuEvent(event);
}

void OutputBox::dragEnterEvent(QDragEnterEvent *event) {
    if (!holdWholeText()) {
        event->ignore();
        return;
    }
    TEdit::dragEnterEvent(event);
}

void OutputBox::resizeEvent(QResizeEvent *event) {
    // The part was measured against the width it was written at.
    if (!m_shown.covers(width()))
        holdWholeText();
    TEdit::resizeEvent(event);
}

void OutputBox::changeEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        holdWholeText(); // what the part was checked against no longer holds
        break;
    default:
        break;
    }
    TEdit::changeEvent(event);
}
