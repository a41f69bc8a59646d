/*
 * Tests TSpinEdit, a number box made of an editor and up and down buttons. Value reads the text
 * without clamping it to the range. Correction into MinValue..MaxValue happens only when focus
 * leaves the box. Stepping works by key and by arrow, and typed keys are filtered. MaxLength binds
 * both typing and paste. An arrow steps on release and repeats while held. Focus, tab order and
 * tooltips pass to the editor, and the buttons sit inside the right edge. SpinWindow puts two
 * ranged boxes with MaxLength 2 after a line edit; most tests act on `tate`, and `keisen` gives
 * the focus somewhere to go.
 */
#include "activewindow.h"
#include "tedit.h"
#include "tspinedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

#include <climits>

// The three spin edits of the window, after another control, in tab order.
struct SpinWindow {
    QWidget window;
    QLineEdit *other = new QLineEdit(&window);
    TSpinEdit *tate = new TSpinEdit(&window);   // rows, 1..30
    TSpinEdit *keisen = new TSpinEdit(&window); // border, 0..99

    SpinWindow() {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(tate);
        layout->addWidget(keisen);
        // tate starts at 5 within 1..30 and keisen at 1 within 0..99; each holds at most two
        // characters.
        setUp(tate, 1, 30, 5);
        setUp(keisen, 0, 99, 1);
    }
    static void setUp(TSpinEdit *spin, int min, int max, int value) {
        spin->setMinValue(min);
        spin->setMaxValue(max);
        spin->setMaxLength(2);
        spin->setValue(value);
    }
    bool activate() { return ShowActive(window); }
    // Focuses `spin` with the cursor at the end of its text.
    bool focus(TSpinEdit *spin) {
        if (!activate())
            return false;
        spin->editor()->setFocus(Qt::MouseFocusReason);
        // The caret goes after the text with no selection, so typed keys append to it.
        spin->editor()->end(false);
        return QApplication::focusWidget() == spin->editor();
    }
    // Tabs from `other` into tate, which selects its whole text.
    bool tabIntoTate() {
        if (!activate())
            return false;
        other->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Success means the editor holds the focus, not the TSpinEdit itself.
        return QApplication::focusWidget() == tate->editor();
    }
};

class TestTSpinEdit : public QObject {
    Q_OBJECT

private slots:
    void value_data();
    void value();
    void propertiesFromDescription();
    void focusLeaveCorrects_data();
    void focusLeaveCorrects();
    void windowDeactivationDoesNotCorrect();
    void step_data();
    void step();
    void refusedKeys_data();
    void refusedKeys();
    void acceptedKeys_data();
    void acceptedKeys();
    void maxLengthBindsTypingAndPaste();
    void arrowStepsOnRelease_data();
    void arrowStepsOnRelease();
    void holdingRepeatsWhileOnArrow();
    void pressingArrowFocusesBox();
    void tabOrderThroughProxy();
    void tooltipCoversParts();
    void arrowsInsideRightEdge();
};

// Value reads the text as core's SpinEditValue does (its tests hold every form of number);
// the box adds its least value for a text that is no number, and no upper limit.
void TestTSpinEdit::value_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("expected");

    QTest::newRow("plain") << QByteArray("45") << 1 << 45;
    // Empty text reads as MinValue: 1 here, -7 in the next row.
    QTest::newRow("empty") << QByteArray("") << 1 << 1;
    QTest::newRow("empty, other minimum") << QByteArray("") << -7 << -7;
    QTest::newRow("minus") << QByteArray("-5") << 0 << -5;
    // A "$" prefix is hex: "$1F" is 31.
    QTest::newRow("hex") << QByteArray("$1F") << 0 << 31;
    // A trailing blank, letters or a full-width digit make the text no number, so Value gives the
    // minimum.
    QTest::newRow("trailing blank") << QByteArray("5 ") << 1 << 1;
    QTest::newRow("letter") << QByteArray("abc") << 0 << 0;
    QTest::newRow("full-width digit") << QByteArray("\x82\x54") << 1 << 1;
    QTest::newRow("largest") << QByteArray("2147483647") << 0 << INT_MAX;
    // INT_MAX reads as it is; one more no longer fits 32 bits and falls back to the minimum, 1.
    QTest::newRow("above 32 bits") << QByteArray("2147483648") << 1 << 1;
}

