/*
 * Tests TEdit and its OutputBox subclass. Program writes are never cut by a length limit. OnChange
 * is raised once per real text change and never for an identical text. Undo keeps one level of its
 * own. Typing and paste are bounded by MaxLength and kEditableLength. Every copy path hands the
 * clipboard a SharedTextMimeData. EditWindow gives the box under test a neighbour, so focus can
 * arrive by Tab and leave again, and TriggerMenuEntry drives the box's context menu. Tests that
 * send keys show and activate the window first, because key clicks go to the focused widget.
 */
#include "activewindow.h"
#include "ansiqt.h"
#include "outputbox.h"
#include "sharedtextmimedata.h"
#include "tedit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// A window with two edit boxes, so the focus has somewhere to go; the one under test is an
// output box when `output` is set, to hold it to the same rules as the plain one.
struct EditWindow {
    QWidget window;
    TEdit *edit;
    // The neighbour is always a plain TEdit, whatever `edit` is.
    TEdit *other = new TEdit(&window);

    // An OutputBox is kept through a TEdit pointer; tests that call OutputBox members cast back,
    // which is valid only when `output` was true.
    explicit EditWindow(bool output = false)
        : edit(output ? new OutputBox(&window) : new TEdit(&window)) {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(edit);
    }
    bool activate() { return ShowActive(window); }
    // Tabs into `edit` from `other`, as a user would.
    bool tabIntoEdit() {
        if (!activate())
            return false;
        other->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // True only when the Tab landed on `edit` itself.
        return QApplication::focusWidget() == edit;
    }
};

// Opens the box's context menu and triggers the entry whose text starts with `prefix`;
// whether an enabled entry was found and triggered.
bool TriggerMenuEntry(QWidget *box, const QString &prefix) {
    bool triggered = false;
    // The context menu runs its own event loop inside sendEvent, so the entry is picked from a
    // zero timer that fires once that loop runs; `triggered` is written there and read after
    // sendEvent returns.
    QTimer::singleShot(0, box, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // No popup is open: nothing is triggered and false is returned.
        if (menu == nullptr)
            return;
        for (QAction *action : menu->actions()) {
            // Disabled entries are skipped, so an entry such as Undo with nothing to undo counts
            // as not found.
            if (action->text().startsWith(prefix) && action->isEnabled()) {
                action->trigger();
                triggered = true;
                break;
            }
        }
        // Closing the menu ends its loop, which lets sendEvent return.
        menu->close();
    });
    // A mouse-reason event at (5, 5) inside the box, with the matching global position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &event);
    return triggered;
}

class TestTEdit : public QObject {
    Q_OBJECT

private slots:
    void programWriteIsNeverCut_data();
    void programWriteIsNeverCut();
    void writeRaisesOnceBeforeReturning();
    void sameTextChangesNothing();
    void sameTextKeepsCaretSelectionAndView_data();
    void sameTextKeepsCaretSelectionAndView();
    void undoKeepsOneLevel_data();
    void undoKeepsOneLevel();
    void bigPasteKeepsOnlyOneText();
    void undoFromTheContextMenu();
    void pasteTooLongToEditIsRefused();
    void loweringMaxLengthKeepsText();
    void typingIsLimited_data();
    void typingIsLimited();
    void pasteIsCutToRoomLeft_data();
    void pasteIsCutToRoomLeft();
    void userEditsRaiseOnChange();
    void keyboardFocusSelectsAll();
    void copyToClipboard();
    void keysAndMenuCopyOneBuffer_data();
    void keysAndMenuCopyOneBuffer();
    void emptyBoxLeavesClipboard();
    void showStart();
    void textIsCp932();
};

void TestTEdit::programWriteIsNeverCut_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");

    // A limit of 4 must not cut program text; 40,000 characters is past Qt's default maxLength of
    // 32767.
    QTest::newRow("over the user's limit") << 4 << QStringLiteral("123456789");
    QTest::newRow("100,000 characters, limit 4") << 4 << QString(100000, u'x');
    QTest::newRow("over Qt's default limit") << 0 << QString(40000, u'y');
    QTest::newRow("megabytes, no limit") << 0 << QString(1'000'000, u'z');
}

