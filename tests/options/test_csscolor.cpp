#include "csscolor.h"

#include <QtTest>

// The reader of CSS colours on its own: the edges of CSS's syntax (numbers and percentages
// mixed, none, angle units, the legacy comma form, whitespace and case), alpha, and colours
// outside sRGB brought in by gamut mapping. The lab, lch, oklab and oklch bytes come from
// css_colour_reference.py (CSS Color 4's formulas in Python's own maths), not from this reader.
// tests/web/css-colours.txt holds the common colours for the command line and the module.
class TestCssColor : public QObject {
    Q_OBJECT
private slots:
    void colours_data();
    void colours();
    void refused_data();
    void refused();
    void everyNamedColour();
};

namespace {

QString hex(TColor c) {
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(c), 2, 16, QChar('0'))
        .arg(GreenOf(c), 2, 16, QChar('0'))
        .arg(BlueOf(c), 2, 16, QChar('0'))
        .toUpper();
}

} // namespace

void TestCssColor::colours_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // #RRGGBB
    QTest::addColumn<bool>("mapped");
    const auto row = [](const char *text, const char *expected, bool mapped = false) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromLatin1(expected) << mapped;
    };
    // Numbers and percentages, mixed in the modern form; halves round up; clamped, not mapped.
    row("rgb(50% 128 0)", "#808000");
    row("rgb(127.5 0 0)", "#800000");
    row("rgb(127.49 0 0)", "#7F0000");
    row("rgb(300 -20 0)", "#FF0000");
    row("rgb(1e3 0 0)", "#FF0000");
    row("rgb(2.55e2 +0 .0e0)", "#FF0000");
    row("rgb(25500e-2 0 0)", "#FF0000");
    row("rgb(100%,0%,0%)", "#FF0000");
    row("hsl(120 100 50)", "#00FF00");
    row("hsl(120 100% 50)", "#00FF00");
    row("hwb(120 20 20)", "#33CC33");
    // none is 0.
    row("rgb(none none none)", "#000000");
    row("hsl(none 0% 50%)", "#808080");
    row("oklch(0.6 none 120)", "#808080");
    row("oklab(60% none none)", "#808080");
    // Angles.
    row("hsl(200grad 100% 50%)", "#00FFFF");
    row("hsl(0.5turn 100% 50%)", "#00FFFF");
    row("hsl(3.14159265rad 100% 50%)", "#00FFFF");
    row("hsl(-120 100% 50%)", "#0000FF");
    row("hsl(480deg 100% 50%)", "#00FF00");
    row("oklch(70% 0.1 -160)", "#40B1B7");
    row("lch(60% 40 1.5708rad)", "#A18F48");
    row("lch(50% 50 0.5turn)", "#008975", true);
    row("oklch(60% 0.15 3.14159rad)", "#009883", true);
    // hwb's whiteness and blackness past 100% together make a grey.
    row("hwb(0 50% 50%)", "#808080");
    row("hwb(0 70% 70%)", "#808080");
    // Percentages as each space scales them: lab a/b 125, lch C 150, oklab a/b and oklch C 0.4.
    row("lab(50% 40% -40%)", "#A753CE");
    row("lch(50% 50% 120)", "#468600", true);
    row("oklab(0.5 -40% 40%)", "#307600", true);
    row("oklch(0.7 50% 150)", "#00BF54", true);
    // Lightness clamped to its range; beyond sRGB at the ends, white and black.
    row("lab(120% 0 0)", "#FFFFFF");
    row("oklch(1.2 0 0)", "#FFFFFF");
    row("oklch(100% 0.3 20)", "#FFFFFF", true);
    row("oklch(0% 0.3 20)", "#000000", true);
    // Gamut mapping.
    row("oklab(0.5 -0.3 0.2)", "#007C02", true);
    row("lch(80% 150 300)", "#D1D2FF", true);
    row("oklch(50% 0.3 270)", "#3429FF", true);
    row("oklch(90% 0.3 100)", "#FFDF00", true);
    // Whitespace and case; alpha 1 in every form, and above 1 clamped to it.
    row("  rgb( 255\t0\n0 )  ", "#FF0000");
    row("RGBA(255 , 0 , 0 , 1)", "#FF0000");
    row("OKLCH(62.8% 0.258 29.2DEG)", "#FF0000", true);
    row("rgb(255 0 0/1)", "#FF0000");
    row("rgb(255 0 0 / 100%)", "#FF0000");
    row("rgb(255 0 0 / 2)", "#FF0000");
    row("#F00F", "#FF0000");
    row("DarkSlateGrey", "#2F4F4F");
    row("LightGoldenrodYellow", "#FAFAD2");
}

void TestCssColor::colours() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, mapped);
    const CssColorReading reading = ReadCssColor(text.toStdString());
    QVERIFY2(reading.color, reading.fault.c_str());
    QCOMPARE(hex(*reading.color), expected);
    QCOMPARE(reading.mapped, mapped);
    QVERIFY(reading.fault.empty());
}