void TestTSpinEdit::value() {
    QFETCH(QByteArray, text);
    QFETCH(int, minValue);
    QFETCH(int, expected);

    TSpinEdit spin;
    spin.setMinValue(minValue);
    spin.setMaxValue(30);
    spin.SetText(AnsiString(text.constData(), size_t(text.size())));
    QCOMPARE(spin.Value(), expected); // unlimited by MaxValue
}

void TestTSpinEdit::propertiesFromDescription() {
    TSpinEdit spin;
    QSignalSpy spy(&spin, &TSpinEdit::OnChange);
    // setProperty returns true only for declared properties, so each of these names must be one.
    QVERIFY(spin.setProperty("MinValue", 1));
    QVERIFY(spin.setProperty("MaxValue", 30));
    QVERIFY(spin.setProperty("MaxLength", 2));
    QVERIFY(spin.setProperty("Value", 5));
    QCOMPARE(spin.Text(), AnsiString("5"));
    QCOMPARE(spin.property("Value").toInt(), 5);
    QCOMPARE(spin.MaxLength(), 2);
    // Increment stays at 1 when the description does not set it.
    QCOMPARE(spin.Increment(), 1);

    // Writing 5 again is the same text and raises nothing.
    spin.setValue(5);
    QCOMPARE(spy.count(), 1); // the first write only
}

void TestTSpinEdit::focusLeaveCorrects_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QString>("typed");  // over the selected text; empty: Backspace
    QTest::addColumn<int>("valueTyped"); // before leaving: not limited yet
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("changesOnLeaving");

    // While focused, Value reads 45 unclamped; leaving writes "30" and raises once.
    QTest::newRow("above the range") << 1 << 30 << "45" << 45 << "30" << 1;
    QTest::newRow("below the range") << 0 << 99 << "-5" << -5 << "0" << 1;
    // Zero rows are raised to the minimum, 1.
    QTest::newRow("zero rows") << 1 << 30 << "0" << 0 << "1" << 1;
    // "07" is in range and left as typed, with no change on leaving.
    QTest::newRow("in range as typed") << 1 << 30 << "07" << 7 << "07" << 0;
    // Texts that are no number are left alone on leaving, though Value reads each of them as the
    // minimum.
    QTest::newRow("emptied") << 1 << 30 << "" << 1 << "" << 0;
    QTest::newRow("lone sign") << 1 << 30 << "-" << 1 << "-" << 0;
    QTest::newRow("decimal point") << 1 << 30 << "5." << 1 << "5." << 0;
}

void TestTSpinEdit::focusLeaveCorrects() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QString, typed);
    QFETCH(int, valueTyped);
    QFETCH(QString, left);
    QFETCH(int, changesOnLeaving);

    SpinWindow w;
    w.tate->setMinValue(minValue);
    w.tate->setMaxValue(maxValue);
    QVERIFY(w.tabIntoTate());
    QSignalSpy spy(w.tate, &TSpinEdit::OnChange);
    if (typed.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    else
        QTest::keyClicks(QApplication::focusWidget(), typed);
    const int changesTyping = spy.count();
    // One OnChange per key, and one for the Backspace when `typed` is empty: "45" gives 2.
    QCOMPARE(changesTyping, qMax<qsizetype>(1, typed.size()));
    QCOMPARE(w.tate->Value(), valueTyped);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    QCOMPARE(QApplication::focusWidget(), w.keisen->editor());
    QCOMPARE(w.tate->editor()->text(), left);
    QCOMPARE(spy.count() - changesTyping, changesOnLeaving);
}