void TestTEdit::programWriteIsNeverCut() {
    QFETCH(int, maxLength);
    QFETCH(QString, text);

    TEdit edit;
    edit.setMaxLength(maxLength);
    // AnsiString is built from the UTF-8 bytes, which equal the characters because every row is
    // ASCII.
    edit.SetText(AnsiString(text.toStdString()));
    QCOMPARE(edit.text(), text);

    // The start-value path of the window description as well.
    TEdit fromDescription;
    // The QString setText path must not cut either, and must leave MaxLength as it was set.
    fromDescription.setMaxLength(maxLength);
    fromDescription.setText(text);
    QCOMPARE(fromDescription.text(), text);
    QCOMPARE(fromDescription.MaxLength(), maxLength);
}

void TestTEdit::writeRaisesOnceBeforeReturning() {
    TEdit edit;
    QStringList seen;
    // OnChange passes the box as sender and is raised inside SetText, so `seen` is filled before
    // SetText returns.
    connect(&edit, &TEdit::OnChange, &edit, [&](QObject *sender) {
        QCOMPARE(sender, &edit);
        seen << edit.text();
    });
    edit.SetText("3");
    QCOMPARE(seen, QStringList{"3"});
    // Writing the empty text is a change as well.
    edit.SetText("");
    QCOMPARE(seen, (QStringList{"3", ""}));
}

void TestTEdit::sameTextChangesNothing() {
    EditWindow w;
    QVERIFY(w.activate());
    w.edit->setFocus();
    w.edit->SetText("345");
    // A user edit makes undo available, so the test can check that the identical write below keeps
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); // "34", undo possible
    // Selects the "4" of "34".
    w.edit->setSelection(1, 1);
    QSignalSpy spy(w.edit, &TEdit::OnChange);

    // Both write paths with the current text: no OnChange, and the selection and undo are left as
    // they were.
    w.edit->SetText("34");
    w.edit->setText(QStringLiteral("34"));

    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.edit->selectedText(), QStringLiteral("4"));
    QVERIFY(w.edit->canUndoEdit());
}

void TestTEdit::sameTextKeepsCaretSelectionAndView_data() {
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("cursor");

    // Each write path is crossed with focus on and off and with four caret or selection shapes,
    // all inside the 240-character text.
    for (const char *write : {"SetText", "setText", "writeTextShowingStart"}) {
        for (const bool focused : {true, false}) {
            const QByteArray where = focused ? ", focused" : ", unfocused";
            QTest::newRow(write + QByteArray(": caret mid-way") + where)
                << write << focused << 150 << 150;
            QTest::newRow(write + QByteArray(": selection forward") + where)
                << write << focused << 120 << 180;
            QTest::newRow(write + QByteArray(": selection backward") + where)
                << write << focused << 180 << 120;
            QTest::newRow(write + QByteArray(": caret at the start") + where)
                << write << focused << 0 << 0;
        }
    }
}

void TestTEdit::sameTextKeepsCaretSelectionAndView() {
    QFETCH(QString, write);
    QFETCH(bool, focused);
    QFETCH(int, anchor);
    QFETCH(int, cursor);

    // An OutputBox only for the row that calls its writeTextShowingStart.
    EditWindow w(write == "writeTextShowingStart");
    // A narrow width, so the long text scrolls and the view offset matters.
    w.edit->setFixedWidth(120);
    QString text;
    // 60 entries of two digits, a star and a blank: 4 × 60 = 240 characters, e.g. "00☆ 01☆ …".
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("%1☆ ").arg(i, 2, 10, QChar(u'0'));
    w.edit->setText(text);
    QVERIFY(w.activate());
    (focused ? w.edit : w.other)->setFocus();
    w.edit->setCursorPosition(text.size()); // scrolled to the end first, then back
    QCoreApplication::processEvents();
    w.edit->setSelection(anchor, cursor - anchor);
    w.edit->repaint();
    // A screenshot stands for the scroll offset, which QLineEdit does not expose.
    const QImage before = w.edit->grab().toImage();
    QSignalSpy spy(w.edit, &TEdit::OnChange);

    if (write == "SetText")
        w.edit->SetText(ToAnsiString(text));
    else if (write == "setText")
        w.edit->setText(text);
    else
        static_cast<OutputBox *>(w.edit)->writeTextShowingStart(ToAnsiString(text));
    w.edit->repaint();

    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.edit->cursorPosition(), cursor);
    // With nothing selected QLineEdit reports -1; a backward selection (anchor 180, cursor 120)
    // reports start 120, length 60 and cursor 120.
    QCOMPARE(w.edit->selectionStart(), anchor == cursor ? -1 : std::min(anchor, cursor));
    QCOMPARE(w.edit->selectionLength(), std::abs(cursor - anchor));
    QCOMPARE(w.edit->grab().toImage(), before); // nothing scrolled
}

