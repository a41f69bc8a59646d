#include "gridimage.h"

#include <QtTest>

// The colour grid as a raster image and as PNG bytes: one flat square per cell, each
// exactly its cell's colour, at 96 dpi.
class TestGridImage : public QObject {
    Q_OBJECT

private slots:
    void squares_data();
    void squares();
    void pngHoldsTheSameImage();
};

namespace {

// Two rows of three cells; TColor holds red in the low byte.
GeneratedTable twoByThree() {
    GeneratedTable table;
    table.rows = 2;
    table.cols = 3;
    table.cellColors = {0x0000FFFF, 0x00FF00FF, 0x00123456,  // #FFFF00 #FF00FF #563412
                        0x00FF0000, 0x00FFFF00, 0x00000000}; // #0000FF #00FFFF #000000
    return table;
}

const char *const kWanted[2][3] = {{"#ffff00", "#ff00ff", "#563412"},
                                   {"#0000ff", "#00ffff", "#000000"}};

constexpr int kDotsPerMeter = 3780; // 96 dpi

void compareSquares(const QImage &image, int size) {
    QCOMPARE(image.size(), QSize(3 * size, 2 * size));
    QCOMPARE(image.dotsPerMeterX(), kDotsPerMeter);
    QCOMPARE(image.dotsPerMeterY(), kDotsPerMeter);
    QVERIFY(!image.hasAlphaChannel());
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Each square's first and last pixel: the squares neither overlap nor leave gaps.
            QCOMPARE(image.pixelColor(c * size, r * size).name(), QString(kWanted[r][c]));
            QCOMPARE(image.pixelColor((c + 1) * size - 1, (r + 1) * size - 1).name(),
                     QString(kWanted[r][c]));
        }
    }
}

} // namespace

void TestGridImage::squares_data() {
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<int>("size"); // the square's side drawn

    QTest::newRow("1 pixel") << 1 << 1;
    QTest::newRow("the default 20") << 20 << 20;
    QTest::newRow("the largest, 100") << 100 << 100;
    QTest::newRow("0 is taken as 1") << 0 << 1;
    QTest::newRow("below 0 is taken as 1") << -5 << 1;
    QTest::newRow("101 is taken as 100") << 101 << 100;
}

void TestGridImage::squares() {
    QFETCH(int, cellSize);
    QFETCH(int, size);
    compareSquares(GridImage(twoByThree(), cellSize), size);
}

void TestGridImage::pngHoldsTheSameImage() {
    const QByteArray png = GridPng(twoByThree(), 7);
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage read = QImage::fromData(png, "PNG");
    QVERIFY(!read.isNull());
    compareSquares(read, 7);
}

QTEST_APPLESS_MAIN(TestGridImage)
#include "test_gridimage.moc"