void TestTSpinEdit::windowDeactivationDoesNotCorrect() {
    SpinWindow w;
    QVERIFY(w.tabIntoTate());
    QTest::keyClicks(QApplication::focusWidget(), "45");

    // Activating another top-level window moves the focus out of this window without leaving the
    // box, so nothing is corrected.
    QWidget elsewhere;
    QVERIFY(ShowActive(elsewhere));
    QCOMPARE(w.tate->Text(), AnsiString("45"));

    // Back in the window the box still holds the focus; leaving it corrects.
    QVERIFY(w.activate());
    QCOMPARE(QApplication::focusWidget(), w.tate->editor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tabbing out of the box corrects "45" to the maximum, 30.
    QCOMPARE(w.tate->Text(), AnsiString("30"));
}

void TestTSpinEdit::step_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("byArrow");
    QTest::addColumn<QByteArray>("expected");

    struct Row {
        const char *name;
        int min, max;
        const char *start;
        bool up;
        const char *expected;
    };
    // Text over the maximum clamps to 30 in either direction; empty text steps up to 1 or down to
    // the minimum; at INT_MAX and INT_MIN the value stays where it is.
    const Row rows[] = {
        {"at the maximum", 1, 30, "30", true, "30"},
        {"over the maximum, up", 1, 30, "45", true, "30"},
        {"over the maximum, down", 1, 30, "45", false, "30"},
        {"empty, up", 0, 99, "", true, "1"},
        {"empty, down to the minimum", 1, 30, "", false, "1"},
        {"down", 1, 30, "5", false, "4"},
        {"at the minimum", 1, 30, "1", false, "1"},
        {"leading zero", 1, 30, "07", true, "8"},
        {"no number, down", 1, 30, "x", false, "1"},
        {"top of int", 0, INT_MAX, "2147483647", true, "2147483647"},
        {"bottom of int", INT_MIN, 0, "-2147483648", false, "-2147483648"},
    };
    for (const Row &row : rows) {
        for (const bool byArrow : {false, true}) {
            // Each row runs twice, once by key and once by clicking the arrow.
            QTest::addRow("%s, %s", row.name, byArrow ? "arrow" : "key")
                << row.min << row.max << QByteArray(row.start) << row.up << byArrow
                << QByteArray(row.expected);
        }
    }
}

void TestTSpinEdit::step() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(QByteArray, start);
    QFETCH(bool, up);
    QFETCH(bool, byArrow);
    QFETCH(QByteArray, expected);

    SpinWindow w;
    w.tate->setMinValue(minValue);
    w.tate->setMaxValue(maxValue);
    // SetText is not clamped, so the step starts from the raw text.
    w.tate->SetText(start.toStdString());
    QVERIFY(w.focus(w.tate));
    QSignalSpy spy(w.tate, &TSpinEdit::OnChange);

    if (byArrow)
        QTest::mouseClick(up ? w.tate->upButton() : w.tate->downButton(), Qt::LeftButton);
    else
        QTest::keyClick(QApplication::focusWidget(), up ? Qt::Key_Up : Qt::Key_Down);

    QCOMPARE(QByteArray::fromStdString(w.tate->Text()), expected);
    // OnChange only when the text changed: at the maximum, "30" stays and nothing is raised.
    QCOMPARE(spy.count(), expected == start ? 0 : 1);
}

void TestTSpinEdit::refusedKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("letter") << int(Qt::Key_A) << "a";
    QTest::newRow("capital") << int(Qt::Key_A) << "A";
    QTest::newRow("Return") << int(Qt::Key_Return) << "\r";
    QTest::newRow("Enter") << int(Qt::Key_Enter) << "\r";
    QTest::newRow("blank") << int(Qt::Key_Space) << " ";
    // Typing "$" is refused, although Value reads "$"-prefixed hex.
    QTest::newRow("dollar") << int(Qt::Key_Dollar) << "$";
    QTest::newRow("kana") << int(Qt::Key_unknown) << QStringLiteral("ｱ");
    QTest::newRow("full-width digit") << int(Qt::Key_unknown) << QStringLiteral("５");
}

