/*
 * These tests cover the OKLCH path. They check MixOklch's four hue directions and its handling of
 * hueless colours, and whole rows and columns generated with Interpolation::Oklch against colours
 * read from browser rendering. They also check GenerateTable's two-stage corner scheme and
 * FindLowestContrast's choice of the cell whose text contrast is worst. The helpers convert
 * between hex strings and TColor and build colours that differ only in hue, so each hue case
 * leaves lightness and chroma fixed.
 */
#include "contrastcheck.h"
#include "oklch.h"
#include "tablegenerator.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(HueDirection)
Q_DECLARE_METATYPE(TextColorMode)

namespace {

// An optional leading # is skipped, and the rest is read as 0xRRGGBB and split into red, green and
// blue, so "#FF0000" gives red 255. Text that is not hex reads as 0, that is, black.
TColor FromHex(const QString &hex) {
    const unsigned v = hex.mid(hex.startsWith('#') ? 1 : 0).toUInt(nullptr, 16);
    return RGBToColor(v >> 16, (v >> 8) & 0xFF, v & 0xFF);
}

// The result is six upper-case hex digits in red, green, blue order, each channel padded to two
// digits, the same form as the expected data and the bgcolor text.
QString Hex(TColor c) {
    return QStringLiteral("%1%2%3")
        .arg(RedOf(c), 2, 16, QChar('0'))
        .arg(GreenOf(c), 2, 16, QChar('0'))
        .arg(BlueOf(c), 2, 16, QChar('0'))
        .toUpper();
}

// Lightness 0.6 and chroma 0.1 are fixed, so hueFixUp can check that both pass through the mix
// unchanged while only the hue moves.
OklchColor Hued(double h) {
    return {0.6, 0.1, h, false};
}

} // namespace

class TestHue : public QObject {
    Q_OBJECT
private slots:
    void hueFixUp_data();
    void hueFixUp();
    void greyEndTakesTheOtherHue();
    void oneRowAgainstBrowsers_data();
    void oneRowAgainstBrowsers();
    void twoStagesAndCorners();
    void lowestContrast_data();
    void lowestContrast();
};

// Increasing and decreasing set the turn regardless of which arc is shorter. Longer on equal hues
// goes a full turn, so the midpoint lies 180 away: 30 gives 210. For 100 to 200, longer runs down
// through 0 to -60, which puts the midpoint at -30, that is, 330. For the opposite hues 0 and 180,
// shorter and longer both reach 90.
void TestHue::hueFixUp_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<HueDirection>("direction");
    QTest::addColumn<double>("middle");
    // The hue halfway, worked by hand from the four rules for hues 10 and 350 both ways round,
    // equal hues, and ends exactly opposite.
    QTest::newRow("10-350 shorter") << 10.0 << 350.0 << HueDirection::Shorter << 0.0;
    QTest::newRow("10-350 longer") << 10.0 << 350.0 << HueDirection::Longer << 180.0;
    QTest::newRow("10-350 increasing") << 10.0 << 350.0 << HueDirection::Increasing << 180.0;
    QTest::newRow("10-350 decreasing") << 10.0 << 350.0 << HueDirection::Decreasing << 0.0;
    QTest::newRow("350-10 shorter") << 350.0 << 10.0 << HueDirection::Shorter << 0.0;
    QTest::newRow("350-10 longer") << 350.0 << 10.0 << HueDirection::Longer << 180.0;
    QTest::newRow("350-10 increasing") << 350.0 << 10.0 << HueDirection::Increasing << 0.0;
    QTest::newRow("350-10 decreasing") << 350.0 << 10.0 << HueDirection::Decreasing << 180.0;
    QTest::newRow("30-30 shorter") << 30.0 << 30.0 << HueDirection::Shorter << 30.0;
    QTest::newRow("30-30 longer: once round") << 30.0 << 30.0 << HueDirection::Longer << 210.0;
    QTest::newRow("30-30 increasing") << 30.0 << 30.0 << HueDirection::Increasing << 30.0;
    QTest::newRow("30-30 decreasing") << 30.0 << 30.0 << HueDirection::Decreasing << 30.0;
    QTest::newRow("0-180 shorter") << 0.0 << 180.0 << HueDirection::Shorter << 90.0;
    QTest::newRow("0-180 longer") << 0.0 << 180.0 << HueDirection::Longer << 90.0;
    QTest::newRow("100-200 longer") << 100.0 << 200.0 << HueDirection::Longer << 330.0;
    QTest::newRow("200-100 increasing") << 200.0 << 100.0 << HueDirection::Increasing << 330.0;
}