void TestTEdit::undoKeepsOneLevel_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("seen");

    // t = type "ab", p = paste "XYZ", b = Backspace, z = undo, y = redo, s = select all
    // (Ctrl+A), h = Home
    QTest::newRow("typing is one edit") << "tz" << QStringList{"1a", "1ab", "1"};
    // "s" selects the whole "1", so typing gives "a" then "ab", and one undo restores "1".
    QTest::newRow("typing over a selection is one edit") << "stz" << QStringList{"a", "ab", "1"};
    // A second undo redoes, so repeated undo toggles between two states.
    QTest::newRow("typing over a selection, undo twice")
        << "stzz" << QStringList{"a", "ab", "1", "ab"};
    // Backspace after typing is its own edit: undo brings back "ab", not "1".
    QTest::newRow("typing over a selection, then backspace")
        << "stbz" << QStringList{"a", "ab", "a", "ab"};
    // Home moves the caret, so the next typing is a new edit; undo removes only the second "ab".
    QTest::newRow("typing elsewhere starts a new edit")
        << "thtz" << QStringList{"1a", "1ab", "a1ab", "ab1ab", "1ab"};
    // Typing after a paste is separate, so undo removes the typed "ab" and keeps "XYZ".
    QTest::newRow("typing after a paste is a new edit")
        << "ptz" << QStringList{"1XYZ", "1XYZa", "1XYZab", "1XYZ"};
    QTest::newRow("typing over a selection after typing")
        << "tstz" << QStringList{"1a", "1ab", "a", "ab", "1ab"};
    QTest::newRow("undo twice puts it back") << "tzz" << QStringList{"1a", "1ab", "1", "1ab"};
    // Only the paste is undone; the typing before it cannot be reached.
    QTest::newRow("only the last edit")
        << "tpzz" << QStringList{"1a", "1ab", "1abXYZ", "1ab", "1abXYZ"};
    // Redo restores the undone paste; with nothing undone, redo changes nothing and raises no
    // OnChange.
    QTest::newRow("redo after undo") << "pzy" << QStringList{"1XYZ", "1", "1XYZ"};
    QTest::newRow("redo without undo") << "py" << QStringList{"1XYZ"};
    // Undo after Backspace returns the removed "b".
    QTest::newRow("backspace after typing") << "tbz" << QStringList{"1a", "1ab", "1a", "1ab"};
}

void TestTEdit::undoKeepsOneLevel() {
    QFETCH(QString, keys);
    QFETCH(QStringList, seen);

    EditWindow w;
    w.edit->setText(QStringLiteral("1"));
    QVERIFY(w.activate());
    w.edit->setFocus();
    // The caret goes after "1", so typed text appends to it.
    w.edit->end(false);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    QStringList changes;
    // Records the text at each OnChange, one entry per change.
    connect(w.edit, &TEdit::OnChange, w.edit, [&] { changes << w.edit->text(); });

    for (const QChar key : keys) {
        switch (key.unicode()) {
        case u't':
            QTest::keyClicks(w.edit, "ab");
            break;
        case u'p':
            QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case u'b':
            QTest::keyClick(w.edit, Qt::Key_Backspace);
            break;
        case u'z':
            QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
            break;
        case u'y':
            // Ctrl+Shift+Z is the redo key in these rows.
            QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case u's':
            QTest::keyClick(w.edit, Qt::Key_A, Qt::ControlModifier);
            break;
        case u'h':
            QTest::keyClick(w.edit, Qt::Key_Home);
            break;
        }
    }

    QCOMPARE(changes, seen);
}