void TestTSpinEdit::refusedKeys() {
    QFETCH(int, key);
    QFETCH(QString, text);

    SpinWindow w;
    w.tate->SetText("9");
    w.tate->setMaxValue(3); // Enter must not correct it either
    QVERIFY(w.focus(w.tate));
    QSignalSpy spy(w.tate, &TSpinEdit::OnChange);

    // The key text is given explicitly, so kana and full-width keys carry their characters.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), text,
                        Qt::NoModifier);

    QCOMPARE(w.tate->Text(), AnsiString("9"));
    QCOMPARE(spy.count(), 0);
}

void TestTSpinEdit::acceptedKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The decimal point comes from the locale; typing it is accepted, though Value reads "5." as
    // no number.
    const QString point = QLocale().decimalPoint();
    QTest::newRow("digit") << int(Qt::Key_7) << "7"
                           << "97";
    QTest::newRow("zero") << int(Qt::Key_0) << "0"
                          << "90";
    // Signs are accepted at any position, e.g. "9+".
    QTest::newRow("plus") << int(Qt::Key_Plus) << "+"
                          << "9+";
    QTest::newRow("minus") << int(Qt::Key_Minus) << "-"
                           << "9-";
    QTest::newRow("decimal point") << int(Qt::Key_unknown) << point << "9" + point;
    // Backspace removes the "9", leaving empty text and raising one change.
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b"
                               << "";
}

void TestTSpinEdit::acceptedKeys() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    SpinWindow w;
    w.tate->SetText("9");
    QVERIFY(w.focus(w.tate));
    QSignalSpy spy(w.tate, &TSpinEdit::OnChange);

    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), text,
                        Qt::NoModifier);

    QCOMPARE(w.tate->editor()->text(), expected);
    QCOMPARE(spy.count(), 1);
}