void TestHue::hueFixUp() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(HueDirection, direction);
    QFETCH(double, middle);
    const OklchColor mix = MixOklch(Hued(from), Hued(to), 0.5, direction);
    // The hue must lie within 1e-9 of the hand-worked value and be normalised into [0, 360), so a
    // midpoint of -30 must be reported as 330.
    QVERIFY2(std::abs(mix.h - middle) < 1e-9, qPrintable(QString::number(mix.h)));
    QVERIFY(mix.h >= 0 && mix.h < 360);
    QCOMPARE(mix.L, 0.6);
    QCOMPARE(mix.C, 0.1);
}

void TestHue::greyEndTakesTheOtherHue() {
    // White's hue is powerless: mixed with red, every step keeps red's hue, in any direction but
    // longer, which goes once round from red's hue.
    const OklchColor white = ToOklch(clWhite), red = ToOklch(RGBToColor(255, 0, 0));
    QVERIFY(white.hueless);
    QVERIFY(!red.hueless);
    for (double t : {0.25, 0.5, 0.75}) {
        QCOMPARE(MixOklch(white, red, t, HueDirection::Shorter).h, red.h);
        QCOMPARE(MixOklch(red, white, t, HueDirection::Decreasing).h, red.h);
    }
    // Two greys stay grey: no hue appears from rounding.
    const OklchColor mid = MixOklch(white, ToOklch(clBlack), 0.5, HueDirection::Longer);
    QVERIFY(mid.hueless);
    const TColor grey = FromOklch(mid);
    QCOMPARE(RedOf(grey), GreenOf(grey));
    QCOMPARE(GreenOf(grey), BlueOf(grey));
}

// The two browsers' cells are kept as separate lists because they differ by one in a channel in a
// few places, for example B784FF against B884FF. With t = j/(n-1), the first and last cells are
// the end colours themselves.
void TestHue::oneRowAgainstBrowsers_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<HueDirection>("direction");
    QTest::addColumn<QStringList>("chromium");
    QTest::addColumn<QStringList>("firefox");
    // Each cell as Chromium 156 and Firefox ESR 153 draw color-mix(in oklch <direction> hue,
    // from (1-t)*100%, to) at t = j/(n-1), read from headless screenshots (sRGB profile). Several
    // mixes pass outside sRGB (the greens between red and blue): both browsers clip each
    // channel, and so does the generator.
    const auto row = [](const char *cells) { return QString::fromLatin1(cells).split(' '); };
    QTest::newRow("red-red longer: a rainbow")
        << "#FF0000"
        << "#FF0000" << HueDirection::Longer
        << row("FF0000 DE5F00 7B9900 00B35C 00A9DB 0080FF A34FFF E81AAD FF0000")
        << row("FF0000 DE5F00 7B9900 00B35C 00A9DB 0080FF A34FFF E81AAD FF0000");
    QTest::newRow("red-blue shorter")
        << "#FF0000"
        << "#0000FF" << HueDirection::Shorter
        << row("FF0000 F70051 E8007B D400A0 BA00C2 9C00DE 7A00F4 5200FF 0000FF")
        << row("FF0000 F70051 E8007B D400A0 BA00C2 9C00DE 7A00F4 5200FF 0000FF");
    QTest::newRow("red-blue longer")
        << "#FF0000"
        << "#0000FF" << HueDirection::Longer
        << row("FF0000 EA3800 BC6300 6F8200 009300 009462 0082B2 005CEA 0000FF")
        << row("FF0000 EA3800 BC6300 6F8200 009300 009462 0082B2 005CEA 0000FF");
    QTest::newRow("red-blue increasing")
        << "#FF0000"
        << "#0000FF" << HueDirection::Increasing
        << row("FF0000 EA3800 BC6300 6F8200 009300 009462 0082B2 005CEA 0000FF")
        << row("FF0000 EA3800 BC6300 6F8200 009300 009462 0082B2 005CEA 0000FF");
    QTest::newRow("red-blue decreasing")
        << "#FF0000"
        << "#0000FF" << HueDirection::Decreasing
        << row("FF0000 F70051 E8007B D400A0 BA00C2 9C00DE 7A00F4 5200FF 0000FF")
        << row("FF0000 F70051 E8007B D400A0 BA00C2 9C00DE 7A00F4 5200FF 0000FF");
    QTest::newRow("white-red shorter: white's hue powerless")
        << "#FFFFFF"
        << "#FF0000" << HueDirection::Shorter << row("FFFFFF FFD1C8 FFA191 FF6B59 FF0000")
        << row("FFFFFF FFD1C8 FFA191 FF6B59 FF0000");
    QTest::newRow("white-red longer")
        << "#FFFFFF"
        << "#FF0000" << HueDirection::Longer << row("FFFFFF DBE7B7 39D9EF B784FF FF0000")
        << row("FFFFFF DBE7B7 39D9EF B884FF FF0000");
    QTest::newRow("green-green increasing: no turn")
        << "#00FF00"
        << "#00FF00" << HueDirection::Increasing
        << row("00FF00 00FF00 00FF00 00FF00 00FF00 00FF00 00FF00 00FF00 00FF00")
        << row("00FF00 00FF00 00FF00 00FF00 00FF00 00FF00 00FF00 00FF00 00FF00");
    QTest::newRow("yellow-blue shorter") << "#FFFF00"
                                         << "#0000FF" << HueDirection::Shorter
                                         << row("FFFF00 8FF848 00E987 00CFBD 00A7E8 006FFF 0000FF")
                                         << row("FFFF00 8FF848 00E987 00CFBD 00A7E8 006FFF 0000FF");
    QTest::newRow("black-cyan longer") << "#000000"
                                       << "#00FFFF" << HueDirection::Longer
                                       << row("000000 050C16 382640 7B4348 A57732 8CC16C 00FFFF")
                                       << row("000000 050C16 382640 7B4348 A57732 8CC16C 00FFFF");
    QTest::newRow("grey-magenta decreasing")
        << "#808080"
        << "#FF00FF" << HueDirection::Decreasing
        << row("808080 987A96 AE72AB C367C0 D758D5 EB40EA FF00FF")
        << row("808080 987A96 AE72AB C367C0 D758D5 EB40EA FF00FF");
    QTest::newRow("dark blue-sand shorter")
        << "#123456"
        << "#FEDCBA" << HueDirection::Shorter
        << row("123456 324068 4F4C77 6B5983 86678B A07692 B88798 CE9A9D E1AEA4 F1C5AD FEDCBA")
        << row("123456 324068 4F4C77 6B5982 86678B A07692 B88798 CE9A9D E1AEA4 F1C5AD FEDCBA");
}

