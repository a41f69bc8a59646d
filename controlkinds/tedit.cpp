#include "tedit.h"

#include "ansiqt.h"
#include "sharedtextmimedata.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace {

// How many characters two texts share at their start, and at their end.
qsizetype commonHead(QStringView a, QStringView b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

qsizetype commonTail(QStringView a, QStringView b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// Select-all and copy of a kept part up to this length puts the whole into the line edit,
// which then shows the end of the text as after any select-all; longer texts are copied
// without laying them out, and the box goes on showing their start.
constexpr qsizetype CheapLayoutLength = qsizetype(1) << 16;

// What the box shows of a text too long to edit: its start, far wider than any box.
constexpr qsizetype LongTextPart = qsizetype(1) << 16;

qsizetype utf8Length(const QString &text) {
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes += u < 0x80 ? 1 : u < 0x800 || c.isSurrogate() ? 2 : 3; // a pair makes 4
    }
    return bytes;
}

void putOnClipboard(QByteArray utf8) {
    // The clipboard owns the data it is given, and frees it when it is replaced.
    QGuiApplication::clipboard()->setMimeData(new SharedTextMimeData(std::move(utf8)));
}

// Copies text as UTF-8, or beeps when other programs could not take that much. Returns the
// bytes the clipboard took (0: nothing was copied).
qsizetype copyText(const QString &text) {
    if (text.isEmpty())
        return 0;
    // Three bytes per character is the most UTF-8 needs for text in one code unit.
    if (text.size() * 3 > TEdit::ClipboardBytes && utf8Length(text) > TEdit::ClipboardBytes) {
        QApplication::beep();
        return 0;
    }
    QByteArray utf8 = text.toUtf8();
    const qsizetype bytes = utf8.size();
    putOnClipboard(std::move(utf8));
    return bytes;
}

qsizetype copyText(std::string_view cp932) {
    if (cp932.empty())
        return 0;
    const size_t length = Utf8LengthFromAnsi(cp932);
    if (length > size_t(TEdit::ClipboardBytes)) {
        QApplication::beep();
        return 0;
    }
    QByteArray utf8(qsizetype(length), Qt::Uninitialized);
    AskForHugePages(utf8.data(), length);
    Utf8FromAnsi(cp932, utf8.data());
    putOnClipboard(std::move(utf8));
    return qsizetype(length);
}

} // namespace

// Qt's own length limit also cuts what the program writes, so the box keeps
// Qt's limit out of reach and checks the user's edits here instead. Qt runs the
// validator after every change; it only needs to step in when a user edit made
// the text longer than both the limit and the text before it.
class TEdit::UserLimitValidator : public QValidator {
public:
    explicit UserLimitValidator(TEdit *edit)
        : QValidator(edit)
        , m_edit(edit) {}

    State validate(QString &input, int &pos) const override {
        const qsizetype limit = m_edit->m_maxLength;
        const QString &before = m_edit->m_lastText;
        // Qt clears its undo history when the program writes, and records every user
        // edit before it asks here, so an edit without history is a program write.
        if (m_edit->m_programWrite || !m_edit->QLineEdit::isUndoAvailable())
            return Acceptable;
        // Checked before Qt lays the text out, which it cannot do for longer texts.
        if (input.size() > EditableLength && input.size() > before.size()) {
            QApplication::beep();
            return Invalid; // Qt puts the text back as it was
        }
        if (limit == 0 || input.size() <= limit || input.size() <= before.size())
            return Acceptable;

        // Typing, pasting and dropping leave the cursor right after what they
        // inserted; the rest of the text is what stood before and after it.
        const qsizetype cursor = qBound(qsizetype(0), qsizetype(pos), input.size());
        qsizetype tail = input.size() - cursor;
        if (tail > before.size() || QStringView(input).last(tail) != QStringView(before).last(tail))
            tail = commonTail(input, before);
        const qsizetype insertEnd = input.size() - tail;
        const qsizetype head = commonHead(QStringView(input).first(insertEnd),
                                          QStringView(before).first(before.size() - tail));

        qsizetype room = limit - head - tail;
        if (room > 0 && input.at(head + room - 1).isHighSurrogate())
            --room; // never keep half a character
        if (room <= 0)
            return Invalid; // Qt puts the text back as it was
        input = input.first(head + room) + input.sliced(insertEnd);
        pos = int(head + room);
        return Acceptable;
    }

private:
    TEdit *m_edit;
};

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent) {
    QLineEdit::setMaxLength(std::numeric_limits<int>::max());
    setValidator(new UserLimitValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_blinkCache.invalidate();
        if (!m_programWrite)
            rememberEdit(m_lastText, text);
        m_lastText = text;
        emit OnChange(this);
    });
}

