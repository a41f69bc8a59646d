/*
 * Drives SurfaceExposes, which watches one window and emits wiped when an expose of it counts as
 * its surface being wiped. Each test shows a 200 by 100 window, then waits for the first wipe and
 * clears it. It then shows and hides a top-level pop-up over part of the window and sends expose
 * events by hand. After each event it reads the spy as "wipes" or "kept".
 */
#include "surfaceexposes.h"

#include <QApplication>
#include <QExposeEvent>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

// Lets Qt::WindowType serve as a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Qt::WindowType)

// Which exposes of a window count as wiping its surface: all of them, except the part
// that one of the program's own pop-ups covered, handed back once.
class TestSurfaceExposes : public QObject {
    Q_OBJECT

private slots:
    void exposesAfterAWindowCloses_data();
    void exposesAfterAWindowCloses();
    void hintMovedAwayHandsBackWhereItWas();
    void hiddenWindowForgetsPopups();
};

namespace {

// Sends the expose straight to the window's QWindow and returns once it is handled, so the spy can
// be read at once.
void expose(QWidget *window, const QRect &area) {
    QExposeEvent event{QRegion(area)};
    QApplication::sendEvent(window->windowHandle(), &event);
}

// A watched window, shown, with the first showing's wipe seen and cleared.
struct Shown {
    // Members are built in this order: the window first, then its watcher, then the spy on the
    // watcher.
    QWidget window;
    SurfaceExposes surface{&window};
    QSignalSpy wiped{&surface, &SurfaceExposes::wiped};

    // Returns false if the window is never exposed or no wipe comes within the wait; the 200 by
    // 100 size is the area that the data rows' whole rect covers.
    bool firstShowingWiped() {
        window.setFixedSize(200, 100);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) ||
            !QTest::qWaitFor([&] { return !wiped.isEmpty(); }))
            return false;
        wiped.clear();
        return true;
    }
};

// Clears the spy after reading it, so each expose in a sequence is judged on its own.
QString wipes(QSignalSpy &spy) {
    const bool wiped = !spy.isEmpty();
    spy.clear();
    return wiped ? QStringLiteral("wipes") : QStringLiteral("kept");
}

} // namespace

void TestSurfaceExposes::exposesAfterAWindowCloses_data() {
    QTest::addColumn<Qt::WindowType>("kind");
    QTest::addColumn<QRect>("covered"); // window coordinates
    QTest::addColumn<QList<QRect>>("exposes");
    QTest::addColumn<QStringList>("expected");

    const QRect hint(40, 30, 60, 20);
    const QRect inside(45, 32, 20, 10);
    const QRect whole(0, 0, 200, 100);
    QTest::newRow("hint: its area comes back once")
        << Qt::ToolTip << hint << QList<QRect>{hint, hint} << QStringList{"kept", "wipes"};
    // The two pieces are kept because they lie in the covered area: inside, and the hint's right
    // part, 30 by 20 at (70, 30). The whole area after them wipes.
    QTest::newRow("hint: in pieces")
        << Qt::ToolTip << hint << QList<QRect>{inside, hint.adjusted(30, 0, 0, 0), hint}
        << QStringList{"kept", "kept", "wipes"};
    QTest::newRow("menu") << Qt::Popup << hint << QList<QRect>{hint} << QStringList{"kept"};
    // The first expose reaches past the covered area and wipes; after it, the covered area is not
    // kept either.
    QTest::newRow("more than the pop-up covered")
        << Qt::Popup << hint << QList<QRect>{whole, hint} << QStringList{"wipes", "wipes"};
    // The pop-up reaches past the 200 by 100 window; the expose is only its part inside, 50 by 20
    // at (150, 80), and that is kept.
    QTest::newRow("pop-up partly outside the window")
        << Qt::ToolTip << QRect(150, 80, 100, 50) << QList<QRect>{QRect(150, 80, 50, 20)}
        << QStringList{"kept"};
    QTest::newRow("a dialog is not a pop-up")
        << Qt::Dialog << hint << QList<QRect>{hint} << QStringList{"wipes"};
}

void TestSurfaceExposes::exposesAfterAWindowCloses() {
    QFETCH(Qt::WindowType, kind);
    QFETCH(QRect, covered);
    QFETCH(QList<QRect>, exposes);
    QFETCH(QStringList, expected);

    Shown shown;
    QWidget &window = shown.window;
    QSignalSpy &wiped = shown.wiped;
    QVERIFY(shown.firstShowingWiped());

    // A top-level window of the row's kind, at the covered place in global coordinates, shown and
    // hidden at once so the exposes that follow come after it closed.
    QWidget popup(nullptr, kind);
    popup.setGeometry(QRect(window.mapToGlobal(covered.topLeft()), covered.size()));
    popup.show();
    popup.hide();

    QStringList seen;
    for (const QRect &area : exposes) {
        expose(&window, area);
        seen << wipes(wiped);
    }
    QCOMPARE(seen, expected);
}

void TestSurfaceExposes::hintMovedAwayHandsBackWhereItWas() {
    Shown shown;
    QWidget &window = shown.window;
    QSignalSpy &wiped = shown.wiped;
    QVERIFY(shown.firstShowingWiped());

    // A hint that follows the pointer from one control to the next is moved, not closed.
    QWidget hint(nullptr, Qt::ToolTip);
    hint.setGeometry(QRect(window.mapToGlobal(QPoint(10, 10)), QSize(50, 20)));
    hint.show();
    // Exposing the place the hint left is kept, and after it hides, so is the place it moved to.
    hint.move(window.mapToGlobal(QPoint(100, 60)));
    expose(&window, QRect(10, 10, 50, 20));
    QCOMPARE(wipes(wiped), QStringLiteral("kept"));
    hint.hide();
    expose(&window, QRect(100, 60, 50, 20));
    QCOMPARE(wipes(wiped), QStringLiteral("kept"));
}

void TestSurfaceExposes::hiddenWindowForgetsPopups() {
    Shown shown;
    QWidget &window = shown.window;
    QSignalSpy &wiped = shown.wiped;
    QVERIFY(shown.firstShowingWiped());

    QWidget hint(nullptr, Qt::ToolTip);
    hint.setGeometry(QRect(window.mapToGlobal(QPoint(0, 0)), QSize(200, 100)));
    hint.show();
    hint.hide();
    // Minimised or hidden, then shown again: everything is drawn anew.
    window.hide();
    // Drops any wipe the hiding caused, so the wait below sees only one from the new showing.
    wiped.clear();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!wiped.isEmpty());
}

QTEST_MAIN(TestSurfaceExposes)
#include "test_surfaceexposes.moc"
