/*
 * Checks the canvas drawing behind paint boxes and bevels. init() builds a fresh hidden 200×200
 * green window for each test, and each test places a control on it, draws through its Canvas(),
 * and reads pixels back. Pixels come either from the box's own Image() or from a grab of the shown
 * window. A paint box's image starts as the resolved button-face colour, so expected pixels are
 * built from resolved system colours. Counting subclasses record paint calls so tests can check
 * that fills are batched and Repaint() is immediate.
 */
#include "pixelcolors.h"
#include "syscolors.h"
#include "tbevel.h"
#include "tcanvas.h"
#include "tpaintbox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QtTest>

#include <memory>

// A paint box that counts its paints.
class CountingPaintBox : public TPaintBox {
public:
    using TPaintBox::TPaintBox;
    // Incremented on each paintEvent before the base class paints; tests compare it with a
    // baseline taken after the shown window has settled.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override {
        ++paints;
        TPaintBox::paintEvent(event);
    }
};

// A bevel that counts its paint messages.
class CountingBevel : public TBevel {
public:
    using TBevel::TBevel;
    // Incremented on each WMPaint call before the base handler runs; repaintIsImmediate reads it
    // right after Repaint() returns.
    int paints = 0;

protected:
    void WMPaint() override {
        ++paints;
        TBevel::WMPaint();
    }
};

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paintBoxStartsAsButtonFace();
    void fillRectEdges_data();
    void fillRectEdges();
    void clearBrushFillsNothing();
    void systemColourResolvedWhenDrawn();
    void imageCopyStaysAsItWas();
    void drawingSurvivesRepaint();
    void fillsAreBatchedIntoOnePaint();
    void paintBoxFollowsItsSize();

    void textMeasures();
    void textOutBackground_data();
    void textOutBackground();

    void bevelEdges();
    void boundsAndVisibility();
    void repaintIsImmediate();

private:
    // Parent of every control under test; recreated in init() and reset in cleanup(), so each test
    // starts with a new hidden window.
    std::unique_ptr<QWidget> window;
    // Set in init() to a 16-pixel font with antialiasing off, so glyph pixels come out in the
    // exact font colour and can be counted.
    QFont font;
};

void TestCanvas::init() {
    window = std::make_unique<QWidget>();
    window->resize(200, 200);
    QPalette palette = window->palette();
    // A green background distinct from button face, so pixels outside a control show it; several
    // tests expect exactly QColor(0, 128, 0) there.
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    font = QFont("DejaVu Sans");
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
}

void TestCanvas::cleanup() {
    window.reset();
}

// The image takes the box's own size, 150×150 although it is placed at 3,4, and every pixel is
// clBtnFace as resolved at run time.
void TestCanvas::paintBoxStartsAsButtonFace() {
    TPaintBox box(window.get());
    box.setGeometry(3, 4, 150, 150);
    const QImage image = box.Image();
    QCOMPARE(image.size(), QSize(150, 150));
    const QColor face = resolved(clBtnFace);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
            QCOMPARE(pixel(image, x, y), face);
}

// FillRect's right and bottom edges are exclusive, so 35,10 to 40,15 fills a 5×5 block at 35,10.
// Edges are clipped to the 150×150 box, so 148..160 fills only columns 148 and 149, and an empty
// or inverted span fills nothing.
void TestCanvas::fillRectEdges_data() {
    QTest::addColumn<QRect>("edges"); // left, top as x, y; right, bottom as width, height
    QTest::addColumn<QRect>("filled");

    QTest::newRow("first cell") << QRect(0, 0, 5, 5) << QRect(0, 0, 5, 5);
    QTest::newRow("a middle cell") << QRect(35, 10, 40, 15) << QRect(35, 10, 5, 5);
    QTest::newRow("last cell") << QRect(145, 145, 150, 150) << QRect(145, 145, 5, 5);
    QTest::newRow("whole box") << QRect(0, 0, 150, 150) << QRect(0, 0, 150, 150);
    QTest::newRow("past right and bottom") << QRect(148, 140, 160, 155) << QRect(148, 140, 2, 10);
    QTest::newRow("past left and top") << QRect(-10, -3, 2, 1) << QRect(0, 0, 2, 1);
    QTest::newRow("wholly outside") << QRect(150, 0, 160, 10) << QRect();
    QTest::newRow("no width") << QRect(10, 10, 10, 20) << QRect();
    QTest::newRow("no height") << QRect(10, 10, 20, 10) << QRect();
    QTest::newRow("inverted") << QRect(20, 20, 10, 10) << QRect();
}

