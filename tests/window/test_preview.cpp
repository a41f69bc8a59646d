#include "previewpainter.h"
#include "syscolors.h"
#include "tpaintbox.h"

#include <QtTest>

// Where each cell's square goes in the preview, and what painting a table leaves there.
class TestPreview : public QObject {
    Q_OBJECT

private slots:
    void previewSquare_data();
    void previewSquare();
    void paintsEveryCellThatFits_data();
    void paintsEveryCellThatFits();
};

void TestPreview::previewSquare_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<bool>("visible");

    QTest::newRow("first cell") << 1 << 1 << 0 << 0 << 5 << 5 << true;
    QTest::newRow("row 2, column 3") << 2 << 3 << 10 << 5 << 15 << 10 << true;
    QTest::newRow("last that fits") << 30 << 30 << 145 << 145 << 150 << 150 << true;
    QTest::newRow("column 31") << 1 << 31 << 150 << 0 << 155 << 5 << false;
    QTest::newRow("row 31") << 31 << 30 << 145 << 150 << 150 << 155 << false;
    QTest::newRow("99 x 99") << 99 << 99 << 490 << 490 << 495 << 495 << false;
}

void TestPreview::previewSquare() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(bool, visible);

    const CellSquare sq = PreviewSquare(row, col);
    QCOMPARE(sq.left, left);
    QCOMPARE(sq.top, top);
    QCOMPARE(sq.right, right);
    QCOMPARE(sq.bottom, bottom);
    QCOMPARE(PreviewSquareVisible(row, col), visible);
}

void TestPreview::paintsEveryCellThatFits_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::newRow("5 x 5, on the button face") << 5 << 5;
    QTest::newRow("30 x 30 fills the box") << 30 << 30;
    QTest::newRow("one row") << 1 << 30;
    QTest::newRow("no rows") << 0 << 5;
    QTest::newRow("45 x 99, cut at the box") << 45 << 99;
}

void TestPreview::paintsEveryCellThatFits() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    TableSettings settings;
    settings.rows = rows;
    settings.cols = cols;
    settings.topLeft = 0x00000080;
    settings.bottomRight = 0x00FF8000;
    const GeneratedTable table = GenerateTable(settings);

    TPaintBox box;
    box.setGeometry(0, 0, PreviewSize, PreviewSize);
    box.Canvas()->SetBrushColor(0x00123456); // what an earlier table left
    box.Canvas()->FillRect(0, 0, PreviewSize, PreviewSize);
    PaintPreview(*box.Canvas(), table);

    const QImage &image = box.Image();
    const QColor face = ResolveColor(clBtnFace);
    for (int y = 0; y < PreviewSize; ++y) {
        for (int x = 0; x < PreviewSize; ++x) {
            const int row = y / PreviewCellSize + 1, col = x / PreviewCellSize + 1;
            const bool cell = row <= table.rows && col <= table.cols;
            const QColor want = cell ? ResolveColor(table.cellColor(row - 1, col - 1)) : face;
            if (image.pixelColor(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, want %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixelColor(x, y).name(), want.name())));
        }
    }
}

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
