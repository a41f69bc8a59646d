/*
 * Checks the table generator's three output styles, its automatic text colour, its OKLab blending
 * and its SVG grid against answers built here. Most tests generate the same settings twice, first
 * as given and then with one field changed, and compare the colours and bytes of the two results.
 * Regular expressions run over the Latin-1 view of the output to pull out each cell's six-digit
 * colour in order. The contrast and OKLab tests rebuild their expected values with long-double
 * helpers in the anonymous namespace rather than reusing the generator's own arithmetic. Each test
 * runs once per row that its `_data` function adds.
 */
#include "gridsvg.h"
#include "oklab.h"
#include "tablegenerator.h"
#include "textcolor.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>

// These declarations let QTest data columns and QFETCH carry settings and style values.
Q_DECLARE_METATYPE(TableSettings)
Q_DECLARE_METATYPE(OutputStyle)

namespace {

QByteArray Bytes(const AnsiString &s) {
    // Copies exactly size() bytes, so embedded bytes above 0x7F and any zero bytes are kept.
    return QByteArray(s.data(), qsizetype(s.size()));
}

QByteArray Hex(TColor c) {
    // Passes the channels to RGBToColor with red and blue swapped, then prints the integer in base
    // 16. Colours with a zero top digit come out short, so the text is padded on the left: a value
    // printing as "3B" becomes "00003B". Uppercase matches the [0-9A-F] classes in the patterns
    // below.
    return QByteArray::number(RGBToColor(BlueOf(c), GreenOf(c), RedOf(c)), 16)
        .rightJustified(6, '0')
        .toUpper();
}

TColor FromHex(const QString &hex) {
    // Reads the whole text as one number and splits it into bytes, top byte red and lowest blue,
    // so "123456" gives red 0x12, green 0x34, blue 0x56. An unparsable text yields 0.
    const unsigned v = hex.toUInt(nullptr, 16);
    return RGBToColor(v >> 16, (v >> 8) & 0xFF, v & 0xFF);
}

// Every capture of the pattern's first group, in order.
QStringList Captures(const QByteArray &html, const char *pattern) {
    QStringList out;
    // Both conversions are Latin-1, which maps every byte to one character, so non-ASCII cell text
    // such as the default's high bytes survives the round trip and match positions line up with
    // bytes.
    auto it =
        QRegularExpression(QString::fromLatin1(pattern)).globalMatch(QString::fromLatin1(html));
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

QStringList HexList(const GeneratedTable &t) {
    QStringList out;
    // Lists colours in the order of cellColors, which the tests compare against captures taken in
    // document order.
    for (TColor c : t.cellColors)
        out << QString::fromLatin1(Hex(c));
    return out;
}

// A few tables unlike each other: the default, header cells with every dimension, one cell,
// a wide run with colours that fall short, long rows.
void AddSettingsRows() {
    QTest::addColumn<TableSettings>("settings");
    // An empty TableSettings gives the generator's defaults, which later tests read as a
    // five-by-five table with yellow top-left and aqua bottom-right corners.
    QTest::newRow("default") << TableSettings{};
    TableSettings all;
    all.rows = 3;
    all.cols = 8;
    all.topLeft = 0x000000;
    all.topRight = 0x00003B;
    all.bottomLeft = 0x123456;
    all.bottomRight = 0xFEDCBA;
    all.width = std::string("80");
    all.height = std::string("120");
    all.heightUnit = SizeUnit::Pixels;
    all.spacing = std::string("0");
    all.padding = std::string("4");
    all.border = std::string("3");
    all.UseHeaderCells = true;
    // Markup in the cell text checks that it is written unchanged; the font test escapes it before
    // building a pattern.
    all.cellText = std::string("<b>x</b>");
    QTest::newRow("header, every dimension") << all;
    TableSettings one;
    one.rows = one.cols = 1;
    // Empty cell text makes the patterns that expect text between the tags match an empty run.
    one.cellText.clear();
    QTest::newRow("one empty cell") << one;
    TableSettings big;
    big.rows = big.cols = 30;
    // Only two corners are set, so the other two keep their defaults.
    big.topLeft = clWhite;
    big.bottomRight = clBlack;
    QTest::newRow("30x30") << big;
}

// The CSS Color 4 route from sRGB to OKLab: through CIE XYZ (D65) with that document's
// matrices, in long double, independent of the generator's direct matrices.
struct Lab {
    // Lightness and the two opposing axes, kept in long double so the reference rounds less than
    // the code under test.
    long double L, a, b;
};

long double ToLinear(unsigned byte) {
    const long double c = byte / 255.0L;
    // Small values take the straight-line segment, the rest the 2.4 power curve; byte 0 gives 0
    // and byte 255 gives 1.
    return c <= 0.04045L ? c / 12.92L : std::pow((c + 0.055L) / 1.055L, 2.4L);
}

long double ToEncoded(long double x) {
    // The inverse of ToLinear. Negative inputs fall in the first branch, so std::pow never sees a
    // negative base, and the caller clamps the result.
    return x <= 0.0031308L ? 12.92L * x : 1.055L * std::pow(x, 1 / 2.4L) - 0.055L;
}

Lab RefLab(TColor c) {
    // Decodes each byte to linear light, maps that to XYZ, then to three cone-like responses whose
    // cube roots are mixed into L, a, b.
    const long double r = ToLinear(RedOf(c)), g = ToLinear(GreenOf(c)), b = ToLinear(BlueOf(c));
    const long double x =
        0.41239079926595934L * r + 0.357584339383878L * g + 0.1804807884018343L * b;
    const long double y =
        0.21263900587151027L * r + 0.715168678767756L * g + 0.07219231536073371L * b;
    const long double z =
        0.01933081871559182L * r + 0.11919477979462598L * g + 0.9505321522496607L * b;
    const long double l =
        std::cbrt(0.8190224379967030L * x + 0.3619062600528904L * y - 0.1288737815209879L * z);
    const long double m =
        std::cbrt(0.0329836539323885L * x + 0.9292868615863434L * y + 0.0361446663506424L * z);
    const long double s =
        std::cbrt(0.0481771893596242L * x + 0.2642395317527308L * y + 0.6335478284694309L * z);
    return {0.2104542683093140L * l + 0.7936177747023054L * m - 0.0040720430116193L * s,
            1.9779985324311684L * l - 2.4285922420485799L * m + 0.4505937096174110L * s,
            0.0259040424655478L * l + 0.7827717124575296L * m - 0.8086757549230774L * s};
}

TColor RefRgb(const Lab &lab) {
    // Runs RefLab backwards: cubes instead of cube roots, then XYZ, then linear sRGB.
    const long double l =
        std::pow(lab.L + 0.3963377773761749L * lab.a + 0.2158037573099136L * lab.b, 3);
    const long double m =
        std::pow(lab.L - 0.1055613458156586L * lab.a - 0.0638541728258133L * lab.b, 3);
    const long double s =
        std::pow(lab.L - 0.0894841775298119L * lab.a - 1.2914855480194092L * lab.b, 3);
    const long double x =
        1.2268798758459243L * l - 0.5578149944602171L * m + 0.2813910456659647L * s;
    const long double y =
        -0.0405757452148008L * l + 1.1122868032803170L * m - 0.0717110580655164L * s;
    const long double z =
        -0.0763729366746601L * l - 0.4214933324022432L * m + 1.5869240198367816L * s;
    const long double lin[3] = {
        3.2409699419045226L * x - 1.5373831775700939L * y - 0.4986107602930034L * z,
        -0.9692436362808796L * x + 1.8759675015077202L * y + 0.0415550574071756L * z,
        0.0556300796969936L * x - 0.2039769588889765L * y + 1.0569715142428786L * z};
    unsigned out[3];
    for (int k = 0; k < 3; ++k)
        out[k] = unsigned(std::lround(std::clamp(ToEncoded(lin[k]), 0.0L, 1.0L) * 255));
    return RGBToColor(out[0], out[1], out[2]);
}

Lab Mix(const Lab &p, const Lab &q, long double t) {
    // Straight-line blend: t = 0 gives p, t = 1 gives q, t = 0.5 the midpoint of each coordinate.
    return {p.L + (q.L - p.L) * t, p.a + (q.a - p.a) * t, p.b + (q.b - p.b) * t};
}

long double RefLuminance(TColor c) {
    auto channel = [](unsigned byte) {
        const long double v = byte / 255.0L;
        // A decoding curve with a slightly different threshold from ToLinear; black has luminance
        // 0 and white 1.
        return v <= 0.03928L ? v / 12.92L : std::pow((v + 0.055L) / 1.055L, 2.4L);
    };
    return 0.2126L * channel(RedOf(c)) + 0.7152L * channel(GreenOf(c)) +
           0.0722L * channel(BlueOf(c));
}

} // namespace

// Each test with a matching `_data` slot runs once per data row.
class TestStyles : public QObject {
    Q_OBJECT

private slots:
    void defaultsAreClassic();
    void emailIsClassicPlusCss_data();
    void emailIsClassicPlusCss();
    void html5HasTheClassicColoursAndNoObsoleteAttribute_data();
    void html5HasTheClassicColoursAndNoObsoleteAttribute();
    void html5Presentation_data();
    void html5Presentation();
    void classicTextColourInFont_data();
    void classicTextColourInFont();
    void textColourInStyle_data();
    void textColourInStyle();
    void autoTextColourHasTheHigherContrast_data();
    void autoTextColourHasTheHigherContrast();
    void autoTextColourKnownCells_data();
    void autoTextColourKnownCells();
    void oklabKnownMixes_data();
    void oklabKnownMixes();
    void oklabAgainstReference_data();
    void oklabAgainstReference();
    void oklabWrittenAsCells_data();
    void oklabWrittenAsCells();
    void svgSquares_data();
    void svgSquares();
};

void TestStyles::defaultsAreClassic() {
    const TableSettings s;
    // Default settings must keep the old output: classic markup, RGB blending and no text colour.
    QCOMPARE(s.style, OutputStyle::Classic);
    QCOMPARE(s.interpolation, Interpolation::Rgb);
    QCOMPARE(s.textColorMode, TextColorMode::None);
}

void TestStyles::emailIsClassicPlusCss_data() {
    AddSettingsRows();
}

void TestStyles::emailIsClassicPlusCss() {
    QFETCH(TableSettings, settings);
    // The classic table is made first; only the style is then changed, so every difference comes
    // from the style.
    const GeneratedTable classic = GenerateTable(settings);
    settings.style = OutputStyle::Email;
    const GeneratedTable email = GenerateTable(settings);
    // Style changes markup only, never the colours.
    QCOMPARE(email.cellColors, classic.cellColors);
    const QByteArray html = Bytes(email.html);
    // Each cell's CSS colour repeats its bgcolor; taking the CSS away leaves classic's bytes.
    const QStringList pairs =
        Captures(html, "bgcolor=\"#([0-9A-F]{6})\" style=\"background-color:#\\1\">");
    // The backreference \1 makes a match only where the CSS colour equals the bgcolor, so a cell
    // whose two colours differ drops out and the lists no longer match.
    QCOMPARE(pairs, HexList(classic));
    QByteArray stripped =
        QString::fromLatin1(html)
            .remove(QRegularExpression(QStringLiteral(" style=\"background-color:#[0-9A-F]{6}\"")))
            .toLatin1();
    QCOMPARE(stripped, Bytes(classic.html));
}

void TestStyles::html5HasTheClassicColoursAndNoObsoleteAttribute_data() {
    AddSettingsRows();
}

void TestStyles::html5HasTheClassicColoursAndNoObsoleteAttribute() {
    QFETCH(TableSettings, settings);
    const GeneratedTable classic = GenerateTable(settings);
    settings.style = OutputStyle::Html5;
    const GeneratedTable html5 = GenerateTable(settings);
    QCOMPARE(html5.cellColors, classic.cellColors);
    const QByteArray html = Bytes(html5.html);
    // After the colour comes either a semicolon, when more style follows, or the closing quote.
    QCOMPARE(Captures(html, "<t[dh] style=\"background-color:#([0-9A-F]{6})[;\"]"),
             HexList(classic));
    // Each attribute or tag that presentation CSS replaces must be absent; the failing name is
    // printed on error.
    for (const char *obsolete :
         {"bgcolor", "border=", "width=", "height=", "cellspacing", "cellpadding", "<FONT"})
        QVERIFY2(!html.contains(obsolete), obsolete);
    // The same lines as classic: one per row tag and cell.
    QCOMPARE(html.count("\r\n"), Bytes(classic.html).count("\r\n"));
    QVERIFY(html.startsWith("<table"));
    QVERIFY(html.endsWith("</tr>\r\n</table>"));
    const QByteArray cellText = Bytes(settings.cellText);
    const QByteArray close = settings.UseHeaderCells ? "</th>\r\n" : "</td>\r\n";
    // Counts cells whose text sits right after the opening tag and right before the close, one per
    // colour; with empty cell text this counts bare `">` followed by the closing tag.
    QCOMPARE(html.count("\">" + cellText + close), qsizetype(classic.cellColors.size()));
}

void TestStyles::html5Presentation_data() {
    QTest::addColumn<QByteArray>("border");
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<bool>("widthPercent");
    QTest::addColumn<QByteArray>("height");
    QTest::addColumn<QByteArray>("spacing");
    QTest::addColumn<QByteArray>("padding");
    QTest::addColumn<QByteArray>("tableOpen");
    QTest::addColumn<QByteArray>("cellStyle");

    // Width is left empty here, so widthPercent has no effect; the table border defaults to "1",
    // which gives an outset table border and an inset one-pixel border on each cell.
    QTest::newRow("default") << QByteArray("1") << QByteArray() << true << QByteArray()
                             << QByteArray() << QByteArray()
                             << QByteArray("<table style=\"border:1px outset gray\">")
                             << QByteArray(";border:1px inset gray");
    QTest::newRow("no border") << QByteArray("0") << QByteArray() << true << QByteArray()
                               << QByteArray() << QByteArray() << QByteArray("<table>")
                               << QByteArray();
    // The table border is 2 pixels but each cell still gets a 1-pixel inset border; width uses the
    // percent unit and height pixels.
    QTest::newRow("everything") << QByteArray("2") << QByteArray("80") << true << QByteArray("300")
                                << QByteArray("0") << QByteArray("5")
                                << QByteArray("<table style=\"border:2px outset gray;width:80%;"
                                              "height:300px;border-spacing:0px\">")
                                << QByteArray(";border:1px inset gray;padding:5px");
    // A zero border removes both the table and cell borders, so the table style holds only the
    // width.
    QTest::newRow("pixels") << QByteArray("0") << QByteArray("640") << false << QByteArray()
                            << QByteArray() << QByteArray("12")
                            << QByteArray("<table style=\"width:640px\">")
                            << QByteArray(";padding:12px");
    // Texts read the way browsers read the attribute: leading blanks skipped, a sign taken
    // by integers only, trailing rubbish ignored, no number at all dropped, zero width
    // ignored, -0 is 0.
    QTest::newRow("lenient numbers")
        << QByteArray(" +4px") << QByteArray(" 12.5%") << false << QByteArray("x")
        << QByteArray("3 ") << QByteArray("")
        << QByteArray("<table style=\"border:4px outset gray;width:12.5%;border-spacing:3px\">")
        << QByteArray(";border:1px inset gray");
    // Border and spacing "-0" both read as zero, so no border is drawn yet border-spacing:0px is
    // still written. Padding "+2" is kept as 2px, while the signed width "+50" and the negative
    // height "-5" produce no property.
    QTest::newRow("signs") << QByteArray("-0") << QByteArray("+50") << true << QByteArray("-5")
                           << QByteArray("-0") << QByteArray("+2")
                           << QByteArray("<table style=\"border-spacing:0px\">")
                           << QByteArray(";padding:2px");
    // Empty border text does not parse and falls back to one pixel. Width "0" is dropped, spacing
    // of only a blank gives nothing, and padding "-1" is dropped.
    QTest::newRow("border that does not parse draws one pixel")
        << QByteArray("") << QByteArray("0") << true << QByteArray() << QByteArray(" ")
        << QByteArray("-1") << QByteArray("<table style=\"border:1px outset gray\">")
        << QByteArray(";border:1px inset gray");
}

void TestStyles::html5Presentation() {
    QFETCH(QByteArray, border);
    QFETCH(QByteArray, width);
    QFETCH(bool, widthPercent);
    QFETCH(QByteArray, height);
    QFETCH(QByteArray, spacing);
    QFETCH(QByteArray, padding);
    QFETCH(QByteArray, tableOpen);
    QFETCH(QByteArray, cellStyle);
    TableSettings s;
    s.style = OutputStyle::Html5;
    // One row of two cells makes both cells the top corners, yellow and fuchsia under the default
    // colours, with the default cell text.
    s.rows = 1;
    s.cols = 2;
    s.border = border.toStdString();
    s.width = width.toStdString();
    if (!widthPercent)
        s.widthUnit = SizeUnit::Pixels;
    s.height = height.toStdString();
    // Height is always given in pixels, so only the width switches units between rows.
    s.heightUnit = SizeUnit::Pixels;
    s.spacing = spacing.toStdString();
    s.padding = padding.toStdString();
    // The whole output is spelled out, so any extra attribute, line break or reordered property
    // fails the comparison.
    const QByteArray expected = tableOpen + "\r\n<tr>\r\n <td style=\"background-color:#FFFF00" +
                                cellStyle + "\">\x81\x99</td>\r\n" +
                                " <td style=\"background-color:#FF00FF" + cellStyle +
                                "\">\x81\x99</td>\r\n</tr>\r\n</table>";
    QCOMPARE(Bytes(GenerateTable(s).html), expected);
}

void TestStyles::classicTextColourInFont_data() {
    AddSettingsRows();
}

void TestStyles::classicTextColourInFont() {
    QFETCH(TableSettings, settings);
    const GeneratedTable plain = GenerateTable(settings);
    // Automatic text colour must leave the cell colours untouched.
    settings.textColorMode = TextColorMode::Auto;
    const GeneratedTable withText = GenerateTable(settings);
    QCOMPARE(withText.cellColors, plain.cellColors);
    const QByteArray html = Bytes(withText.html);
    const QByteArray cellText =
        QRegularExpression::escape(QString::fromLatin1(Bytes(settings.cellText))).toLatin1();
    const QStringList fonts = Captures(
        html, ("\"><FONT color=\"#([0-9A-F]{6})\">" + cellText + "</FONT></T[DH]>").constData());
    QCOMPARE(fonts.size(), qsizetype(plain.cellColors.size()));
    // FONT colours appear in cell order and must equal AutoTextColor of each cell's own
    // background.
    for (std::size_t k = 0; k < plain.cellColors.size(); ++k)
        QCOMPARE(FromHex(fonts[qsizetype(k)]), AutoTextColor(plain.cellColors[k]));
    const QByteArray stripped =
        QString::fromLatin1(html)
            .remove(QRegularExpression(QStringLiteral("<FONT color=\"#[0-9A-F]{6}\">|</FONT>")))
            .toLatin1();
    QCOMPARE(stripped, Bytes(plain.html));
}

void TestStyles::textColourInStyle_data() {
    QTest::addColumn<OutputStyle>("style");
    QTest::addColumn<QByteArray>("cellOpen");
    // The email style writes text colour in the style attribute after its background colour rather
    // than in a FONT tag, and it keeps bgcolor.
    QTest::newRow("email") << OutputStyle::Email
                           << QByteArray(
                                  " <TD bgcolor=\"#FFFF00\" style=\"background-color:#FFFF00;"
                                  "color:#123456\">\x81\x99</TD>");
    QTest::newRow("html5") << OutputStyle::Html5
                           << QByteArray(" <td style=\"background-color:#FFFF00;border:1px inset "
                                         "gray;color:#123456\">\x81\x99</td>");
    QTest::newRow("classic") << OutputStyle::Classic
                             << QByteArray(" <TD bgcolor=\"#FFFF00\"><FONT color=\"#123456\">"
                                           "\x81\x99</FONT></TD>");
}

void TestStyles::textColourInStyle() {
    QFETCH(OutputStyle, style);
    QFETCH(QByteArray, cellOpen);
    TableSettings s;
    s.style = style;
    s.textColorMode = TextColorMode::Fixed;
    // 0x12, 0x34, 0x56 matches none of the default backgrounds' digits, so each "123456" in the
    // output is a text colour.
    s.textColor = RGBToColor(0x12, 0x34, 0x56);
    const QByteArray html = Bytes(GenerateTable(s).html);
    QVERIFY2(html.contains(cellOpen + "\r\n"), html.constData());
    // Twenty-five is one per cell of the default five-by-five table: the colour is written once
    // per cell and nowhere else.
    QCOMPARE(html.count("123456"), 25);
}

void TestStyles::autoTextColourHasTheHigherContrast_data() {
    QTest::addColumn<int>("firstGreen");
    // Every colour of the cube's diagonal planes, 256 greens per row of the table.
    for (int g : {0, 64, 128, 192, 255})
        QTest::addRow("green %d", g) << g;
}

void TestStyles::autoTextColourHasTheHigherContrast() {
    QFETCH(int, firstGreen);
    // Red steps by 3 and blue by 5, and both reach 255 because it is a multiple of each: 86 times
    // 52 gives 4472 backgrounds per row.
    for (unsigned r = 0; r < 256; r += 3) {
        for (unsigned b = 0; b < 256; b += 5) {
            const TColor bg = RGBToColor(r, unsigned(firstGreen), b);
            const long double l = RefLuminance(bg);
            // Contrast against black is (L + 0.05) / 0.05 and against white 1.05 / (L + 0.05),
            // with black's and white's luminances of 0 and 1 put in.
            const long double black = (l + 0.05L) / 0.05L;
            const long double white = 1.05L / (l + 0.05L);
            const TColor chosen = AutoTextColor(bg);
            // A tie goes to black. The two ratios meet near luminance 0.179, where both are about
            // 4.58.
            QCOMPARE(chosen, black >= white ? clBlack : clWhite);
            // ContrastRatio must give the larger ratio to within 1e-9, so it uses the same
            // luminance formula.
            QVERIFY(std::fabs(double(ContrastRatio(bg, chosen)) - double(std::max(black, white))) <
                    1e-9);
        }
    }
}

void TestStyles::autoTextColourKnownCells_data() {
    QTest::addColumn<TColor>("background");
    QTest::addColumn<TColor>("text");
    QTest::newRow("yellow") << clYellow << clBlack;
    QTest::newRow("blue") << clBlue << clWhite;
    QTest::newRow("fuchsia") << clFuchsia << clBlack; // 6.7 against black, 3.1 against white
    QTest::newRow("black") << clBlack << clWhite;
    QTest::newRow("white") << clWhite << clBlack;
    // Close to the crossover: #777777 has luminance about 0.185, so black (4.69) beats white
    // (4.48).
    QTest::newRow("#777777") << RGBToColor(0x77, 0x77, 0x77) << clBlack;
    // Two steps darker, luminance is about 0.178, so white (4.61) beats black (4.56).
    QTest::newRow("#757575") << RGBToColor(0x75, 0x75, 0x75) << clWhite;
    QTest::newRow("#FF0000") << RGBToColor(0xFF, 0, 0) << clBlack;
    // Green 0x80 gives luminance about 0.154, below the crossover, so white wins.
    QTest::newRow("#008000") << RGBToColor(0, 0x80, 0) << clWhite;
}

void TestStyles::autoTextColourKnownCells() {
    QFETCH(TColor, background);
    QFETCH(TColor, text);
    QCOMPARE(AutoTextColor(background), text);
}

void TestStyles::oklabKnownMixes_data() {
    QTest::addColumn<TColor>("from");
    QTest::addColumn<TColor>("to");
    QTest::addColumn<QByteArray>("middle");
    QTest::newRow("yellow to blue") << clYellow << clBlue << QByteArray("6CABC7");
    QTest::newRow("black to white") << clBlack << clWhite << QByteArray("636363");
    // Equal ends must give back the same colour, which checks that the round trip through OKLab is
    // exact to the byte.
    QTest::newRow("same colour") << RGBToColor(0x12, 0x34, 0x56) << RGBToColor(0x12, 0x34, 0x56)
                                 << QByteArray("123456");
}

void TestStyles::oklabKnownMixes() {
    QFETCH(TColor, from);
    QFETCH(TColor, to);
    QFETCH(QByteArray, middle);
    // One row of three cells: the middle one is the mix at one half; the ends are the corners.
    TableSettings s;
    s.interpolation = Interpolation::Oklab;
    s.rows = 1;
    s.cols = 3;
    s.topLeft = from;
    s.topRight = to;
    GeneratedTable t = GenerateTable(s);
    // With three cells the middle one sits at u = 0.5.
    QCOMPARE(Hex(t.cellColor(0, 1)), middle);
    QCOMPARE(t.cellColor(0, 0), from);
    QCOMPARE(t.cellColor(0, 2), to);
    // The same as a column, from the left edge.
    s.rows = 3;
    s.cols = 1;
    // With one column u is 0, so only the left corners count; making topRight black checks that
    // the right side is ignored.
    s.topRight = clBlack;
    s.bottomLeft = to;
    t = GenerateTable(s);
    QCOMPARE(Hex(t.cellColor(1, 0)), middle);
}

void TestStyles::oklabAgainstReference_data() {
    QTest::addColumn<TableSettings>("settings");
    auto add = [](const char *name, int rows, int cols, TColor tl, TColor tr, TColor bl,
                  TColor br) {
        TableSettings s;
        s.interpolation = Interpolation::Oklab;
        s.rows = rows;
        s.cols = cols;
        s.topLeft = tl;
        s.topRight = tr;
        s.bottomLeft = bl;
        s.bottomRight = br;
        QTest::newRow(name) << s;
    };
    add("default 5x5", 5, 5, clYellow, clFuchsia, clBlue, clAqua);
    add("30x30 default corners", 30, 30, clYellow, clFuchsia, clBlue, clAqua);
    add("greys 7x9", 7, 9, clBlack, clWhite, RGBToColor(0x80, 0x80, 0x80), clBlack);
    add("primaries 30x2", 30, 2, RGBToColor(255, 0, 0), RGBToColor(0, 255, 0), clBlue, clWhite);
    add("dark 11x13", 11, 13, RGBToColor(1, 2, 3), RGBToColor(40, 0, 9), RGBToColor(0, 30, 0),
        RGBToColor(9, 9, 60));
    add("one cell", 1, 1, RGBToColor(0x3B, 0x10, 0xEE), clWhite, clWhite, clWhite);
    add("one row", 1, 17, clBlue, clYellow, clBlack, clBlack);
    add("one column", 23, 1, clAqua, clBlack, RGBToColor(255, 0, 0), clBlack);
}

void TestStyles::oklabAgainstReference() {
    QFETCH(TableSettings, settings);
    const GeneratedTable t = GenerateTable(settings);
    QCOMPARE(t.rows, settings.rows);
    // The table must have the requested size before its cells are indexed.
    QCOMPARE(t.cols, settings.cols);
    const Lab tl = RefLab(settings.topLeft), tr = RefLab(settings.topRight),
              bl = RefLab(settings.bottomLeft), br = RefLab(settings.bottomRight);
    int exact = 0;
    for (int i = 0; i < t.rows; ++i) {
        // A single row or column has no spread, so v or u is 0 and the top or left corner is used
        // alone.
        const long double v = t.rows > 1 ? (long double)i / (t.rows - 1) : 0;
        for (int j = 0; j < t.cols; ++j) {
            const long double u = t.cols > 1 ? (long double)j / (t.cols - 1) : 0;
            // Blends the top and bottom edges at u, then between those two results at v, all in
            // OKLab.
            const TColor want = RefRgb(Mix(Mix(tl, tr, u), Mix(bl, br, u), v));
            const TColor got = t.cellColor(i, j);
            for (auto channel : {RedOf, GreenOf, BlueOf})
                QVERIFY2(std::abs(int(channel(got)) - int(channel(want))) <= 1,
                         qPrintable(QStringLiteral("cell %1,%2: %3, reference %4")
                                        .arg(i)
                                        .arg(j)
                                        .arg(QString::fromLatin1(Hex(got)),
                                             QString::fromLatin1(Hex(want)))));
            exact += got == want;
        }
    }
    // Two sets of matrices for one space differ in the last rounding now and then, not often.
    QVERIFY(exact * 10 >= t.rows * t.cols * 9);
}

void TestStyles::oklabWrittenAsCells_data() {
    QTest::addColumn<OutputStyle>("style");
    QTest::newRow("classic") << OutputStyle::Classic;
    QTest::newRow("email") << OutputStyle::Email;
    QTest::newRow("html5") << OutputStyle::Html5;
}

void TestStyles::oklabWrittenAsCells() {
    QFETCH(OutputStyle, style);
    TableSettings s;
    s.style = style;
    s.interpolation = Interpolation::Oklab;
    const GeneratedTable t = GenerateTable(s);
    const QByteArray html = Bytes(t.html);
    // A capture is taken from either the bgcolor attribute or the HTML5 style form, so one pattern
    // serves all three styles; the list must match cellColors in order.
    QCOMPARE(Captures(html, "(?:bgcolor=\"#|<td style=\"background-color:#)([0-9A-F]{6})"),
             HexList(t));
    // The corners keep their colours; the inside differs from the RGB runs.
    QCOMPARE(t.cellColor(0, 0), clYellow);
    QCOMPARE(t.cellColor(4, 4), clAqua);
    // Default settings differ from the RGB default only in blending, so at least one inner cell
    // must change.
    QVERIFY(t.cellColors != GenerateTable(TableSettings{}).cellColors);
}

void TestStyles::svgSquares_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<int>("drawnSize");
    QTest::newRow("default 20") << 5 << 5 << 20 << 20;
    QTest::newRow("one pixel") << 3 << 7 << 1 << 1;
    QTest::newRow("largest") << 2 << 1 << 100 << 100;
    // A requested size outside the accepted range is pulled into it: 0 draws 1-pixel squares and
    // 1000 draws 100-pixel ones.
    QTest::newRow("below the range") << 2 << 2 << 0 << 1;
    QTest::newRow("above the range") << 1 << 2 << 1000 << 100;
}