void TestHue::oneRowAgainstBrowsers() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(HueDirection, direction);
    QFETCH(QStringList, chromium);
    QFETCH(QStringList, firefox);
    // The number of expected cells sets the table length, so each data row can use its own n.
    const int n = int(chromium.size());
    TableSettings s;
    s.interpolation = Interpolation::Oklch;
    s.hue = direction;
    // As a row (bottom corners differ, to show they play no part) and as a column.
    for (bool asRow : {true, false}) {
        s.rows = asRow ? 1 : n;
        s.cols = asRow ? n : 1;
        s.topLeft = FromHex(from);
        s.topRight = asRow ? FromHex(to) : clBlack;
        s.bottomLeft = asRow ? clBlack : FromHex(to);
        s.bottomRight = clWhite;
        const GeneratedTable t = GenerateTable(s);
        for (int k = 0; k < n; ++k) {
            const TColor got = asRow ? t.cellColor(0, k) : t.cellColor(k, 0);
            for (const QStringList *browser : {&chromium, &firefox}) {
                const TColor want = FromHex(browser->at(k));
                // Every channel must lie within 1 of each browser's value. Checking against both
                // lists means the result has to sit where the two agree within that tolerance.
                for (auto channel : {RedOf, GreenOf, BlueOf})
                    QVERIFY2(std::abs(int(channel(got)) - int(channel(want))) <= 1,
                             qPrintable(QStringLiteral("%1 cell %2: %3, browser %4")
                                            .arg(asRow ? "row" : "column")
                                            .arg(k)
                                            .arg(Hex(got), browser->at(k))));
            }
        }
    }
}