void TestTSpinEdit::maxLengthBindsTypingAndPaste() {
    SpinWindow w;
    QVERIFY(w.tabIntoTate());
    QSignalSpy spy(w.tate, &TSpinEdit::OnChange);
    QWidget *box = QApplication::focusWidget();

    // Tab selected "5"; "1" replaces it and "2" appends, giving two changes, while "3" is refused
    // at MaxLength 2.
    QTest::keyClicks(box, "123");
    QCOMPARE(w.tate->Text(), AnsiString("12"));
    QCOMPARE(spy.count(), 2);

    // A paste is not filtered, only cut to the room left.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A and Backspace empty the box, the third change.
    QTest::keyClick(box, Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("a7bc"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // The paste is cut to "a7", the fourth change; Value then reads the minimum, 1.
    QCOMPARE(w.tate->Text(), AnsiString("a7"));
    QCOMPARE(spy.count(), 4);
    QCOMPARE(w.tate->Value(), 1);
}

void TestTSpinEdit::arrowStepsOnRelease_data() {
    QTest::addColumn<bool>("releasedOver");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("released over the arrow") << true << QByteArray("6");
    QTest::newRow("released elsewhere") << false << QByteArray("5");
}

void TestTSpinEdit::arrowStepsOnRelease() {
    QFETCH(bool, releasedOver);
    QFETCH(QByteArray, expected);

    SpinWindow w;
    QVERIFY(w.activate());
    QAbstractButton *up = w.tate->upButton();
    QTest::mousePress(up, Qt::LeftButton);
    QCOMPARE(w.tate->Text(), AnsiString("5")); // nothing yet on the press
    // Releasing at (-20, -20) is outside the arrow, so the press is dropped without a step.
    const QPoint at = releasedOver ? up->rect().center() : QPoint(-20, -20);
    QTest::mouseRelease(up, Qt::LeftButton, {}, at);
    QCOMPARE(QByteArray::fromStdString(w.tate->Text()), expected);
}

void TestTSpinEdit::holdingRepeatsWhileOnArrow() {
    SpinWindow w;
    QVERIFY(w.activate());
    QAbstractButton *up = w.tate->upButton();
    // A short delay and interval let the repeat run within the test's wait.
    up->setAutoRepeatDelay(10);
    up->setAutoRepeatInterval(10);

    QTest::mousePress(up, Qt::LeftButton);
    // Waits until at least three steps from 5 have happened.
    QTRY_VERIFY(w.tate->Value() >= 8);

    // Off the arrow the repeat stops, though the button is still held.
    QTest::mouseMove(up, QPoint(-20, -20));
    // Moving off the arrow makes the button no longer down, which stops the repeat.
    QVERIFY(!up->isDown());
    const AnsiString held = w.tate->Text();
    // 100 ms is about ten repeat intervals, so any repeat still running would show.
    QTest::qWait(100);
    QCOMPARE(w.tate->Text(), held);
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(w.tate->Text(), held);
}

void TestTSpinEdit::pressingArrowFocusesBox() {
    SpinWindow w;
    QVERIFY(w.focus(w.keisen));
    // Replaces keisen's "1" with "-5", below its minimum of 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "-5");

    // The press moves focus to tate's editor, so keisen loses focus and corrects "-5" to 0.
    QTest::mousePress(w.tate->downButton(), Qt::LeftButton);

    QCOMPARE(QApplication::focusWidget(), w.tate->editor());
    QCOMPARE(w.keisen->Text(), AnsiString("0")); // the box it left was corrected
    QTest::mouseRelease(w.tate->downButton(), Qt::LeftButton);
    // The release steps tate from 5 down to 4.
    QCOMPARE(w.tate->Text(), AnsiString("4"));
}

void TestTSpinEdit::tabOrderThroughProxy() {
    SpinWindow w;
    // The tab order is set on the spin edits themselves; Tab must land in their editors.
    QWidget::setTabOrder(w.other, w.keisen);
    QWidget::setTabOrder(w.keisen, w.tate);
    QVERIFY(w.activate());
    w.other->setFocus();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.keisen->editor());
    // Keyboard entry selects the whole text "1".
    QCOMPARE(w.keisen->editor()->selectedText(), QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.tate->editor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w.keisen->editor());
    // Neither button takes focus, so Tab never stops on them.
    QCOMPARE(w.tate->upButton()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.tate->downButton()->focusPolicy(), Qt::NoFocus);
}

void TestTSpinEdit::tooltipCoversParts() {
    SpinWindow w;
    w.tate->setToolTip(QStringLiteral("縦の桁数"));
    QVERIFY(w.activate());

    // A tooltip set on the spin edit must show over the editor and over the arrows alike.
    for (QWidget *part :
         {static_cast<QWidget *>(w.tate->editor()), static_cast<QWidget *>(w.tate->downButton())}) {
        // Hidden first, so isVisible reflects this event alone.
        QToolTip::hideText();
        const QPoint at = part->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, part->mapToGlobal(at));
        QApplication::sendEvent(part, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("縦の桁数"));
    }
    QToolTip::hideText();
}

void TestTSpinEdit::arrowsInsideRightEdge() {
    QWidget window;
    auto *tate = new TSpinEdit(&window);
    // A box 35 × 21 pixels at the given position.
    tate->setGeometry(18, 27, 35, 21);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect up = tate->upButton()->geometry();
    const QRect down = tate->downButton()->geometry();

    // The editor fills the whole box; the arrows lie over its right edge.
    QCOMPARE(tate->editor()->geometry(), QRect(0, 0, 35, 21));
    QCOMPARE(up.width(), TSpinEdit::kButtonWidth);
    QCOMPARE(down.width(), TSpinEdit::kButtonWidth);
    QCOMPARE(up.left(), down.left());
    // The arrows end inside the 35-pixel width and begin within kButtonWidth + 4 pixels of the
    // right edge.
    QVERIFY(up.right() < 35 && up.left() > 35 - TSpinEdit::kButtonWidth - 4);
    // The down arrow starts on the row just below the up arrow, and both stay within the 21-pixel
    // height.
    QCOMPARE(down.top(), up.bottom() + 1);
    QVERIFY(up.top() >= 0 && down.bottom() < 21);
    // A right text margin of kButtonWidth keeps the text from running under the arrows.
    QCOMPARE(tate->editor()->textMargins().right(), TSpinEdit::kButtonWidth);
}

QTEST_MAIN(TestTSpinEdit)
#include "test_tspinedit.moc"
