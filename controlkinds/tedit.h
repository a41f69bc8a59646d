#pragma once

#include "ansistring.h"
#include "caretblinkcache.h"
#include "shownpart.h"

#include <QLineEdit>

class QMenu;

// A single-line edit box. MaxLength limits only what the user types or pastes;
// text written by the program is never cut, and 0 means no limit at all.
// OnChange follows every change of the text, whoever made it. Undo keeps one level:
// Undo takes back the last edit, and Undo again puts it back.
class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    // Shadows QLineEdit's own property, which would cut the program's texts.
    Q_PROPERTY(int maxLength READ MaxLength WRITE setMaxLength)
    // Shadows QLineEdit's own property, which sees only the shown part of a long text.
    Q_PROPERTY(QString text READ text WRITE setText USER true)

public:
    // The longest text the box lets the user reach and edit. Qt lays a line edit's text
    // out in one line whose width and buffers are counted in `int`; past this a text can
    // be written, shown from its start and copied, but not edited.
    static constexpr qsizetype EditableLength = qsizetype(1) << 21;
    // The most UTF-8 bytes the clipboard can hand to another program.
    static constexpr qsizetype ClipboardBytes = 0x7fffffff;

    explicit TEdit(QWidget *parent = nullptr);

    AnsiString Text() const;
    // Replaces the whole text; the same text again changes and raises nothing, and leaves
    // the cursor, the selection and the view as they were.
    void SetText(const AnsiString &text);
    // The same for Unicode text; hides QLineEdit::setText, which the window
    // description calls for start values.
    void setText(const QString &text);
    // The whole text. Hides QLineEdit::text(), which holds only the shown part of a long
    // text written by writeTextShowingStart while the box is not in use.
    QString text() const;

    // SetText followed by showStart, for long texts the program rewrites often. While the
    // box is not in use (no focus, no mouse, no drop), the line edit holds only the part
    // that shows (see ShownPart). The whole text goes into the line edit as soon as the
    // user reaches the box, with the cursor and selection where they were.
    // Meanwhile a long text that reads back exactly is kept as the bytes given, and made
    // into UTF-16 only as far as it shows, until someone reads or copies the whole: such a
    // write announces itself through OnChange alone, unless others listen to textChanged.
    // Takes the text; returns a string whose buffer the caller may reuse (the bytes kept
    // before, or the text itself when it was not kept), its content unspecified.
    AnsiString writeTextShowingStart(AnsiString text);
    // Whether the line edit holds only the shown part of the text.
    bool holdsShownPartOnly() const { return m_shown.keeping(); }
    // Whether the text is too long for the user to edit (see EditableLength).
    bool tooLongToEdit() const { return wholeLength() > EditableLength; }

    int MaxLength() const { return m_maxLength; }
    // Hides QLineEdit::setMaxLength: the present text is never cut.
    void setMaxLength(int maxLength);

    void SelectAll();
    // Copies the selected text; an unfocused box keeps no visible selection. A text the
    // clipboard cannot take is refused with a beep, and the clipboard keeps what it had.
    // Returns the bytes the clipboard took, as UTF-8 (0: nothing was copied).
    qsizetype CopyToClipboard();
    // Scrolls back to the beginning, for long texts the program wrote.
    void showStart();

    // One level of undo, as the keys and the context menu reach it. These hide
    // QLineEdit's own, whose history grows with every edit.
    bool isUndoAvailable() const { return m_canUndo; }
    bool isRedoAvailable() const { return m_undone; }
    void undo();
    void redo();

    // Whether the box is selecting its text because the focus just came to it.
    bool selectingOnEntry() const { return m_selectingOnEntry; }

    // Paints the caret's blink in a long text without drawing the text again.
    const CaretBlinkCache &blinkCache() const { return m_blinkCache; }

signals:
    void OnChange(QObject *Sender);
    // The context menu is built and about to show: its owner may add entries. The menu
    // lives only while it shows.
    void aboutToShowContextMenu(QMenu *menu);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class UserLimitValidator;

    // Where the cursor and the selection's other end stand in the line edit.
    struct Caret {
        int cursor = 0;
        int anchor = 0;
    };
    Caret savedCaret() const;
    void restoreCaret(Caret caret);

    // The whole text's length in UTF-16, without converting kept bytes.
    qsizetype wholeLength() const {
        return m_shown.keeping() ? m_shown.characters() : QLineEdit::text().size();
    }
    // Hands the line edit only the start of `whole`, `length` characters long.
    void holdPart(QString whole, qsizetype length);
    // The same for CP932 bytes that read back exactly, `characters` long; returns the
    // bytes kept before.
    AnsiString holdPart(AnsiString whole, qsizetype characters, qsizetype length);
    // Writes the shown part into the line edit as the program, quietly.
    void showPartOnly(const QString &part);
    // Tells of the whole text just kept, as a write of it would.
    void announceKeptText();
    // Puts the whole text into the line edit, keeping cursor and selection; false when
    // the text is too long for that.
    bool holdWholeText();
    // A text too long to edit keeps the box out of the focus chain.
    void fitFocusToLength();
    // Pastes as Qt would, unless the text would grow too long to edit.
    void pasteClipboard();
    // Cuts as Qt would, the copy going through CopyToClipboard.
    void cutSelection();
    // Replaces the text, known to differ from the present one.
    void replaceText(const QString &text);
    // Writes into the line edit as the program: no user limit, no undo step.
    void writeAsProgram(const QString &text);
    // The same, announcing nothing.
    void writeQuietly(const QString &text);
    // The edit that just happened becomes the one level of undo.
    void rememberEdit(const QString &before, const QString &after);
    // Qt's own undo history keeps every inserted and removed character; ours keeps a text.
    void forgetQtHistory();

    int m_maxLength = 0;
    bool m_programWrite = false;
    // The text as it stood after the last change, so the validator can tell
    // what an edit inserted and undo can take it back.
    QString m_lastText;
    ShownPart m_shown;
    // Select-all while the line edit holds only the shown part.
    bool m_wholeSelected = false;
    bool m_focusRefused = false;
    bool m_selectingOnEntry = false;
    Qt::FocusPolicy m_focusPolicy = Qt::StrongFocus;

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
