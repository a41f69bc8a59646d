#pragma once

#include "ansistring.h"
#include "caretblinkcache.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

#include <string_view>

class QAction;
class QMenu;

// A single-line edit box. MaxLength limits only what the user types or pastes;
// text written by the program is never cut, and 0 means no limit at all.
// OnChange follows every change of the text, whoever made it. Undo keeps one level:
// Undo takes back the last edit, and Undo again puts it back.
class TEdit : public QLineEdit {
    Q_OBJECT
    // The one length property: Qt's own would also cut the program's texts.
    Q_PROPERTY(int maxLength READ MaxLength WRITE setMaxLength)

public:
    // The longest text the user can reach by typing or pasting. Qt lays a line edit's text
    // out in one line whose width and buffers are counted in `int`.
    static constexpr qsizetype kEditableLength = qsizetype(1) << 21;
    // The most UTF-8 bytes the clipboard can hand to another program.
    static constexpr qsizetype kClipboardBytes = 0x7fffffff;

    explicit TEdit(QWidget *parent = nullptr);

    // The whole text in CP932.
    virtual AnsiString Text() const;
    // The same, adding to `withoutForm` the characters CP932 lacks, which it holds as "?".
    AnsiString Text(size_t &withoutForm) const;
    // Replaces the whole text; the same text again changes and raises nothing, and leaves
    // the cursor, the selection and the view as they were.
    void SetText(const AnsiString &text);
    // The same for Unicode text. It hides QLineEdit::setText so that the window
    // description's start values take this path. Hiding is safe: Qt's own, reached through
    // a QLineEdit pointer, writes the text as well and OnChange follows it; it only resets
    // the cursor even for the same text, and counts as an edit to undo.
    void setText(const QString &text);

    int MaxLength() const { return m_maxLength; }
    // Hides QLineEdit::setMaxLength so that the window description's maxLength takes this
    // path; the present text is never cut. Hiding is safe because Qt's own limit is lifted
    // once, here, and nothing reaches it through a QLineEdit pointer.
    void setMaxLength(int maxLength);

    virtual void SelectAll();
    // Copies the selected text; an unfocused box keeps no visible selection. A text the
    // clipboard cannot take is refused with a beep, and the clipboard keeps what it had.
    // Returns the bytes the clipboard took, as UTF-8 (0: nothing was copied).
    virtual qsizetype CopyToClipboard();
    // Selects the whole text and copies it, as a Copy button does. The selection it makes and
    // takes away again is not the user's: a screen reader that announced it would say "Text
    // unselected." before the button's own confirmation.
    qsizetype CopyAllToClipboard();
    // Whether the box is inside CopyAllToClipboard.
    bool copyingAll() const { return m_copyingAll; }
    // Scrolls back to the beginning, for long texts the program wrote.
    void showStart();

    // One level of undo, as the keys and the context menu reach it. Qt's own history
    // (QLineEdit::undo and its kin) grows with every edit and is dropped now and then.
    bool canUndoEdit() const { return m_canUndo; }
    bool canRedoEdit() const { return m_undone; }
    void undoEdit();
    void redoEdit();

    // Replaces the whole text as SetText does, with a new value that the owner then announces
    // as a value change: the selection the write takes away and the caret it moves are not
    // the user's doing, and the value change tells of the box afresh.
    void SetValueText(const AnsiString &text);
    // Whether the box is inside SetValueText.
    bool writingValue() const { return m_writingValue; }

    // Whether the box is changing its selection without the user asking: selecting its text
    // because the focus came to it by key, dropping the selection because the focus left
    // (Qt's way; a Windows edit box only hides it), or in SetValueText.
    bool changingSelectionUnasked() const {
        return m_unaskedSelection || m_writingValue || m_copyingAll;
    }

    // Paints the caret's blink in a long text without drawing the text again.
    const CaretBlinkCache &blinkCache() const { return m_blinkCache; }

signals:
    void OnChange(QObject *Sender);
    // The context menu is built and about to show: its owner may add entries. The menu
    // lives only while it shows.
    void aboutToShowContextMenu(QMenu *menu);

protected:
    // The whole text in Unicode: the line edit's own in a plain box.
    virtual QString wholeText() const { return QLineEdit::text(); }
    // Replaces the text, known to differ from the present one.
    virtual void replaceText(const QString &text);
    // Someone wrote into the line edit past this class (QLineEdit::setText through a base
    // pointer, or a user edit).
    virtual void lineTextChanged() {}

    // Writes into the line edit as the program: no user limit, no undo step.
    void writeAsProgram(const QString &text);
    // The same, announcing nothing.
    void writeQuietly(const QString &text);
    // The program replaced the text: there is nothing to undo.
    void forgetUndo();
    // Puts `text` on the clipboard, or beeps when the clipboard cannot take it; returns the
    // bytes the clipboard took, as UTF-8.
    qsizetype putOnClipboard(const QString &text);
    // The same for CP932 bytes, made into UTF-8 straight away.
    qsizetype putOnClipboard(std::string_view cp932);
    // Pastes as Qt would, unless the text would grow too long to edit.
    void pasteClipboard();
    // Cuts as Qt would, the copy going through CopyToClipboard.
    void cutSelection();

    // Qt's menu for the box, its undo, redo, paste, copy, cut and select-all going through the
    // box's own; the copy and select-all entries for a subclass to adjust.
    struct ContextMenu {
        std::unique_ptr<QMenu> menu;
        QAction *copy = nullptr;
        QAction *selectAll = nullptr;
    };
    ContextMenu buildContextMenu();
    // Lets the owner add its entries, then shows the menu until it closes.
    void showContextMenu(QMenu &menu, QPoint globalPos);
    // Shift+F10 opens the menu as the menu key does: Qt's platforms only know the menu key.
    static bool isContextMenuKey(const QKeyEvent *event) {
        return event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    }
    void openContextMenuFromKeyboard();

    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // Where the cursor and the selection's other end stand in the line edit.
    struct Caret {
        int cursor = 0;
        int anchor = 0;
    };
    Caret savedCaret() const;
    void restoreCaret(Caret caret);

private:
    class UserLimitValidator;

    // The edit that just happened becomes the one level of undo.
    void rememberEdit(const QString &before, const QString &after);
    // Qt's own undo history keeps every inserted and removed character; ours keeps a text.
    void forgetQtHistory();

    int m_maxLength = 0;
    bool m_programWrite = false;
    // The text as it stood after the last change, so the validator can tell
    // what an edit inserted and undo can take it back.
    QString m_lastText;
    bool m_unaskedSelection = false;
    bool m_writingValue = false;
    bool m_copyingAll = false;

    QString m_undoText;
    bool m_canUndo = false;
    bool m_undone = false;
    // Typing one character after another is one edit to undo.
    int m_typedUpTo = -1;
    // While a key that types one character is handled.
    bool m_typingKey = false;
    bool m_qtHistoryToForget = false;
    int m_smallEdits = 0;
    int m_eventDepth = 0;
    CaretBlinkCache m_blinkCache{this};
};