void TestTEdit::bigPasteKeepsOnlyOneText() {
    EditWindow w;
    w.edit->setText(QStringLiteral("1"));
    QVERIFY(w.activate());
    w.edit->setFocus();
    const QString big(100'000, u'x');
    QApplication::clipboard()->setText(big);

    // Each round pastes 100,000 characters over a selection of the whole text.
    for (int i = 0; i < 3; ++i) {
        w.edit->selectAll();
        QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
        // Qt's own history keeps a record for every character pasted and replaced.
        QVERIFY(!w.edit->QLineEdit::isUndoAvailable());
        QCOMPARE(w.edit->text(), big);
        QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
        // Round 0 replaced "1"; later rounds replaced the same big text, so undo shows big again,
        // and the second undo redoes.
        QCOMPARE(w.edit->text(), i == 0 ? QStringLiteral("1") : big);
        QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.edit->text(), big);
    }
}

void TestTEdit::undoFromTheContextMenu() {
    EditWindow w;
    w.edit->setText(QStringLiteral("start"));
    QVERIFY(w.activate());
    w.edit->setFocus();
    w.edit->end(false);
    // Past what Qt's own undo record is kept for.
    QApplication::clipboard()->setText(QString(1000, u'!'));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);

    // The menu's Undo entry must be enabled and must act on TEdit's record: it restores "start"
    // and leaves a redo.
    QVERIFY(TriggerMenuEntry(w.edit, QLineEdit::tr("&Undo")));
    QCOMPARE(w.edit->text(), QStringLiteral("start"));
    QVERIFY(w.edit->canRedoEdit());
}

void TestTEdit::pasteTooLongToEditIsRefused() {
    EditWindow w;
    w.edit->setText(QStringLiteral("keep"));
    QVERIFY(w.activate());
    w.edit->setFocus();
    w.edit->setCursorPosition(2);
    // kEditableLength characters pasted into a four-character text would give 4 + kEditableLength,
    // so the whole paste is refused.
    QApplication::clipboard()->setText(QString(TEdit::kEditableLength, u'x'));
    QSignalSpy spy(w.edit, &TEdit::OnChange);

    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.edit->text(), QStringLiteral("keep"));
    // A refused paste leaves the text, the caret and the OnChange count as they were.
    QCOMPARE(w.edit->cursorPosition(), 2);

    // Replacing the whole text with exactly the most the box edits is fine.
    w.edit->selectAll();
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    // Over a full selection the result is 0 + kEditableLength, which fits, and raises one
    // OnChange.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(w.edit->text().size(), TEdit::kEditableLength);
}

void TestTEdit::loweringMaxLengthKeepsText() {
    TEdit edit;
    edit.SetText("abcdef");
    QSignalSpy spy(&edit, &TEdit::OnChange);
    // Lowering the limit below the current 6 characters keeps "abcdef" and raises nothing; only
    // later input is bound.
    edit.setMaxLength(2);
    QCOMPARE(edit.text(), QStringLiteral("abcdef"));
    QCOMPARE(spy.count(), 0);
}

void TestTEdit::typingIsLimited_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    // Limit 4: the first four keys each change the text, and the last two are refused.
    QTest::newRow("stops at the limit") << 4 << ""
                                        << "123456"
                                        << "1234" << 4;
    QTest::newRow("full box refuses") << 4 << "1234"
                                      << "5"
                                      << "1234" << 0;
    QTest::newRow("no limit") << 0 << ""
                              << "123456"
                              << "123456" << 6;
    // A 40,000-character start is past Qt's default cap; with no limit, typing still appends.
    QTest::newRow("beyond Qt's default")
        << 0 << QString(40000, u'a') << "bc" << QString(40000, u'a') + "bc" << 2;
    // Program text already over the limit: any typing is refused.
    QTest::newRow("program text over the limit") << 4 << "123456"
                                                 << "7"
                                                 << "123456" << 0;
}

void TestTEdit::typingIsLimited() {
    QFETCH(int, maxLength);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, changes);

    EditWindow w;
    // The limit is set before setText, which is not cut by it.
    w.edit->setMaxLength(maxLength);
    w.edit->setText(start);
    QVERIFY(w.activate());
    w.edit->setFocus();
    // Caret at the end with no selection, so typing appends.
    w.edit->end(false);
    QSignalSpy spy(w.edit, &TEdit::OnChange);

    QTest::keyClicks(QApplication::focusWidget(), typed);

    QCOMPARE(w.edit->text(), expected);
    QCOMPARE(spy.count(), changes);
}