void TestCanvas::fillRectEdges() {
    QFETCH(QRect, edges);
    QFETCH(QRect, filled);

    TPaintBox box(window.get());
    box.setGeometry(0, 0, 150, 150);
    // The colour value keeps red in its low byte: the loop below expects 0x00563412 to read back
    // as red 0x12, green 0x34, blue 0x56.
    box.Canvas()->SetBrushColor(0x00563412);
    box.Canvas()->FillRect(edges.x(), edges.y(), edges.width(), edges.height());

    const QImage image = box.Image();
    const QColor face = resolved(clBtnFace);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) {
            const QColor expected = filled.contains(x, y) ? QColor(0x12, 0x34, 0x56) : face;
            // Stops at the first wrong pixel and reports its position instead of running 22,500
            // separate comparisons.
            if (pixel(image, x, y) != expected)
                QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
}

void TestCanvas::clearBrushFillsNothing() {
    TPaintBox box(window.get());
    box.setGeometry(0, 0, 20, 20);
    // A deep copy taken before the clear-brush fill, to compare the image with afterwards.
    const QImage before = box.Image().copy();
    box.Canvas()->SetBrushColor(clBlack);
    // With bsClear the fill must leave every pixel as it was despite the black brush; switching
    // back to bsSolid shows the brush colour was kept.
    box.Canvas()->SetBrushStyle(bsClear);
    box.Canvas()->FillRect(0, 0, 20, 20);
    QCOMPARE(box.Image(), before);
    box.Canvas()->SetBrushStyle(bsSolid);
    box.Canvas()->FillRect(0, 0, 20, 20);
    QCOMPARE(pixel(box.Image(), 10, 10), QColor(Qt::black));
}

// A system colour must be resolved to real RGB at fill time, so the shadow-filled left half reads
// as the resolved shadow colour.
void TestCanvas::systemColourResolvedWhenDrawn() {
    TPaintBox box(window.get());
    box.setGeometry(0, 0, 10, 10);
    box.Canvas()->SetBrushColor(clBlack);
    box.Canvas()->FillRect(0, 0, 10, 10);
    box.Canvas()->SetBrushColor(clBtnShadow);
    box.Canvas()->FillRect(0, 0, 5, 10);
    QCOMPARE(pixel(box.Image(), 2, 2), resolved(clBtnShadow));
    QVERIFY(resolved(clBtnShadow) != QColor(0x10, 0, 0));
    box.Canvas()->SetBrushColor(clBtnFace);
    // Right and bottom are edges, so this covers columns 5 to 9 of the 10-wide box, which includes
    // the checked pixel 7,2.
    box.Canvas()->FillRect(5, 0, 10, 10);
    QCOMPARE(pixel(box.Image(), 7, 2), resolved(clBtnFace));
}

// Image() must return a snapshot: a later black fill must not reach the copy taken while the box
// was white.
void TestCanvas::imageCopyStaysAsItWas() {
    TPaintBox box(window.get());
    box.setGeometry(0, 0, 10, 10);
    box.Canvas()->SetBrushColor(clWhite);
    box.Canvas()->FillRect(0, 0, 10, 10);
    const QImage copy = box.Image();
    box.Canvas()->SetBrushColor(clBlack);
    box.Canvas()->FillRect(0, 0, 10, 10);
    QCOMPARE(pixel(copy, 5, 5), QColor(Qt::white));
    QCOMPARE(pixel(box.Image(), 5, 5), QColor(Qt::black));
}

// The box sits at 30,20, so after the repaints window pixels 30..34 by 20..24 are red, column 35
// is button face, and column 29 is the window's green.
void TestCanvas::drawingSurvivesRepaint() {
    TPaintBox box(window.get());
    box.setGeometry(30, 20, 150, 150);
    // With red in the low byte, 0x000000FF is pure red, as the pixels checked below expect.
    box.Canvas()->SetBrushColor(0x000000FF);
    box.Canvas()->FillRect(0, 0, 5, 5);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    box.Repaint();
    window->repaint();
    const QImage shown = window->grab().toImage();
    QCOMPARE(pixel(shown, 30, 20), QColor(255, 0, 0));
    QCOMPARE(pixel(shown, 34, 24), QColor(255, 0, 0));
    QCOMPARE(pixel(shown, 35, 24), resolved(clBtnFace));
    QCOMPARE(pixel(shown, 29, 20), QColor(0, 128, 0));
    QCOMPARE(pixel(box.Image(), 4, 4), QColor(255, 0, 0));
}