void TestHue::twoStagesAndCorners() {
    // Down the edges first, then along the rows: the corners come out as they are, and the
    // middle cell of a 3 x 3 grid is the row mix of the two edge middles.
    TableSettings s;
    s.interpolation = Interpolation::Oklch;
    s.hue = HueDirection::Longer;
    s.rows = s.cols = 3;
    s.topLeft = RGBToColor(255, 0, 0);
    s.topRight = RGBToColor(0, 0, 255);
    s.bottomLeft = RGBToColor(0, 255, 0);
    s.bottomRight = clWhite;
    const GeneratedTable t = GenerateTable(s);
    // Each corner must come back exactly as given, with no rounding drift.
    QCOMPARE(t.cellColor(0, 0), s.topLeft);
    QCOMPARE(t.cellColor(0, 2), s.topRight);
    QCOMPARE(t.cellColor(2, 0), s.bottomLeft);
    QCOMPARE(t.cellColor(2, 2), s.bottomRight);
    const OklchColor left = MixOklch(ToOklch(s.topLeft), ToOklch(s.bottomLeft), 0.5, s.hue);
    const OklchColor right = MixOklch(ToOklch(s.topRight), ToOklch(s.bottomRight), 0.5, s.hue);
    // The middle cell is rebuilt from the mix functions alone: the two edge middles first, then
    // their 0.5 mix in the same hue direction. An exact match shows that GenerateTable uses this
    // order and direction at both stages.
    QCOMPARE(t.cellColor(1, 1), FromOklch(MixOklch(left, right, 0.5, s.hue)));
    // Written into the HTML like any other interpolation.
    QVERIFY(t.html.find("bgcolor=\"#" + Hex(t.cellColor(1, 1)).toStdString() + "\"") !=
            std::string::npos);
}

// Each 2 x 2 table has one top-left colour and one colour shared by the other three cells, so the
// expected position shows which side the worst cell falls on. Worked values: black on blue gives
// 0.1222 / 0.05 ≈ 2.44 at (0,1), the first blue cell in row order. White on yellow gives 1.05 /
// 0.9778 ≈ 1.07. Black on #767676 gives about 4.62, lower than on #777777, so (0,0) is worst.
void TestHue::lowestContrast_data() {
    QTest::addColumn<QString>("topLeft");
    QTest::addColumn<QString>("others");
    QTest::addColumn<TextColorMode>("mode");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<double>("ratio");
    // Ratios worked by hand from WCAG 2's luminance: white 1, #FFFF00 0.9278, #0000FF 0.0722,
    // #777777 0.1845, #767676 0.1812.
    QTest::newRow("none: black text, blue worst")
        << "#FFFF00"
        << "#0000FF" << TextColorMode::None << "" << 0 << 1 << (0.0722 + 0.05) / 0.05;
    QTest::newRow("fixed white: yellow worst")
        << "#FFFF00"
        << "#0000FF" << TextColorMode::Fixed << "#FFFFFF" << 0 << 0 << 1.05 / (0.9278 + 0.05);
    QTest::newRow("auto on greys: black on the darker one")
        << "#767676"
        << "#777777" << TextColorMode::Auto << "" << 0 << 0 << (0.1812 + 0.05) / 0.05;
    QTest::newRow("auto, a tie: the first cell in row order")
        << "#777777"
        << "#777777" << TextColorMode::Auto << "" << 0 << 0 << (0.1845 + 0.05) / 0.05;
    QTest::newRow("fixed same as the cells: ratio 1")
        << "#0000FF"
        << "#0000FF" << TextColorMode::Fixed << "#0000FF" << 0 << 0 << 1.0;
}

void TestHue::lowestContrast() {
    QFETCH(QString, topLeft);
    QFETCH(QString, others);
    QFETCH(TextColorMode, mode);
    QFETCH(QString, fixed);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(double, ratio);
    TableSettings s;
    s.rows = 2;
    s.cols = 2;
    s.topLeft = FromHex(topLeft);
    s.topRight = s.bottomLeft = s.bottomRight = FromHex(others);
    s.textColorMode = mode;
    // An empty fixed string leaves textColor at its default.
    if (!fixed.isEmpty())
        s.textColor = FromHex(fixed);
    const GeneratedTable t = GenerateTable(s);
    const LowestContrast lowest = FindLowestContrast(s, t);
    QCOMPARE(lowest.row, row);
    QCOMPARE(lowest.col, col);
    // Ratios are compared within 0.005, which suits the four-digit luminances the expected values
    // were worked from.
    QVERIFY2(std::abs(lowest.ratio - ratio) < 0.005, qPrintable(QString::number(lowest.ratio)));
    // The reported cell and text colours must be the ones the table and CellTextColor give for
    // that position, so the result cannot name one cell and describe another.
    QCOMPARE(lowest.cell, t.cellColor(row, col));
    QCOMPARE(lowest.text, CellTextColor(s, lowest.cell));
}

QTEST_APPLESS_MAIN(TestHue)
#include "test_hue.moc"