void TestTEdit::pasteIsCutToRoomLeft_data() {
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // selectLength 0: the cursor stands at selectFrom.
    QTest::newRow("fits") << 4 << "1" << 1 << 0 << "ab"
                          << "1ab";
    // Room is 4 − 1 = 3, so "abcdef" is cut to "abc".
    QTest::newRow("cut at the end") << 4 << "1" << 1 << 0 << "abcdef"
                                    << "1abc";
    // Inserted at 1 with room 2: "ab", then the "2" that followed.
    QTest::newRow("cut in the middle") << 4 << "12" << 1 << 0 << "abcdef"
                                       << "1ab2";
    // The selected "23" is replaced, freeing room 4 − 4 + 2 = 2, so "ab" goes in.
    QTest::newRow("over a selection") << 4 << "1234" << 1 << 2 << "abcdef"
                                      << "1ab4";
    // Selecting "b" in "abc" leaves room 2; "bx" replaces it, giving "abxc".
    QTest::newRow("paste starting like the selection") << 4 << "abc" << 1 << 1 << "bxyz"
                                                       << "abxc";
    // No room left: text unchanged and no OnChange.
    QTest::newRow("no room") << 4 << "1234" << 4 << 0 << "ab"
                             << "1234";
    // Room 2 would end inside the emoji's surrogate pair, so only "a" is kept.
    QTest::newRow("no half character") << 3 << "1" << 1 << 0 << QStringLiteral("a😀b") << "1a";
    // 32767 characters, Qt's default cap, with no limit set: "xyz" still fits.
    QTest::newRow("no limit, past Qt's default")
        << 0 << QString(32767, u'a') << 32767 << 0 << "xyz" << QString(32767, u'a') + "xyz";
}

void TestTEdit::pasteIsCutToRoomLeft() {
    QFETCH(int, maxLength);
    QFETCH(QString, start);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    EditWindow w;
    w.edit->setMaxLength(maxLength);
    w.edit->setText(start);
    QVERIFY(w.activate());
    w.edit->setFocus();
    if (selectLength > 0)
        w.edit->setSelection(selectFrom, selectLength);
    else
        w.edit->setCursorPosition(selectFrom);
    QApplication::clipboard()->setText(clipboard);
    QSignalSpy spy(w.edit, &TEdit::OnChange);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(w.edit->text(), expected);
    // One OnChange exactly when the paste changed the text.
    QCOMPARE(spy.count(), expected == start ? 0 : 1);
    // A paste leaves MaxLength unchanged.
    QCOMPARE(w.edit->MaxLength(), maxLength);
}

void TestTEdit::userEditsRaiseOnChange() {
    EditWindow w;
    w.edit->setMaxLength(4);
    QVERIFY(w.activate());
    w.edit->setFocus();
    QStringList seen;
    connect(w.edit, &TEdit::OnChange, w.edit, [&] { seen << w.edit->text(); });
    QWidget *focus = QApplication::focusWidget();

    QTest::keyClicks(focus, "abc");
    w.edit->setSelection(0, 2);
    // Ctrl+X cuts the selected "ab", leaving "c"; undo then restores "abc".
    QTest::keyClick(focus, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(focus, Qt::Key_End);
    // Backspace at the end removes "c", giving "ab".
    QTest::keyClick(focus, Qt::Key_Backspace);

    QCOMPARE(seen, (QStringList{"a", "ab", "abc", "c", "abc", "ab"}));
}

void TestTEdit::keyboardFocusSelectsAll() {
    EditWindow w;
    w.edit->setText(QStringLiteral("☆☆☆"));
    // The caret at 1 is replaced by a whole-text selection when focus arrives by Tab.
    w.edit->setCursorPosition(1);
    QVERIFY(w.tabIntoEdit());
    QCOMPARE(w.edit->selectedText(), QStringLiteral("☆☆☆"));

    // Leaving for another control leaves no selection behind.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!w.edit->hasFocus());
    QVERIFY(!w.edit->hasSelectedText());
}

void TestTEdit::copyToClipboard() {
    EditWindow w;
    // HTML with CR LF and a character outside Latin-1 must reach the clipboard unchanged.
    const QString html = QStringLiteral("<TABLE border=\"1\">\r\n<TR>☆");
    w.edit->setText(html);
    QVERIFY(w.activate());
    w.other->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("before"));

    w.edit->SelectAll();
    w.edit->CopyToClipboard();

    QCOMPARE(QApplication::clipboard()->text(), html);
    // After the copy no selection is left, and the focus stays with the other box.
    QVERIFY(!w.edit->hasSelectedText());
    QVERIFY(w.other->hasFocus());
}