void TestCssColor::refused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault"); // a part of the reason; empty: no CSS colour at all
    const auto row = [](const char *text, const char *fault = "") {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(fault);
    };
    row("rgb(255 0 0 / 50%)", "has alpha 50%: a table cell has nothing beneath it");
    row("rgba(255,0,0,0.999)", "has alpha 0.999");
    row("hsl(0 100% 50% / none)", "has alpha none");
    row("#f008", "has alpha 8 (hexadecimal; opaque is f)");
    row("Transparent", "is fully transparent");
    row("currentColor", "is the colour of the text around an element");
    for (const char *bad : {"",
                            "  ",
                            "notacolour",
                            "#ggg",
                            "#12345",
                            "#",
                            "rgb(255 0)",
                            "rgb(255 0 0 /)",
                            "rgb(255 0 0 / 1 / 1)",
                            "rgb(255 0 0",
                            "rgb (255 0 0)",
                            "rgb(255px 0 0)",
                            "rgb(100%, 0, 0)",
                            "rgb(none, 0, 0)",
                            "hsl(120, 100, 50)",
                            "hsl(0 100% 50% deg)",
                            "hsl(0 100% 50%deg)",
                            "lab(50 0 0deg)",
                            "hwb(0, 0%, 0%)",
                            "lab(50%, 0, 0)",
                            "color(srgb 1 0 0)",
                            "rgb(calc(255) 0 0)",
                            "rgb(255 0 0 1)",
                            "rgb(5. 0 0)",
                            "rgb(+-5 0 0)",
                            "oklch(62.8% 0.258 29.2 / )",
                            "red blue",
                            "rgb(255,0,0,)"})
        row(bad);
}

void TestCssColor::refused() {
    QFETCH(QString, text);
    QFETCH(QString, fault);
    const CssColorReading reading = ReadCssColor(text.toStdString());
    QVERIFY2(!reading.color, qPrintable(hex(reading.color.value_or(0))));
    if (fault.isEmpty()) {
        QCOMPARE(QString::fromStdString(reading.fault), QString());
        QCOMPARE(reading.refusal, CssColorReading::Refusal::None);
    } else {
        QVERIFY2(QString::fromStdString(reading.fault).contains(fault), reading.fault.c_str());
        QVERIFY(reading.refusal != CssColorReading::Refusal::None);
        // The alpha as given, for a front end's own words.
        QCOMPARE(reading.refusal == CssColorReading::Refusal::Alpha,
                 fault.startsWith(QStringLiteral("has alpha ")));
        QCOMPARE(!reading.alpha.empty(), reading.refusal == CssColorReading::Refusal::Alpha);
    }
}

// The 148 names, as CSS lists them (gray and grey both), each read in upper case too.
void TestCssColor::everyNamedColour() {
    const QStringList names =
        QStringLiteral(
            "aliceblue antiquewhite aqua aquamarine azure beige bisque black blanchedalmond blue "
            "blueviolet brown burlywood cadetblue chartreuse chocolate coral cornflowerblue "
            "cornsilk "
            "crimson cyan darkblue darkcyan darkgoldenrod darkgray darkgreen darkgrey darkkhaki "
            "darkmagenta darkolivegreen darkorange darkorchid darkred darksalmon darkseagreen "
            "darkslateblue darkslategray darkslategrey darkturquoise darkviolet deeppink "
            "deepskyblue "
            "dimgray dimgrey dodgerblue firebrick floralwhite forestgreen fuchsia gainsboro "
            "ghostwhite gold goldenrod gray green greenyellow grey honeydew hotpink indianred "
            "indigo "
            "ivory khaki lavender lavenderblush lawngreen lemonchiffon lightblue lightcoral "
            "lightcyan "
            "lightgoldenrodyellow lightgray lightgreen lightgrey lightpink lightsalmon "
            "lightseagreen "
            "lightskyblue lightslategray lightslategrey lightsteelblue lightyellow lime limegreen "
            "linen magenta maroon mediumaquamarine mediumblue mediumorchid mediumpurple "
            "mediumseagreen mediumslateblue mediumspringgreen mediumturquoise mediumvioletred "
            "midnightblue mintcream mistyrose moccasin navajowhite navy oldlace olive olivedrab "
            "orange orangered orchid palegoldenrod palegreen paleturquoise palevioletred "
            "papayawhip "
            "peachpuff peru pink plum powderblue purple rebeccapurple red rosybrown royalblue "
            "saddlebrown salmon sandybrown seagreen seashell sienna silver skyblue slateblue "
            "slategray slategrey snow springgreen steelblue tan teal thistle tomato turquoise "
            "violet "
            "wheat white whitesmoke yellow yellowgreen")
            .split(' ');
    QCOMPARE(names.size(), 148);
    for (const QString &name : names) {
        const CssColorReading lower = ReadCssColor(name.toStdString());
        const CssColorReading upper = ReadCssColor(name.toUpper().toStdString());
        QVERIFY2(lower.color && upper.color && *lower.color == *upper.color, qPrintable(name));
        QVERIFY(!lower.mapped);
    }
    // Spelling pairs agree.
    for (const char *pair : {"gray grey", "darkgray darkgrey", "aqua cyan", "fuchsia magenta",
                             "lightslategray lightslategrey", "dimgray dimgrey"}) {
        const QStringList two = QString::fromLatin1(pair).split(' ');
        QCOMPARE(*ReadCssColor(two[0].toStdString()).color,
                 *ReadCssColor(two[1].toStdString()).color);
    }
}

QTEST_GUILESS_MAIN(TestCssColor)
#include "test_csscolor.moc"