AnsiString TEdit::Text() const {
    // Kept bytes read back as themselves, so they are the text's CP932 form.
    return m_shown.keepingBytes() ? m_shown.bytes() : ToAnsiString(text());
}

QString TEdit::text() const {
    return m_shown.keeping() ? m_shown.whole() : QLineEdit::text();
}

void TEdit::SetText(const AnsiString &text) {
    setText(ToQString(text));
}

void TEdit::setText(const QString &text) {
    // Qt's setText would reset the cursor, selection and undo even for the same text.
    if (text != TEdit::text())
        replaceText(text);
}

void TEdit::replaceText(const QString &text) {
    if (text.size() > EditableLength) {
        holdPart(text, LongTextPart);
        return;
    }
    m_shown.drop();
    m_wholeSelected = false;
    m_canUndo = m_undone = false;
    m_typedUpTo = -1;
    writeAsProgram(text);
    fitFocusToLength();
}

AnsiString TEdit::writeTextShowingStart(AnsiString text) {
    // Bytes kept read back exactly: other bytes are another text, the same ones the same.
    if (m_shown.keepingBytes() && text == m_shown.bytes())
        return text; // not even the view moves
    // A screen reader reads the line edit's own text: it must be the whole.
    const bool cut = !hasFocus() && echoMode() == Normal && inputMask().isEmpty() &&
                     layoutDirection() == Qt::LeftToRight && !QAccessible::isActive();
    const qsizetype characters = m_shown.exactLength(text, font());
    qsizetype shown = -1;
    if (characters >= 0) {
        // A text too long to edit shows its start whatever it holds, so only that must be
        // plain for a shorter part to look the same.
        const qsizetype reach = characters > EditableLength ? LongTextPart : characters;
        shown = cut ? m_shown.length(text, reach, font(), width()) : reach;
        if (shown < characters) {
            // The box holds UTF-16 now: only a text as long can be the same.
            if (!m_shown.keepingBytes() && characters == wholeLength() &&
                ToQString(text) == TEdit::text())
                return text;
            return holdPart(std::move(text), characters, shown);
        }
    }
    QString whole = ToQString(text);
    // Kept bytes and exact ones are different texts when they are different bytes.
    if (!(characters >= 0 && m_shown.keepingBytes()) && whole == TEdit::text())
        return text; // not even the view moves
    if (shown < 0)
        shown = cut ? m_shown.length(whole, font(), width()) : whole.size();
    if (shown == whole.size() && whole.size() <= EditableLength) {
        replaceText(whole);
        showStart();
        return text;
    }
    holdPart(std::move(whole), std::min(shown, LongTextPart));
    return text;
}

void TEdit::holdPart(QString whole, qsizetype length) {
    if (length > 0 && length < whole.size() && whole.at(length - 1).isHighSurrogate())
        --length; // never half a character
    showPartOnly(whole.first(length));
    m_shown.keep(std::move(whole), width());
    announceKeptText();
}

AnsiString TEdit::holdPart(AnsiString whole, qsizetype characters, qsizetype length) {
    showPartOnly(ToQString(whole, length)); // CP932 has no surrogate pairs to split
    AnsiString before = m_shown.keep(std::move(whole), characters, width());
    announceKeptText();
    return before;
}

void TEdit::showPartOnly(const QString &part) {
    m_wholeSelected = false;
    m_canUndo = m_undone = false;
    m_typedUpTo = -1;
    const bool wasWriting = std::exchange(m_programWrite, true);
    // The line edit's own signals would announce the part; the whole is announced apart.
    const QSignalBlocker quiet(this);
    QLineEdit::setText(part);
    setCursorPosition(0);
    m_programWrite = wasWriting;
}

void TEdit::announceKeptText() {
    // textChanged carries the whole text in UTF-16, which kept bytes are made into only when
    // someone besides the box itself listens.
    if (m_shown.keepingBytes() && receivers(SIGNAL(textChanged(QString))) <= 1) {
        m_lastText.clear(); // set again when the box gets the whole text
        emit OnChange(this);
    } else {
        const bool wasWriting = std::exchange(m_programWrite, true);
        emit textChanged(m_shown.whole());
        m_programWrite = wasWriting;
    }
    fitFocusToLength();
}

