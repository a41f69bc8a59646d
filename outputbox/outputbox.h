#pragma once

#include "ansistring.h"
#include "shownpart.h"
#include "tedit.h"

// The box the whole table goes into: an edit box for long texts that the program rewrites
// often. While the box is not in use (no focus, no mouse, no drop), the line edit holds only
// the part that shows (see ShownPart). The whole text goes into the line edit as soon as the
// user reaches the box, with the cursor and selection where they were. A text longer than
// kEditableLength shows its start and cannot be edited: the box takes the focus and opens its
// context menu, selects all and copies, but a click or a key that would edit or move the caret
// beeps.
//
// QLineEdit::text() holds only the shown part meanwhile: read wholeText() or Text().
class OutputBox : public TEdit {
    Q_OBJECT
    // Whoever reads the box's user property gets the whole text, not the shown part.
    Q_PROPERTY(QString text READ wholeText WRITE setText USER true)

public:
    explicit OutputBox(QWidget *parent = nullptr);

    // SetText followed by showStart. A long text that reads back exactly is kept as the bytes
    // given, and made into UTF-16 only as far as it shows, until someone reads or copies the
    // whole. Such a write is announced through OnChange alone: textChanged tells only of
    // what the line edit holds.
    // Takes the text and returns a buffer for the caller's next text: always empty, with
    // whatever capacity the box no longer needs (the bytes it kept before, or `text`'s own).
    AnsiString writeTextShowingStart(AnsiString text);

    AnsiString Text() const override;
    // The whole text in Unicode; kept bytes are converted the first time.
    QString wholeText() const override;

    // Whether the line edit holds only the shown part of the text.
    bool holdsShownPartOnly() const { return m_shown.keeping(); }
    // Whether the text is too long for the user to edit (see kEditableLength).
    bool tooLongToEdit() const { return wholeLength() > kEditableLength; }

    void SelectAll() override;
    qsizetype CopyToClipboard() override;

protected:
    void replaceText(const QString &text) override;
    void lineTextChanged() override;

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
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
    // The keys a text too long to edit takes: those that only read it.
    void keyPressInLongText(QKeyEvent *event);

    ShownPart m_shown;
    // Select-all while the line edit holds only the shown part.
    bool m_wholeSelected = false;
};
