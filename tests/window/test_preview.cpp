#include "previewpainter.h"
#include "syscolors.h"
#include "tpaintbox.h"

#include <QtTest>

#include <array>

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

    QTest::newRow("first cell") << 1 << 1 << 0 << 0 << 5 << 5;
    QTest::newRow("row 2, column 3") << 2 << 3 << 10 << 5 << 15 << 10;
    QTest::newRow("last that fits") << 30 << 30 << 145 << 145 << 150 << 150;
    QTest::newRow("column 31") << 1 << 31 << 150 << 0 << 155 << 5;
    QTest::newRow("row 31") << 31 << 30 << 145 << 150 << 150 << 155;
    QTest::newRow("99 x 99") << 99 << 99 << 490 << 490 << 495 << 495;
}

void TestPreview::previewSquare() {
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(int, bottom);

    const CellSquare sq = PreviewSquare(row, col);
    QCOMPARE(sq.left, left);
    QCOMPARE(sq.top, top);
    QCOMPARE(sq.right, right);
    QCOMPARE(sq.bottom, bottom);
}

using Corners = std::array<TColor, 4>; // top left, top right, bottom left, bottom right
Q_DECLARE_METATYPE(Corners)

// Pixels worked out by hand: a cell's square is 5 x 5 from the top left, a default 5 x 5
// table's first row runs #FFFF00, #FFC03F, #FF807F, #FF40BF, #FF00FF, and what no cell
// covers is the button face ("face"). The paint box is larger than the preview, so that
// what lies outside the preview shows whether anything was painted there: it keeps what an
// earlier table left ("earlier", #563412).
void TestPreview::paintsEveryCellThatFits_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<Corners>("corners");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("want");

    const Corners start = {clYellow, clFuchsia, clBlue, clAqua};
    const Corners flat = {0x00996633, 0x00996633, 0x00996633, 0x00996633}; // #336699
    const auto row = [](const char *name, int rows, int cols, const Corners &corners, QPoint pixel,
                        const char *want) {
        QTest::newRow(name) << rows << cols << corners << pixel << QString::fromLatin1(want);
    };
    row("5 x 5: first pixel", 5, 5, start, {0, 0}, "#ffff00");
    row("5 x 5: first cell's last pixel", 5, 5, start, {4, 4}, "#ffff00");
    row("5 x 5: second cell", 5, 5, start, {5, 0}, "#ffc03f");
    row("5 x 5: middle cell", 5, 5, start, {12, 2}, "#ff807f");
    row("5 x 5: top right cell", 5, 5, start, {24, 4}, "#ff00ff");
    row("5 x 5: bottom left cell", 5, 5, start, {0, 24}, "#0000ff");
    row("5 x 5: bottom right cell", 5, 5, start, {24, 24}, "#00ffff");
    row("5 x 5: right of the table", 5, 5, start, {25, 0}, "face");
    row("5 x 5: below the table", 5, 5, start, {0, 25}, "face");
    row("5 x 5: far corner", 5, 5, start, {149, 149}, "face");
    row("30 x 30: last pixel", 30, 30, start, {149, 149}, "#00ffff");
    row("30 x 30: top right", 30, 30, start, {149, 0}, "#ff00ff");
    row("30 x 30: bottom left", 30, 30, start, {0, 149}, "#0000ff");
    row("one row: its end", 1, 30, start, {149, 4}, "#ff00ff");
    row("one row: below it", 1, 30, start, {0, 5}, "face");
    row("no rows", 0, 5, start, {0, 0}, "face");
    row("45 x 99: cut at the box", 45, 99, flat, {149, 149}, "#336699");
    row("45 x 99: right edge", 45, 99, flat, {149, 0}, "#336699");
    row("30 x 30: nothing right of the box", 30, 30, start, {150, 0}, "earlier");
    row("30 x 30: nothing below the box", 30, 30, start, {0, 150}, "earlier");
    row("45 x 99: no column 31", 45, 99, flat, {150, 0}, "earlier");
    row("45 x 99: no row 31", 45, 99, flat, {0, 154}, "earlier");
    row("45 x 99: nothing past the corner", 45, 99, flat, {159, 159}, "earlier");
}

void TestPreview::paintsEveryCellThatFits() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(Corners, corners);
    QFETCH(QPoint, pixel);
    QFETCH(QString, want);
    TableSettings settings;
    settings.rows = rows;
    settings.cols = cols;
    settings.topLeft = corners[0];
    settings.topRight = corners[1];
    settings.bottomLeft = corners[2];
    settings.bottomRight = corners[3];

    constexpr int boxSize = kPreviewSize + 10;
    TPaintBox box;
    box.setGeometry(0, 0, boxSize, boxSize);
    box.Canvas()->SetBrushColor(0x00123456); // what an earlier table left
    box.Canvas()->FillRect(0, 0, boxSize, boxSize);
    PaintPreview(*box.Canvas(), GenerateTable(settings));

    const QColor wanted = want == "face"      ? ResolveColor(clBtnFace)
                          : want == "earlier" ? QColor(0x56, 0x34, 0x12)
                                              : QColor(want);
    QCOMPARE(box.Image().pixelColor(pixel).name(), wanted.name());
}

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
