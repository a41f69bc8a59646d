/*
 * Drives a TUpDown placed beside a QLineEdit in a shown window with real mouse presses and
 * property writes, and records every OnClick it emits together with the position read inside the
 * handler. init builds a fresh window for each test function and connects the recorder, and
 * cleanup destroys the window along with its child widgets, so neither m_clicks nor the widget
 * carries over between data rows. The recorded clicks are compared against the expected count,
 * direction and one-step positions. The tests also check that clicks at Min or Max emit nothing,
 * that a held arrow repeats by single steps, that focus and text stay in the edit box, and that
 * Position is kept between Min and Max.
 */
#include "tupdown.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

// One OnClick as the handler saw it.
struct UpDownClick {
    // The sender argument the signal passed, compared against m_upDown to check that the up-down
    // names itself.
    QObject *sender;
    TUDBtnType button;
    // Position() read inside the handler, so it holds the value after the step rather than before
    // it.
    int position;
};

class TestTUpDown : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void arrowClicks_data();
    void arrowClicks();
    void heldArrowRepeatsByOne_data();
    void heldArrowRepeatsByOne();
    void clickKeepsFocusInTheBox();
    void positionStaysInRange_data();
    void positionStaysInRange();

private:
    // The widget under a point of the up-down: each arrow is a button of its own.
    QWidget *arrowAt(TUDBtnType arrow) const;
    // Returns a point in m_upDown's own coordinates; callers map it into whichever widget arrowAt
    // says receives the click.
    QPoint arrowPoint(TUDBtnType arrow) const;

    // Owns the whole window; m_box and m_upDown are its children and are deleted with it when
    // cleanup resets this pointer.
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_box = nullptr;
    TUpDown *m_upDown = nullptr;
    // Filled only by the OnClick lambda connected in init, and emptied there, so each test
    // function starts with no recorded clicks.
    QList<UpDownClick> m_clicks;
};

void TestTUpDown::init() {
    m_window = std::make_unique<QWidget>();
    m_window->resize(120, 40);
    m_box = new QLineEdit(m_window.get());
    m_box->setGeometry(4, 4, 40, 20);
    m_upDown = new TUpDown(m_window.get());
    // A 15x20 box starting at x=44 sits directly against the right edge of the edit box (4 + 40),
    // with the halves split at y=10 for arrowPoint.
    m_upDown->setGeometry(44, 4, 15, 20);
    m_clicks.clear();
    // Connected afresh in each init because the previous widget, and with it this connection, is
    // destroyed in cleanup.
    connect(m_upDown, &TUpDown::OnClick, this, [this](QObject *sender, TUDBtnType button) {
        m_clicks.append({sender, button, m_upDown->Position()});
    });
    m_window->show();
    // The clicks below go to on-screen widgets, so the test stops here if the window never becomes
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestTUpDown::cleanup() {
    m_window.reset();
}

QPoint TestTUpDown::arrowPoint(TUDBtnType arrow) const {
    // The upper half is the up arrow, the lower half the down arrow.
    return arrow == btNext ? QPoint(7, 4) : QPoint(7, 15);
}

QWidget *TestTUpDown::arrowAt(TUDBtnType arrow) const {
    // If the arrows are child widgets, the child under the point takes the click; otherwise the
    // up-down itself does, and the callers' mapFrom leaves the point unchanged.
    QWidget *child = m_upDown->childAt(arrowPoint(arrow));
    return child ? child : m_upDown;
}

void TestTUpDown::arrowClicks_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("expectedEvents");

    QTest::newRow("up from 0") << 0 << 99 << 0 << int(btNext) << 1 << 1;
    QTest::newRow("down three times") << 0 << 99 << 5 << int(btPrev) << 3 << 3;
    QTest::newRow("up at Max 99 is ignored") << 0 << 99 << 99 << int(btNext) << 1 << 0;
    QTest::newRow("down at Min 0 is ignored") << 0 << 99 << 0 << int(btPrev) << 1 << 0;
    // Start 97 with five up clicks: 98 and 99 each emit, and the other three hit Max and emit
    // nothing, giving two events and a final position of 99.
    QTest::newRow("up runs into Max, no wrap") << 0 << 99 << 97 << int(btNext) << 5 << 2;
    // Start 2 with four down clicks: 1 and 0 emit, and the last two are dropped at Min 0.
    QTest::newRow("down runs into Min, no wrap") << 0 << 9999 << 2 << int(btPrev) << 4 << 2;
    QTest::newRow("up at Max 9999") << 0 << 9999 << 9999 << int(btNext) << 2 << 0;
    // From -2, the first down click reaches -3 and emits; the second stops at Min -3, so there is
    // one event.
    QTest::newRow("negative range") << -3 << 3 << -2 << int(btPrev) << 2 << 1;
}

