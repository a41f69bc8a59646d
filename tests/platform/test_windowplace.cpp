#include "windowplace.h"

#include <QTest>

// Where the window goes on screens of every size: its usual place where it fits, else
// wholly inside the screen's free area, else with its top-left corner in view.
class TestWindowPlace : public QObject {
    Q_OBJECT

private slots:
    void screens_data();
    void screens();
    void fitsWhereverItCan_data();
    void fitsWhereverItCan();
};

namespace {

const QPoint home(206, 123);
const QSize windowSize(404, 163);

} // namespace

void TestWindowPlace::screens_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    // Screens in pixels, divided by the scale factor: the window's coordinates are Qt's
    // device-independent ones.
    auto row = [](int width, int height, int scale, QPoint expected) {
        const QString name = QStringLiteral("%1x%2 at %3").arg(width).arg(height).arg(scale);
        QTest::newRow(qPrintable(name)) << QRect(0, 0, width / scale, height / scale) << expected;
    };
    row(320, 240, 1, QPoint(0, 240 - 163));    // too narrow: left edge; bottom edge on screen
    row(320, 240, 2, QPoint(0, 0));            // 160 x 120: smaller both ways, top-left kept
    row(480, 320, 1, QPoint(480 - 404, 123));  // moved left only as far as needed
    row(480, 320, 2, QPoint(0, 0));            // 240 x 160
    row(1024, 768, 1, home);                   // fits: the usual place
    row(1024, 768, 2, QPoint(512 - 404, 123)); // 512 x 384: off the right edge otherwise

    // A panel along the top or the left takes part of the screen.
    QTest::newRow("1024x768, panel on top") << QRect(0, 130, 1024, 638) << QPoint(206, 130);
    QTest::newRow("480x320, panel on left") << QRect(60, 0, 420, 320) << QPoint(76, 123);
    QTest::newRow("480x320, wide panel on left") << QRect(100, 0, 380, 320) << QPoint(100, 123);
    // A second screen to the right of a first one.
    QTest::newRow("second screen") << QRect(1024, 0, 480, 320) << QPoint(1024, 123);
}

void TestWindowPlace::screens() {
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(WindowPlace(QRect(home, windowSize), available), expected);
}

void TestWindowPlace::fitsWhereverItCan_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("wanted");

    QTest::newRow("the main window at home") << windowSize << home;
    QTest::newRow("with a frame") << QSize(410, 196) << home;
    QTest::newRow("wanted off to the left and above") << windowSize << QPoint(-500, -40);
    QTest::newRow("wanted far to the right and below") << windowSize << QPoint(3000, 2000);
}

// Over a range of screens: a window that fits lies wholly inside, at its wanted place when
// that is inside already; one that does not fit starts at the area's top-left edges on the
// axes where it is too large.
void TestWindowPlace::fitsWhereverItCan() {
    QFETCH(QSize, window);
    QFETCH(QPoint, wanted);
    for (int width = 100; width <= 1300; width += 37) {
        for (int height = 80; height <= 900; height += 41) {
            const QRect available(15, 20, width, height);
            const QRect placed(WindowPlace(QRect(wanted, window), available), window);
            const QString where = QStringLiteral("screen %1x%2, placed at %3,%4")
                                      .arg(width)
                                      .arg(height)
                                      .arg(placed.x())
                                      .arg(placed.y());
            if (window.width() <= width) {
                QVERIFY2(placed.left() >= available.left() && placed.right() <= available.right(),
                         qPrintable(where));
            } else {
                QVERIFY2(placed.left() == available.left(), qPrintable(where));
            }
            if (window.height() <= height) {
                QVERIFY2(placed.top() >= available.top() && placed.bottom() <= available.bottom(),
                         qPrintable(where));
            } else {
                QVERIFY2(placed.top() == available.top(), qPrintable(where));
            }
            if (available.contains(QRect(wanted, window)))
                QCOMPARE(placed.topLeft(), wanted);
        }
    }
}

QTEST_APPLESS_MAIN(TestWindowPlace)
#include "test_windowplace.moc"