void TestTEdit::keysAndMenuCopyOneBuffer_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("left");

    QTest::newRow("Ctrl+C") << QStringLiteral("key C") << false << QStringLiteral("<TD>☆</TD>");
    QTest::newRow("Ctrl+C, read-only")
        << QStringLiteral("key C") << true << QStringLiteral("<TD>☆</TD>");
    // A cut empties the cell; on a read-only box Ctrl+X neither cuts nor copies, so the clipboard
    // keeps "before".
    QTest::newRow("Ctrl+X") << QStringLiteral("key X") << false << QStringLiteral("<TD></TD>");
    QTest::newRow("Ctrl+X, read-only")
        << QStringLiteral("key X") << true << QStringLiteral("<TD>☆</TD>");
    QTest::newRow("menu Copy") << QStringLiteral("&Copy") << false << QStringLiteral("<TD>☆</TD>");
    QTest::newRow("menu Copy, read-only")
        << QStringLiteral("&Copy") << true << QStringLiteral("<TD>☆</TD>");
    QTest::newRow("menu Cut") << QStringLiteral("Cu&t") << false << QStringLiteral("<TD></TD>");
}

// Every way to copy hands the clipboard the one shared UTF-8 buffer, not Qt's QString.
void TestTEdit::keysAndMenuCopyOneBuffer() {
    QFETCH(QString, how);
    QFETCH(bool, readOnly);
    QFETCH(QString, left);

    EditWindow w;
    w.edit->setText(QStringLiteral("<TD>☆</TD>"));
    w.edit->setReadOnly(readOnly);
    QVERIFY(w.activate());
    w.edit->setFocus();
    // Position 4 is just after "<TD>", which is the star.
    w.edit->setSelection(4, 1); // ☆
    QApplication::clipboard()->setText(QStringLiteral("before"));

    if (how.startsWith(QLatin1String("key "))) {
        // The key row names its letter last: C copies, X cuts.
        QTest::keyClick(QApplication::focusWidget(), how.back() == u'C' ? Qt::Key_C : Qt::Key_X,
                        Qt::ControlModifier);
    } else {
        QVERIFY(TriggerMenuEntry(w.edit, how));
    }

    QCOMPARE(w.edit->text(), left);
    // Every row copies except Ctrl+X on a read-only box.
    const bool copies = !(readOnly && how == QLatin1String("key X"));
    QCOMPARE(QApplication::clipboard()->text(),
             copies ? QStringLiteral("☆") : QStringLiteral("before"));
    const auto *shared =
        qobject_cast<const SharedTextMimeData *>(QApplication::clipboard()->mimeData());
    QCOMPARE(shared != nullptr, copies);
    if (copies)
        QCOMPARE(shared->utf8(), QStringLiteral("☆").toUtf8());
}

void TestTEdit::emptyBoxLeavesClipboard() {
    TEdit edit;
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // An empty box has nothing to copy, so the clipboard keeps "kept".
    edit.SelectAll();
    edit.CopyToClipboard();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void TestTEdit::showStart() {
    TEdit edit;
    edit.SetText(std::string(500, 'x'));
    // SetText leaves the caret after the text, at 500; showStart moves it to 0.
    QCOMPARE(edit.cursorPosition(), 500);
    edit.showStart();
    QCOMPARE(edit.cursorPosition(), 0);
}

void TestTEdit::textIsCp932() {
    TEdit edit;
    edit.setText(QStringLiteral("☆ﾋ"));
    // Text converts the QString to AnsiString bytes, and SetText converts bytes back.
    QCOMPARE(edit.Text(), AnsiString("\x81\x99\xCB"));
    edit.SetText("\x81\x93");
    QCOMPARE(edit.text(), QStringLiteral("％"));
}

QTEST_MAIN(TestTEdit)
#include "test_tedit.moc"