void TestStyles::svgSquares() {
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, cellSize);
    QFETCH(int, drawnSize);
    TableSettings s;
    s.rows = rows;
    s.cols = cols;
    const GeneratedTable t = GenerateTable(s);
    const QByteArray svg = Bytes(GridSvg(t, cellSize));
    // The drawing spans cols times the drawn size across and rows times it down, and the view box
    // uses the same numbers.
    const QString w = QString::number(cols * drawnSize), h = QString::number(rows * drawnSize);
    QVERIFY(svg.startsWith(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                          "height=\"%2\" viewBox=\"0 0 %1 %2\"")
                               .arg(w, h)
                               .toLatin1()));
    QVERIFY(svg.endsWith("</svg>\n"));
    const QRegularExpression rect(QStringLiteral("<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" "
                                                 "height=\"(\\d+)\" fill=\"#([0-9A-F]{6})\"/>"));
    auto it = rect.globalMatch(QString::fromLatin1(svg));
    int k = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        // Rectangles must come row by row, left to right, so the k-th one belongs to row k / cols
        // and column k % cols.
        const int r = k / cols, c = k % cols;
        QCOMPARE(m.captured(1).toInt(), c * drawnSize);
        QCOMPARE(m.captured(2).toInt(), r * drawnSize);
        QCOMPARE(m.captured(3).toInt(), drawnSize);
        QCOMPARE(m.captured(4).toInt(), drawnSize);
        // Parsing the fill colour back with FromHex compares it with the cell colour as a value
        // rather than as text.
        QCOMPARE(FromHex(m.captured(5)), t.cellColor(r, c));
        ++k;
    }
    // Checks that no cell was left out and none was added.
    QCOMPARE(k, rows * cols);
}

// Runs the tests without creating a QApplication; the moc include supplies the meta-object code
// for the Q_OBJECT class declared in this source file.
QTEST_APPLESS_MAIN(TestStyles)
#include "test_styles.moc"
