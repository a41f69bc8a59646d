#include "tedit.h"

#include "ansiqt.h"
#include "clipboardkeeper.h"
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

qsizetype utf8Length(const QString &text) {
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes += u < 0x80 ? 1 : u < 0x800 || c.isSurrogate() ? 2 : 3; // a pair makes 4
    }
    return bytes;
}

void setClipboardUtf8(QByteArray utf8) {
    // The clipboard owns the data it is given, and frees it when it is replaced.
    ClipboardKeeper::instance().put(new SharedTextMimeData(std::move(utf8)));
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
        if (input.size() > kEditableLength && input.size() > before.size()) {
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
        if (!m_programWrite) {
            rememberEdit(m_lastText, text);
            lineTextChanged();
        }
        m_lastText = text;
        emit OnChange(this);
    });
}

AnsiString TEdit::Text() const {
    return ToAnsiString(wholeText());
}

AnsiString TEdit::Text(size_t &withoutForm) const {
    return ToAnsiString(wholeText(), withoutForm);
}

void TEdit::SetText(const AnsiString &text) {
    setText(ToQString(text));
}

void TEdit::setText(const QString &text) {
    // Qt's setText would reset the cursor, selection and undo even for the same text.
    if (text != wholeText())
        replaceText(text);
}

void TEdit::replaceText(const QString &text) {
    forgetUndo();
    writeAsProgram(text);
}

void TEdit::forgetUndo() {
    m_canUndo = m_undone = false;
    m_typedUpTo = -1;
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
    m_lastText = text;
}

void TEdit::setMaxLength(int maxLength) {
    m_maxLength = maxLength > 0 ? maxLength : 0;
}

void TEdit::SelectAll() {
    selectAll();
}

qsizetype TEdit::CopyAllToClipboard() {
    const QScopedValueRollback copying(m_copyingAll, true);
    SelectAll();
    return CopyToClipboard();
}

qsizetype TEdit::CopyToClipboard() {
    const qsizetype bytes = putOnClipboard(selectedText());
    if (!hasFocus())
        deselect();
    return bytes;
}

qsizetype TEdit::putOnClipboard(const QString &text) {
    if (text.isEmpty() || echoMode() != Normal)
        return 0;
    // Three bytes per character is the most UTF-8 needs for text in one code unit.
    if (text.size() * 3 > kClipboardBytes && utf8Length(text) > kClipboardBytes) {
        QApplication::beep();
        return 0;
    }
    QByteArray utf8 = text.toUtf8();
    const qsizetype bytes = utf8.size();
    setClipboardUtf8(std::move(utf8));
    return bytes;
}

qsizetype TEdit::putOnClipboard(std::string_view cp932) {
    if (cp932.empty() || echoMode() != Normal)
        return 0;
    const size_t length = Utf8LengthFromAnsi(cp932);
    if (length > size_t(kClipboardBytes)) {
        QApplication::beep();
        return 0;
    }
    QByteArray utf8(qsizetype(length), Qt::Uninitialized);
    AskForHugePages(utf8.data(), length);
    Utf8FromAnsi(cp932, utf8.data());
    setClipboardUtf8(std::move(utf8));
    return qsizetype(length);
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

void TEdit::undoEdit() {
    // The program's writes forget the undo level, so it always concerns the line edit's text.
    if (!m_canUndo)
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

void TEdit::redoEdit() {
    if (m_undone)
        undoEdit();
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

void TEdit::SetValueText(const AnsiString &text) {
    const QScopedValueRollback writing(m_writingValue, true);
    SetText(text);
}

void TEdit::focusInEvent(QFocusEvent *event) {
    const QScopedValueRollback unasked(m_unaskedSelection, true);
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        SelectAll();
}

void TEdit::focusOutEvent(QFocusEvent *event) {
    const QScopedValueRollback unasked(m_unaskedSelection, true);
    QLineEdit::focusOutEvent(event);
}

void TEdit::keyPressEvent(QKeyEvent *event) {
    if (isContextMenuKey(event)) {
        openContextMenuFromKeyboard();
        return;
    }
    if (event == QKeySequence::Undo) {
        undoEdit();
        return;
    }
    if (event == QKeySequence::Redo) {
        redoEdit();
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
    if (after > kEditableLength)
        QApplication::beep();
    else if (!clip.isEmpty() || hasSelectedText())
        insert(clip);
}

void TEdit::contextMenuEvent(QContextMenuEvent *event) {
    const ContextMenu entries = buildContextMenu();
    showContextMenu(*entries.menu, event->globalPos());
}

TEdit::ContextMenu TEdit::buildContextMenu() {
    static constexpr const char *qtContext = "QLineEdit";
    ContextMenu built;
    // Qt's menu, with undo, redo and paste going through the box's own.
    built.menu.reset(createStandardContextMenu());
    QMenu *menu = built.menu.get();
    // Found by name: the object name later Qt versions give them, else the label Qt gave
    // them in this language (Qt 6.4 names none). A read-only box has none of the three.
    const auto reroute = [this, menu](const char *name, const char *qtText, auto handler) {
        // Qt's own text in Qt's own catalogue, not one of ours.
        const QString label = QCoreApplication::translate(qtContext, qtText);
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String(name) ||
                action->text().section(u'\t', 0, 0) == label) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, handler);
                return action;
            }
        }
        return static_cast<QAction *>(nullptr);
    };
    // Copy, Cut and Select All go the way the keys' do, in read-only boxes too: found by
    // their shortcut after the tab in the item's text, whatever the language.
    const auto shortcut = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    for (QAction *action : menu->actions()) {
        if (!action->text().contains(u'\t'))
            continue;
        const QString keys = action->text().section(u'\t', -1);
        const bool copy = keys == shortcut(QKeySequence::Copy);
        const bool all = keys == shortcut(QKeySequence::SelectAll);
        if (copy || all || keys == shortcut(QKeySequence::Cut)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            if (copy) {
                connect(action, &QAction::triggered, this, &TEdit::CopyToClipboard);
                built.copy = action;
            } else if (all) {
                connect(action, &QAction::triggered, this, &TEdit::SelectAll);
                built.selectAll = action;
            } else {
                connect(action, &QAction::triggered, this, &TEdit::cutSelection);
            }
        }
    }
    if (QAction *undo = reroute("edit-undo", "&Undo", &TEdit::undoEdit))
        undo->setEnabled(canUndoEdit());
    if (QAction *redo = reroute("edit-redo", "&Redo", &TEdit::redoEdit))
        redo->setEnabled(canRedoEdit());
    // Qt enables it when there is text to paste.
    reroute("edit-paste", "&Paste", &TEdit::pasteClipboard);
    return built;
}

void TEdit::showContextMenu(QMenu &menu, QPoint globalPos) {
    emit aboutToShowContextMenu(&menu);
    menu.exec(globalPos);
}

void TEdit::openContextMenuFromKeyboard() {
    // Where the menu key opens it: at the caret.
    const QPoint at = cursorRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
    QCoreApplication::sendEvent(this, &event);
}