// 900 fills of 5×5 cells must not paint the box while they run, and must reach the screen in at
// most two later paints.
void TestCanvas::fillsAreBatchedIntoOnePaint() {
    CountingPaintBox box(window.get());
    box.setGeometry(0, 0, 150, 150);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Drains the paints caused by showing, so the count taken next is a stable baseline.
    QCoreApplication::processEvents();
    const int before = box.paints;
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c) {
            box.Canvas()->SetBrushColor(RGBToColor(r * 8, c * 8, 0));
            // Cell c, r spans x 5c to 5c+5 with red 8r and green 8c. The last cell, c = r = 29,
            // covers 145..149 and shows 232,232,0, while pixel 5,145 lies in c = 1, r = 29 and
            // shows 232,8,0.
            box.Canvas()->FillRect(5 * c, 5 * r, 5 * c + 5, 5 * r + 5);
        }
    // The fills themselves must not have painted.
    QCOMPARE(box.paints, before);
    // QTRY_VERIFY runs the event loop until a paint arrives.
    QTRY_VERIFY(box.paints > before);
    // At most two paints for all 900 fills shows they were batched.
    QVERIFY(box.paints <= before + 2);
    const QImage shown = box.grab().toImage();
    QCOMPARE(pixel(shown, 149, 149), QColor(29 * 8, 29 * 8, 0));
    QCOMPARE(pixel(shown, 5, 145), QColor(29 * 8, 8, 0));
}

void TestCanvas::paintBoxFollowsItsSize() {
    TPaintBox box(window.get());
    box.setGeometry(0, 0, 10, 10);
    box.Canvas()->SetBrushColor(clBlack);
    box.Canvas()->FillRect(0, 0, 10, 10);
    // Hidden, the box gets no resize event; drawing must still reach the new area.
    box.SetWidth(20);
    // Fills the single pixel 15,0 in the widened area; pixel 12,0 was never drawn and must read as
    // button face in the grown image.
    box.Canvas()->FillRect(15, 0, 16, 1);
    const QImage image = box.Image();
    QCOMPARE(image.size(), QSize(20, 10));
    QCOMPARE(pixel(image, 9, 9), QColor(Qt::black));
    QCOMPARE(pixel(image, 12, 0), resolved(clBtnFace));
    QCOMPARE(pixel(image, 15, 0), QColor(Qt::black));
}

// TextWidth and TextHeight must match QFontMetrics for the canvas font, first with no device and
// then for metrics taken on an image.
void TestCanvas::textMeasures() {
    TCanvas canvas;
    canvas.SetFont(font);
    const QFontMetrics metrics(font);
    QCOMPARE(canvas.TextWidth("Marovel"), metrics.horizontalAdvance("Marovel"));
    QCOMPARE(canvas.TextWidth("\x82\xA0"), metrics.horizontalAdvance(QStringLiteral("あ")));
    QCOMPARE(canvas.TextWidth(""), 0);
    QCOMPARE(canvas.TextHeight("Marovel"), metrics.height());
    QVERIFY(canvas.TextHeight("Marovel") > 0);

    QImage image(50, 50, QImage::Format_RGB32);
    canvas.setDevice(&image);
    const QFontMetrics onImage(font, &image);
    QCOMPARE(canvas.TextWidth("Marovel"), onImage.horizontalAdvance("Marovel"));
    canvas.setDevice(nullptr);
}

void TestCanvas::textOutBackground_data() {
    QTest::addColumn<bool>("solid");
    QTest::newRow("solid") << true;
    QTest::newRow("clear") << false;
}

