#include "outputbox.h"

#include "ansiqt.h"
#include "longtext.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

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
}

void OutputBox::lineTextChanged() {
    // Written past this class: the line edit holds the whole text now.
    if (m_shown.keeping()) {
        m_shown.drop();
        m_wholeSelected = false;
    }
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
        // The shown part highlighted, its start in view: the selection reaches on past it.
        const int shown = int(QLineEdit::text().size());
        const QSignalBlocker quiet(this);
        setSelection(shown, -shown);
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
    // Entered by Tab, the box selects all: a text too long to edit the way SelectAll does.
    holdWholeText();
    TEdit::focusInEvent(event);
}

void OutputBox::focusOutEvent(QFocusEvent *event) {
    TEdit::focusOutEvent(event);
    // Qt drops the selection when the focus goes elsewhere; the whole's goes with it.
    if (!hasSelectedText())
        m_wholeSelected = false;
}

// Wherever the user can reach past the shown part, the line edit gets the whole text first.
void OutputBox::mousePressEvent(QMouseEvent *event) {
    if (!holdWholeText()) {
        // The caret cannot go where the box holds no text; the right button's menu can open.
        if (event->button() != Qt::RightButton)
            QApplication::beep();
        return;
    }
    TEdit::mousePressEvent(event);
}

// Qt's release would paste the selection on a middle click, and a move would select in the
// part shown: neither reaches a text too long to edit.
void OutputBox::mouseMoveEvent(QMouseEvent *event) {
    if (m_shown.keeping() && tooLongToEdit())
        return;
    TEdit::mouseMoveEvent(event);
}

void OutputBox::mouseReleaseEvent(QMouseEvent *event) {
    if (m_shown.keeping() && tooLongToEdit())
        return;
    TEdit::mouseReleaseEvent(event);
}

void OutputBox::mouseDoubleClickEvent(QMouseEvent *event) {
    if (!holdWholeText())
        return;
    TEdit::mouseDoubleClickEvent(event);
}

void OutputBox::keyPressEvent(QKeyEvent *event) {
    if (!holdWholeText()) {
        keyPressInLongText(event);
        return;
    }
    TEdit::keyPressEvent(event);
}

void OutputBox::keyPressInLongText(QKeyEvent *event) {
    // Only what reads the text: select all, copy, the menu. The menu key's own menu event
    // follows from the platform; Escape and Return belong to the window.
    if (event == QKeySequence::SelectAll)
        SelectAll();
    else if (event == QKeySequence::Copy)
        CopyToClipboard();
    else if (isContextMenuKey(event))
        openContextMenuFromKeyboard();
    else if (event->key() == Qt::Key_Menu || event->key() == Qt::Key_Escape ||
             event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->ignore();
    else if (event->key() < Qt::Key_Shift || event->key() > Qt::Key_ScrollLock)
        QApplication::beep(); // not for a modifier on its own
}

void OutputBox::inputMethodEvent(QInputMethodEvent *event) {
    if (!holdWholeText())
        return;
    TEdit::inputMethodEvent(event);
}

void OutputBox::contextMenuEvent(QContextMenuEvent *event) {
    if (holdWholeText()) {
        TEdit::contextMenuEvent(event);
        return;
    }
    // A text too long to edit: the entries that only read it stay, the ones that would edit
    // it are shown disabled; the owner's entries (the output's choices) come after.
    const ContextMenu entries = buildContextMenu();
    for (QAction *action : entries.menu->actions()) {
        if (action != entries.copy && action != entries.selectAll)
            action->setEnabled(false);
    }
    if (entries.copy != nullptr)
        entries.copy->setEnabled(hasSelectedText());
    if (entries.selectAll != nullptr)
        entries.selectAll->setEnabled(!m_wholeSelected);
    showContextMenu(*entries.menu, event->globalPos());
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