void TEdit::fitFocusToLength() {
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

TEdit::Caret TEdit::savedCaret() const {
    const int cursor = cursorPosition();
    if (!hasSelectedText())
        return {cursor, cursor};
    const int start = selectionStart();
    return {cursor, cursor == start ? start + selectionLength() : start};
}

void TEdit::restoreCaret(Caret caret) {
    if (caret.anchor != caret.cursor)
        setSelection(caret.anchor, caret.cursor - caret.anchor);
    else
        setCursorPosition(caret.cursor);
}

void TEdit::writeAsProgram(const QString &text) {
    const bool wasWriting = std::exchange(m_programWrite, true);
    QLineEdit::setText(text);
    m_programWrite = wasWriting;
    m_blinkCache.invalidate(); // also when signals are blocked
}

void TEdit::writeQuietly(const QString &text) {
    const QSignalBlocker quiet(this);
    writeAsProgram(text);
}

bool TEdit::holdWholeText() {
    if (!m_shown.keeping())
        return true;
    if (tooLongToEdit())
        return false;
    const Caret caret = savedCaret();
    const bool all = std::exchange(m_wholeSelected, false);
    // Nothing changes for anyone watching: the text, cursor and selection stay as they were.
    writeQuietly(m_shown.release());
    m_lastText = QLineEdit::text();
    if (all) {
        const QSignalBlocker quiet(this);
        selectAll();
    } else {
        restoreCaret(caret);
    }
    return true;
}

void TEdit::setMaxLength(int maxLength) {
    m_maxLength = maxLength > 0 ? maxLength : 0;
}

void TEdit::SelectAll() {
    if (m_shown.keeping() && m_shown.characters() > CheapLayoutLength) {
        m_wholeSelected = true;
        return;
    }
    holdWholeText();
    selectAll();
}

qsizetype TEdit::CopyToClipboard() {
    qsizetype bytes = 0;
    if (echoMode() == Normal) {
        const bool whole = m_shown.keeping() && m_wholeSelected;
        // Kept bytes go straight to UTF-8: their UTF-16 form would cost twice the text again.
        if (whole && m_shown.keepingBytes())
            bytes = copyText(m_shown.bytes());
        else
            bytes = copyText(whole ? m_shown.whole() : QLineEdit::selectedText());
    }
    if (!hasFocus()) {
        m_wholeSelected = false;
        deselect();
    }
    return bytes;
}

void TEdit::showStart() {
    setCursorPosition(0);
}

void TEdit::rememberEdit(const QString &before, const QString &after) {
    // Qt keeps a record per inserted or removed character; drop it after any edit of more
    // than a few (a paste over the same text changes none, but records them all), and now
    // and then after typing.
    const qsizetype head = commonHead(before, after);
    const qsizetype tail =
        std::min(commonTail(before, after), std::min(before.size(), after.size()) - head);
    const qsizetype touched = before.size() + after.size() - 2 * (head + tail);
    if (touched == 0 || touched > 64 || ++m_smallEdits >= 256) {
        m_qtHistoryToForget = true;
        m_smallEdits = 0;
    }
    m_undone = false;
    // Typing is one edit, as in Qt's own line edit and the original edit box: a run goes on
    // while each character lands right after the one before and replaces nothing. The key
    // that starts a run may type over a selection; undo then gives back the text before it.
    const int cursor = cursorPosition();
    const bool addedOne = after.size() == before.size() + 1;
    const bool typedOne = m_typingKey || addedOne;
    if (!(addedOne && m_canUndo && cursor == m_typedUpTo + 1))
        m_undoText = before;
    m_canUndo = true;
    m_typedUpTo = typedOne ? cursor : -1;
}

void TEdit::undo() {
    if (!m_canUndo || !holdWholeText())
        return;
    QString restored = std::exchange(m_undoText, QLineEdit::text());
    const qsizetype tail = std::min(commonTail(restored, m_undoText),
                                    restored.size() - commonHead(restored, m_undoText));
    const int cursor = int(restored.size() - tail);
    writeAsProgram(restored);
    setCursorPosition(cursor);
    m_undone = !m_undone;
    m_typedUpTo = -1;
}

void TEdit::redo() {
    if (m_undone)
        undo();
}

void TEdit::forgetQtHistory() {
    m_qtHistoryToForget = false;
    if (!QLineEdit::isUndoAvailable() && !QLineEdit::isRedoAvailable())
        return;
    const Caret caret = savedCaret();
    writeQuietly(QLineEdit::text()); // the same text: only the history goes
    restoreCaret(caret);
}

bool TEdit::event(QEvent *event) {
    ++m_eventDepth;
    const bool handled = QLineEdit::event(event);
    // Not while Qt is still inside the edit that filled its history.
    if (--m_eventDepth == 0 && m_qtHistoryToForget)
        forgetQtHistory();
    return handled;
}

void TEdit::focusInEvent(QFocusEvent *event) {
    holdWholeText();
    m_selectingOnEntry = true;
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        selectAll();
    m_selectingOnEntry = false;
}

// Wherever the user can reach past the shown part, the line edit gets the whole text first.
void TEdit::mousePressEvent(QMouseEvent *event) {
    if (!holdWholeText()) {
        QApplication::beep();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event) {
    if (!holdWholeText())
        return;
    QLineEdit::mouseDoubleClickEvent(event);
}

void TEdit::keyPressEvent(QKeyEvent *event) {
    if (!holdWholeText()) {
        QApplication::beep();
        return;
    }
    if (event == QKeySequence::Undo) {
        undo();
        return;
    }
    if (event == QKeySequence::Redo) {
        redo();
        return;
    }
    if (event == QKeySequence::Paste) {
        pasteClipboard();
        return;
    }
    // Qt's own copy would have the clipboard encode the text anew for every reader.
    if (event == QKeySequence::Copy) {
        CopyToClipboard();
        return;
    }
    if (event == QKeySequence::Cut) {
        cutSelection();
        return;
    }
    const QString typed = event->text();
    const QScopedValueRollback typing(
        m_typingKey, typed.size() == 1 && typed.front().isPrint() &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
    QLineEdit::keyPressEvent(event);
}

void TEdit::cutSelection() {
    if (isReadOnly() || !hasSelectedText())
        return;
    CopyToClipboard();
    del();
}

void TEdit::pasteClipboard() {
    if (isReadOnly())
        return;
    const QString clip = QGuiApplication::clipboard()->text();
    const qsizetype after = QLineEdit::text().size() - selectionLength() + clip.size();
    if (after > EditableLength)
        QApplication::beep();
    else if (!clip.isEmpty() || hasSelectedText())
        insert(clip);
}

void TEdit::inputMethodEvent(QInputMethodEvent *event) {
    if (!holdWholeText())
        return;
    QLineEdit::inputMethodEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent *event) {
    if (!holdWholeText()) {
        QApplication::beep();
        return;
    }
    // Qt's menu, with undo, redo and paste going through the box's own. Qt 6 builds an
    // editable box's menu as Undo, Redo, a separator, Cut, Copy, Paste, Delete...
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const QList<QAction *> actions = menu->actions();
    const auto reroute = [this](QAction *action, auto handler, bool enabled) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, handler);
        action->setEnabled(enabled);
    };
    // Copy and Cut go the way the keys' do, in read-only boxes too. Qt 6.4 names no action;
    // each item's text ends in its shortcut after a tab, whatever the language.
    const auto shortcut = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    for (QAction *action : actions) {
        const QString keys = action->text().section(u'\t', -1);
        if (action->text().contains(u'\t') && keys == shortcut(QKeySequence::Copy))
            reroute(action, &TEdit::CopyToClipboard, action->isEnabled());
        else if (action->text().contains(u'\t') && keys == shortcut(QKeySequence::Cut))
            reroute(action, &TEdit::cutSelection, action->isEnabled());
    }
    if (!isReadOnly() && actions.size() > 5) {
        reroute(actions[0], &TEdit::undo, isUndoAvailable());
        reroute(actions[1], &TEdit::redo, isRedoAvailable());
        reroute(actions[5], &TEdit::pasteClipboard, actions[5]->isEnabled());
    }
    emit aboutToShowContextMenu(menu.get());
    menu->exec(event->globalPos());
}

void TEdit::dragEnterEvent(QDragEnterEvent *event) {
    if (!holdWholeText()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void TEdit::resizeEvent(QResizeEvent *event) {
    // The part was measured against the width it was written at.
    if (!m_shown.covers(width()))
        holdWholeText();
    QLineEdit::resizeEvent(event);
}

void TEdit::changeEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        holdWholeText(); // what the part was checked against no longer holds
        break;
    default:
        break;
    }
    QLineEdit::changeEvent(event);
}