// TextOut draws in the font colour. With bsSolid the rest of the text cell, from 7,5 and TextWidth
// by TextHeight in size, takes the white brush; with bsClear it keeps the green fill, and nothing
// outside the cell changes.
void TestCanvas::textOutBackground() {
    QFETCH(bool, solid);

    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    TCanvas canvas;
    canvas.setDevice(&image);
    canvas.SetFont(font);
    // With red in the low byte, 0x00FF0000 is pure blue, the colour the loop counts as glyph
    // strokes.
    canvas.SetFontColor(0x00FF0000);
    canvas.SetBrushColor(clWhite);
    canvas.SetBrushStyle(solid ? bsSolid : bsClear);
    canvas.TextOut(7, 5, "W");
    // Ends drawing on the image before its pixels are read.
    canvas.release();

    const int w = canvas.TextWidth("W");
    const int h = canvas.TextHeight("W");
    const QRect cell(7, 5, w, h);
    const QColor green(0, 128, 0);
    const QColor blue(0, 0, 255);
    int strokes = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = pixel(image, x, y);
            if (c == blue) {
                ++strokes;
                QVERIFY(cell.contains(x, y));
            } else if (cell.contains(x, y)) {
                QCOMPARE(c, solid ? QColor(Qt::white) : green);
            } else {
                QCOMPARE(c, green);
            }
        }
    // More than 10 blue pixels shows a glyph was drawn, not only a background.
    QVERIFY(strokes > 10);
}

// A 16×12 bevel at 10,20 draws a one-pixel frame and nothing inside: shadow on the left column and
// top row, highlight on the right column and bottom row, and the window's green inside and around
// it.
void TestCanvas::bevelEdges() {
    TBevel bevel(window.get());
    bevel.setGeometry(10, 20, 16, 12);
    bevel.setToolTip("hint");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage shown = window->grab().toImage();
    const QColor shadow = resolved(clBtnShadow);
    const QColor light = resolved(clBtnHighlight);
    const QColor inside(0, 128, 0);
    QVERIFY(shadow != light && shadow != inside && light != inside);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            QColor expected = inside;
            // x == 0 is tested first, so the bottom-left corner 0,11 is shadow. The top row stops
            // at x 14, so the top-right corner 15,0 is highlight.
            if (x == 0 || (y == 0 && x < 15))
                expected = shadow;
            else if (x == 15 || y == 11)
                expected = light;
            if (pixel(shown, 10 + x, 20 + y) != expected)
                QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
    // The pixel just left of the frame and the one diagonally past its bottom-right corner (26,32)
    // must stay window background.
    QCOMPARE(pixel(shown, 9, 20), inside);
    QCOMPARE(pixel(shown, 26, 32), inside);
    // A hint must be able to show, so the bevel takes hover events.
    QVERIFY(!bevel.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A new bevel has an empty geometry. Left, Top, Width and Height must then mirror the widget's
// geometry after move, SetWidth and SetHeight, even with x 245 lying past the 200-wide window.
void TestCanvas::boundsAndVisibility() {
    TBevel bevel(window.get());
    QCOMPARE(QRect(bevel.Left(), bevel.Top(), bevel.Width(), bevel.Height()), QRect());
    bevel.move(245, 4);
    bevel.SetWidth(157);
    bevel.SetHeight(150);
    QCOMPARE(bevel.geometry(), QRect(245, 4, 157, 150));
    QCOMPARE(QRect(bevel.Left(), bevel.Top(), bevel.Width(), bevel.Height()),
             QRect(245, 4, 157, 150));
    // It takes no focus, fills no background and is not opaque, so its parent shows through inside
    // the frame.
    QCOMPARE(bevel.focusPolicy(), Qt::NoFocus);
    QVERIFY(!bevel.autoFillBackground());
    QVERIFY(!bevel.testAttribute(Qt::WA_OpaquePaintEvent));

    // The flag is the control's own, not whether its window is on screen yet.
    QVERIFY(bevel.Visible());
    bevel.setVisible(false);
    QVERIFY(!bevel.Visible());
    bevel.setVisible(true);
    QVERIFY(bevel.Visible());
}

// Repaint() on a control whose window is not shown paints nothing. Once shown, it paints exactly
// once before returning, and after being hidden it paints nothing.
void TestCanvas::repaintIsImmediate() {
    CountingBevel bevel(window.get());
    bevel.setGeometry(0, 0, 20, 20);
    bevel.Repaint();
    QCOMPARE(bevel.paints, 0); // its window is not shown yet

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Lets the paints caused by showing finish, so the count taken before Repaint is stable.
    QCoreApplication::processEvents();
    const int before = bevel.paints;
    bevel.Repaint();
    QCOMPARE(bevel.paints, before + 1);

    bevel.setVisible(false);
    bevel.Repaint();
    QCOMPARE(bevel.paints, before + 1);
}

QTEST_MAIN(TestCanvas)
#include "test_canvas.moc"
