/*
 * Drives a TComboBox holding two items inside a shown, active window, and checks which user and
 * program actions raise OnChange, the current text each one reports, and that the item list keeps
 * its two entries. Each test builds a fresh UnitWindow. Tests that type first tab into the box
 * from the line edit, so its text is selected and the first key replaces it. OnChange is recorded
 * by a lambda or QSignalSpy connected just before the action under test, so writes made during
 * setup are not counted.
 */
#include "activewindow.h"
#include "tcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// A unit box as the window builds it, beside another control for the focus.
struct UnitWindow {
    QWidget window;
    QLineEdit *other = new QLineEdit(&window);
    // Created after `other` in the same parent, so Tab from `other` reaches the box; both are
    // owned by `window` and deleted with it.
    TComboBox *box = new TComboBox(&window);

    UnitWindow() {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(box);
        box->addItem(QStringLiteral("％"));
        box->addItem(QStringLiteral("ﾋﾟｸｾﾙ"));
    }
    // Tabs into the box, which selects its text, ready for typing over it.
    bool tabIntoBox() {
        // A false result here makes the caller's QVERIFY fail instead of sending keys to a window
        // that may not receive them.
        if (!ShowActive(window))
            return false;
        other->setFocus();
        // The Tab goes to whatever widget holds focus, as a real key would, and success is judged
        // by where the focus lands.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return box->hasFocus();
    }
};

// QTest::keyClicks takes Latin-1 only; kana and full-width signs come as text.
static void typeText(QWidget *widget, const QString &text) {
    // Key_unknown with the character as text makes the widget insert the text itself, one key
    // event per QChar.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class TestTComboBox : public QObject {
    Q_OBJECT

private slots:
    void startsWithFirstItem();
    void pickRaisesOnceWithNewText_data();
    void pickRaisesOnceWithNewText();
    void typedTextIsKept_data();
    void typedTextIsKept();
    void enterAddsNoItem();
    void typingIsLimited();
    void programWrite();
};

void TestTComboBox::startsWithFirstItem() {
    UnitWindow w;
    QCOMPARE(w.box->Text(), AnsiString("\x81\x93"));
    QCOMPARE(w.box->count(), 2);
}

void TestTComboBox::pickRaisesOnceWithNewText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("picked");

    // Row 0 is already current, so the text does not change, yet exactly one OnChange is still
    // expected for the pick.
    QTest::newRow("the item already shown") << QString() << 0 << QStringLiteral("％");
    QTest::newRow("the other item") << QString() << 1 << QStringLiteral("ﾋﾟｸｾﾙ");
    // The typed "px" happens before the lambda is connected, so only the pick back to the first
    // item is recorded.
    QTest::newRow("an item after typing") << QStringLiteral("px") << 0 << QStringLiteral("％");
}

void TestTComboBox::pickRaisesOnceWithNewText() {
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QString, picked);

    UnitWindow w;
    QVERIFY(w.tabIntoBox());
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QStringList seen;
    // Connected after any typing, so only the pick is seen; the sender must be the box itself.
    connect(w.box, &TComboBox::OnChange, w.box, [&](QObject *sender) {
        QCOMPARE(sender, w.box);
        seen << w.box->currentText();
    });

    w.box->showPopup();
    QAbstractItemView *list = w.box->view();
    // The popup list lives in its own window; keys sent before it is exposed may not reach it.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Return);

    // One OnChange per pick, carrying the picked text, and picking inserts no item.
    QCOMPARE(seen, QStringList{picked});
    QCOMPARE(w.box->count(), 2);
}

void TestTComboBox::typedTextIsKept_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("texts");

    // Each typed character raises OnChange with the text so far, so "px" gives "p", then "px".
    QTest::newRow("px") << QStringLiteral("px") << QStringList{"p", "px"};
    // The first letter of an item is not completed to the item.
    QTest::newRow("no completion") << QStringLiteral("ﾋ") << QStringList{"ﾋ"};
    // Typing the shown item's own text over the selection still raises one change, although the
    // result equals what was shown.
    QTest::newRow("first letter of the shown item") << QStringLiteral("％") << QStringList{"％"};
}

void TestTComboBox::typedTextIsKept() {
    QFETCH(QString, typed);
    QFETCH(QStringList, texts);

    UnitWindow w;
    QVERIFY(w.tabIntoBox());
    QStringList seen;
    connect(w.box, &TComboBox::OnChange, w.box, [&] { seen << w.box->currentText(); });

    typeText(QApplication::focusWidget(), typed);

    QCOMPARE(seen, texts);
    // The box keeps the typed text as it stands, neither completed nor snapped to an item.
    QCOMPARE(w.box->currentText(), typed);
}

void TestTComboBox::enterAddsNoItem() {
    UnitWindow w;
    QVERIFY(w.tabIntoBox());
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    // Created after "abc" is typed, so only the Return key is counted.
    QSignalSpy spy(w.box, &TComboBox::OnChange);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // Return leaves both items in their order, adds no "abc" item, keeps the typed text and raises
    // nothing.
    QCOMPARE(w.box->count(), 2);
    QCOMPARE(w.box->itemText(0), QStringLiteral("％"));
    QCOMPARE(w.box->itemText(1), QStringLiteral("ﾋﾟｸｾﾙ"));
    QCOMPARE(w.box->currentText(), QStringLiteral("abc"));
    QCOMPARE(spy.count(), 0);
}

void TestTComboBox::typingIsLimited() {
    UnitWindow w;
    QVERIFY(w.tabIntoBox());
    // Five characters more than kTypedLengthLimit are typed; only the first kTypedLengthLimit are
    // kept.
    QTest::keyClicks(QApplication::focusWidget(), QString(TComboBox::kTypedLengthLimit + 5, u'9'));
    QCOMPARE(w.box->currentText(), QString(TComboBox::kTypedLengthLimit, u'9'));
}

void TestTComboBox::programWrite() {
    UnitWindow w;
    QStringList seen;
    connect(w.box, &TComboBox::OnChange, w.box, [&] { seen << w.box->currentText(); });

    // No window is shown here; a program write of the text already shown raises nothing.
    w.box->SetText("\x81\x93"); // "％", already shown
    QCOMPARE(seen, QStringList{});
    // A text that is not an item is taken as it is, raises OnChange once and adds no item.
    w.box->SetText("px");
    QCOMPARE(seen, QStringList{"px"});
    QCOMPARE(w.box->count(), 2);
}

QTEST_MAIN(TestTComboBox)
#include "test_tcombobox.moc"