void TestTUpDown::arrowClicks() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, start);
    QFETCH(int, arrow);
    QFETCH(int, clicks);
    QFETCH(int, expectedEvents);
    const auto button = TUDBtnType(arrow);
    // The signed change one emitting click makes, so the final position is start + step *
    // expectedEvents.
    const int step = button == btNext ? 1 : -1;

    // The range is set before the position so that start is checked against this row's bounds.
    m_upDown->setMin(min);
    m_upDown->setMax(max);
    m_upDown->setPosition(start);
    QVERIFY(m_clicks.isEmpty()); // setting up raises nothing

    QWidget *target = arrowAt(button);
    // Every click lands on the same target at the same mapped point, and clicks made at a limit
    // must add nothing to m_clicks.
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(target, Qt::LeftButton, {},
                          target->mapFrom(m_upDown, arrowPoint(button)));

    QCOMPARE(m_clicks.size(), expectedEvents);
    QCOMPARE(m_upDown->Position(), start + step * expectedEvents);
    for (int i = 0; i < m_clicks.size(); ++i) {
        QCOMPARE(m_clicks[i].sender, m_upDown);
        QCOMPARE(m_clicks[i].button, button);
        // Position already reads the new value while the handler runs.
        QCOMPARE(m_clicks[i].position, start + step * (i + 1));
    }
}

void TestTUpDown::heldArrowRepeatsByOne_data() {
    QTest::addColumn<int>("arrow");
    QTest::newRow("up arrow") << int(btNext);
    QTest::newRow("down arrow") << int(btPrev);
}

void TestTUpDown::heldArrowRepeatsByOne() {
    QFETCH(int, arrow);
    const auto button = TUDBtnType(arrow);
    const int step = button == btNext ? 1 : -1;
    const int start = 5000;
    m_upDown->setMin(0);
    m_upDown->setMax(9999);
    m_upDown->setPosition(start);

    QWidget *target = arrowAt(button);
    const QPoint at = target->mapFrom(m_upDown, arrowPoint(button));
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    // Keeps the button pressed until auto-repeat has produced at least five clicks, waiting up to
    // 10 s. More may arrive before the release, so the checks below use the recorded count.
    QTRY_VERIFY_WITH_TIMEOUT(m_clicks.size() >= 5, 10000);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);

    const auto held = m_clicks.size();
    for (int i = 0; i < held; ++i) {
        QCOMPARE(m_clicks[i].button, button);
        QCOMPARE(m_clicks[i].position, start + step * (i + 1)); // never a larger step
    }
    // With start 5000 in range 0..9999, the repeats stay far from either limit, so every recorded
    // click must move the position by exactly one.
    QCOMPARE(m_upDown->Position(), start + step * int(held));
}

void TestTUpDown::clickKeepsFocusInTheBox() {
    // focusWidget only reports the box once the window is active, so the test activates the window
    // and then waits for focus.
    m_window->activateWindow();
    m_box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_box);
    QTest::keyClicks(m_box, "45");

    // Up, down, up gives three clicks and a net change of +1. Each must emit, but none may take
    // focus from the box or change its text.
    for (const TUDBtnType button : {btNext, btPrev, btNext}) {
        QWidget *target = arrowAt(button);
        QTest::mouseClick(target, Qt::LeftButton, {},
                          target->mapFrom(m_upDown, arrowPoint(button)));
    }

    QCOMPARE(m_clicks.size(), 3);
    QCOMPARE(QApplication::focusWidget(), m_box);
    QCOMPARE(m_box->text(), QStringLiteral("45")); // the up-down writes nothing into the box
}

void TestTUpDown::positionStaysInRange_data() {
    QTest::addColumn<QString>("order"); // the order in which a window description sets them
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside") << "min max position" << 0 << 9999 << 42 << 42;
    QTest::newRow("above Max") << "min max position" << 0 << 99 << 150 << 99;
    QTest::newRow("below Min") << "min max position" << 0 << 99 << -1 << 0;
    // Position 500 is written first and the range 0..99 arrives afterwards; an expected 99 means
    // the later Max also pulls an existing position down.
    QTest::newRow("range set after position") << "position min max" << 0 << 99 << 500 << 99;
    // Position 40000 with Max 40000 is expected to read back 32767, the top of the signed 16-bit
    // range, so position is bounded by that range as well as by Min and Max.
    QTest::newRow("16-bit upper end") << "min max position" << 0 << 40000 << 40000 << 32767;
    QTest::newRow("16-bit lower end") << "min max position" << -40000 << 0 << -40000 << -32768;
}

void TestTUpDown::positionStaysInRange() {
    QFETCH(QString, order);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, position);
    QFETCH(int, expected);

    // Through the property system, as a compiled window description may.
    for (const QString &name : order.split(' ')) {
        // Each word of order selects both a value and a property name.
        const int value = name == "min" ? min : name == "max" ? max : position;
        const char *property = name == "min" ? "Min" : name == "max" ? "Max" : "Position";
        // QObject::setProperty returns true only for a declared property, so a misspelt name fails
        // here instead of creating a dynamic property.
        QVERIFY(m_upDown->setProperty(property, value));
    }
    QCOMPARE(m_upDown->Position(), expected);
    QVERIFY(m_upDown->Min() <= m_upDown->Position());
    QVERIFY(m_upDown->Position() <= m_upDown->Max());
    // Clamping through properties must not emit OnClick.
    QVERIFY(m_clicks.isEmpty());
}

QTEST_MAIN(TestTUpDown)
#include "test_tupdown.moc"
