// `marovel --html` run as a user runs it: the real program, its standard output, standard
// error and exit status, compared with what the generator makes of the same settings.
#include "ansistring.h"
#include "gridsvg.h"
#include "tablegenerator.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

Q_DECLARE_METATYPE(TableSettings)

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

// Without any display: the command must not need one.
Run runProgram(const QStringList &arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MAROVEL_PROGRAM), arguments);
    Run run;
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit) {
        qWarning("the program did not finish normally: %s", qPrintable(program.errorString()));
        return run;
    }
    run.exitCode = program.exitCode();
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}

QByteArray bytes(const AnsiString &s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The window's output box shows the CP932 text as Unicode; the clipboard carries it as UTF-8.
QByteArray utf8(const AnsiString &cp932) {
    return QString::fromStdU16String(Utf16FromAnsi(cp932)).toUtf8();
}

TableSettings defaults() {
    return TableSettings{};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void matchesGenerator_data();
    void matchesGenerator();
    void defaultTableSizes();
    void images_data();
    void images();
    void errors_data();
    void errors();
    void helpAndVersion_data();
    void helpAndVersion();
    void unwritableOutput();
    void manPageNamesEveryOption();
};

void TestCommandLine::matchesGenerator_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TableSettings>("settings");

    QTest::newRow("defaults") << QStringList{} << defaults();

    TableSettings all;
    all.rows = 3;
    all.cols = 7;
    all.topLeft = RGBToColor(0x12, 0xAB, 0x34);
    all.topRight = RGBToColor(0x00, 0x00, 0x00);
    all.bottomLeft = RGBToColor(0xFF, 0xFF, 0xFF);
    all.bottomRight = RGBToColor(0x3B, 0x00, 0x00);
    all.cellText = "A&<";
    all.UseHeaderCells = true;
    all.border = "0";
    all.width = "80";
    all.widthUnit = "\x81\x93"; // ％
    all.height = "200";
    all.heightUnit = "\xCB\xDF\xB8\xBE\xD9"; // ﾋﾟｸｾﾙ
    all.spacing = "2";
    all.padding = "99";
    QTest::newRow("every option") << QStringList{"--rows",
                                                 "3",
                                                 "--cols",
                                                 "7",
                                                 "--top-left",
                                                 "#12AB34",
                                                 "--top-right",
                                                 "#000000",
                                                 "--bottom-left",
                                                 "#ffffff",
                                                 "--bottom-right",
                                                 "#3b0000",
                                                 "--text",
                                                 "A&<",
                                                 "--header",
                                                 "--border",
                                                 "0",
                                                 "--width",
                                                 "80%",
                                                 "--height",
                                                 "200",
                                                 "--spacing",
                                                 "2",
                                                 "--padding",
                                                 "99"}
                                  << all;

    TableSettings pixels;
    pixels.width = "9999";
    pixels.widthUnit = "\xCB\xDF\xB8\xBE\xD9";
    pixels.height = "0";
    pixels.heightUnit = "\x81\x93";
    QTest::newRow("width in pixels, height 0%")
        << QStringList{"--width", "9999", "--height", "0%"} << pixels;

    // 漢 is 8A BF; € and an emoji (a surrogate pair) have no CP932 form: one "?" each.
    // 〜 (U+301C) is stored as 81 60, which reads back as ～ (U+FF5E), as in the window.
    TableSettings outside;
    outside.cellText = "\x8A\xBF?\x81\x60?";
    QTest::newRow("text outside CP932")
        << QStringList{"--text", QStringLiteral("漢€〜😀")} << outside;

    TableSettings katakana;
    katakana.cellText = "\xB8\xD8\xAF\xCC\xDF"; // ｸﾘｯﾌﾟ, one byte each
    QTest::newRow("half-width katakana")
        << QStringList{"--text", QStringLiteral("ｸﾘｯﾌﾟ")} << katakana;

    TableSettings emptyText;
    emptyText.cellText = "";
    QTest::newRow("empty text") << QStringList{"--text", ""} << emptyText;

    // A value option takes the next argument as it stands, even one that looks like an option.
    TableSettings dashText;
    dashText.cellText = "--header";
    QTest::newRow("text looking like an option") << QStringList{"--text", "--header"} << dashText;

    // Style, interpolation and text colour: names in any case.
    for (const auto &[name, style] :
         {std::pair{"email", OutputStyle::Email}, std::pair{"html5", OutputStyle::Html5},
          std::pair{"classic", OutputStyle::Classic}}) {
        TableSettings styled;
        styled.style = style;
        QTest::addRow("style %s", name) << QStringList{"--style", name} << styled;
    }
    TableSettings upper;
    upper.style = OutputStyle::Html5;
    upper.interpolation = Interpolation::Oklab;
    QTest::newRow("names in capitals")
        << QStringList{"--style=HTML5", "--interpolation", "OKLab"} << upper;
    TableSettings oklab;
    oklab.interpolation = Interpolation::Oklab;
    oklab.rows = 30;
    oklab.cols = 30;
    QTest::newRow("oklab 30x30") << QStringList{"--interpolation", "oklab", "--rows", "30",
                                                "--cols",          "30"}
                                 << oklab;
    TableSettings rgb;
    QTest::newRow("rgb") << QStringList{"--interpolation", "rgb"} << rgb;
    TableSettings autoText;
    autoText.textColorMode = TextColorMode::Auto;
    autoText.style = OutputStyle::Email;
    QTest::newRow("auto text, email")
        << QStringList{"--text-color", "auto", "--style", "email"} << autoText;
    TableSettings fixedText = all;
    fixedText.textColorMode = TextColorMode::Fixed;
    fixedText.textColor = RGBToColor(0xAB, 0xCD, 0xEF);
    fixedText.interpolation = Interpolation::Oklab;
    QTest::newRow("fixed text, classic, every option") << QStringList{"--rows",
                                                                      "3",
                                                                      "--cols",
                                                                      "7",
                                                                      "--top-left",
                                                                      "#12AB34",
                                                                      "--top-right",
                                                                      "#000000",
                                                                      "--bottom-left",
                                                                      "#ffffff",
                                                                      "--bottom-right",
                                                                      "#3b0000",
                                                                      "--text",
                                                                      "A&<",
                                                                      "--header",
                                                                      "--border",
                                                                      "0",
                                                                      "--width",
                                                                      "80%",
                                                                      "--height",
                                                                      "200",
                                                                      "--spacing",
                                                                      "2",
                                                                      "--padding",
                                                                      "99",
                                                                      "--text-color",
                                                                      "#abcdef",
                                                                      "--interpolation",
                                                                      "oklab"}
                                                       << fixedText;

    TableSettings one;
    one.rows = 1;
    one.cols = 1;
    QTest::newRow("equals form") << QStringList{"--rows=1", "--cols=1"} << one;
    QTest::newRow("single dash") << QStringList{"-rows", "1", "-cols=1"} << one;
    QTest::newRow("last one counts")
        << QStringList{"--rows", "9", "--rows", "1", "--cols", "1"} << one;

    TableSettings largest;
    largest.rows = 30;
    largest.cols = 30;
    largest.border = "99";
    QTest::newRow("largest") << QStringList{"--rows", "30", "--cols", "30", "--border", "99"}
                             << largest;

    // Leading zeros are read and dropped, as the window's arrows write plain decimals.
    TableSettings zeros;
    zeros.border = "7";
    zeros.spacing = "0";
    zeros.width = "50";
    QTest::newRow("leading zeros")
        << QStringList{"--border", "07", "--spacing", "000", "--width", "0050%"} << zeros;
}

// Each case twice: UTF-8 (the default) and --encoding cp932, byte for byte.
void TestCommandLine::matchesGenerator() {
    QFETCH(QStringList, arguments);
    QFETCH(TableSettings, settings);
    const AnsiString html = GenerateTable(settings).html;

    const Run asUtf8 = runProgram(QStringList{"--html"} + arguments);
    QCOMPARE(asUtf8.err, QByteArray());
    QCOMPARE(asUtf8.exitCode, 0);
    QCOMPARE(asUtf8.out, utf8(html));

    for (const QString &name : {QStringLiteral("cp932"), QStringLiteral("CP932")}) {
        const Run asCp932 = runProgram(QStringList{"--html", "--encoding", name} + arguments);
        QCOMPARE(asCp932.err, QByteArray());
        QCOMPARE(asCp932.exitCode, 0);
        QCOMPARE(asCp932.out, bytes(html));
    }
    const Run named = runProgram(QStringList{"--html", "--encoding=utf-8"} + arguments);
    QCOMPARE(named.out, utf8(html));
}

void TestCommandLine::defaultTableSizes() {
    const Run asUtf8 = runProgram({"--html"});
    QCOMPARE(asUtf8.exitCode, 0);
    QCOMPARE(asUtf8.out.size(), 918);
    QVERIFY(asUtf8.out.startsWith(
        "<TABLE border=\"1\">\r\n<TR>\r\n <TD bgcolor=\"#FFFF00\">☆</TD>\r\n"));
    QVERIFY(asUtf8.out.endsWith("☆</TD>\r\n</TR>\r\n</TABLE>"));
    QCOMPARE(asUtf8.out.count("\r\n"), 36);
    QCOMPARE(asUtf8.out.count('\n'), 36);

    const Run asCp932 = runProgram({"--html", "--encoding", "cp932"});
    QCOMPARE(asCp932.exitCode, 0);
    QCOMPARE(asCp932.out.size(), 893);
    QCOMPARE(asCp932.out.count("\x81\x99"), 25);
}

void TestCommandLine::images_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TableSettings>("settings");
    QTest::addColumn<int>("cellSize");

    QTest::newRow("defaults") << QStringList{} << defaults() << 20;
    TableSettings oklab;
    oklab.rows = 30;
    oklab.cols = 2;
    oklab.interpolation = Interpolation::Oklab;
    oklab.topLeft = RGBToColor(0x3B, 0, 0);
    QTest::newRow("oklab 30x2, 3 pixels")
        << QStringList{"--rows", "30",         "--cols",  "2",           "--interpolation",
                       "oklab",  "--top-left", "#3B0000", "--cell-size", "3"}
        << oklab << 3;
    TableSettings one;
    one.rows = one.cols = 1;
    QTest::newRow("one cell of one pixel")
        << QStringList{"--rows", "1", "--cols", "1", "--cell-size=1"} << one << 1;
    // Style and text colour change the HTML, not the squares.
    TableSettings big;
    big.rows = 4;
    big.cols = 30;
    QTest::newRow("largest cells, styled")
        << QStringList{"--rows", "4",       "--cols", "30",           "--cell-size",
                       "100",    "--style", "html5",  "--text-color", "auto"}
        << big << 100;
}

// The SVG is the generator's text; the PNG, read back by Qt, has each cell's colour in
// every pixel of its square.
void TestCommandLine::images() {
    QFETCH(QStringList, arguments);
    QFETCH(TableSettings, settings);
    QFETCH(int, cellSize);
    const GeneratedTable table = GenerateTable(settings);

    const Run svg = runProgram(QStringList{"--svg"} + arguments);
    QCOMPARE(svg.err, QByteArray());
    QCOMPARE(svg.exitCode, 0);
    QCOMPARE(svg.out, bytes(GridSvg(table, cellSize)));

    const Run png = runProgram(QStringList{"--png"} + arguments);
    QCOMPARE(png.err, QByteArray());
    QCOMPARE(png.exitCode, 0);
    QVERIFY(png.out.startsWith("\x89PNG\r\n\x1A\n"));
    const QImage image = QImage::fromData(png.out, "PNG");
    QCOMPARE(image.size(), QSize(table.cols * cellSize, table.rows * cellSize));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const TColor want = table.cellColor(y / cellSize, x / cellSize);
            const QRgb got = image.pixel(x, y);
            if (qAlpha(got) != 255 || RGBToColor(unsigned(qRed(got)), unsigned(qGreen(got)),
                                                 unsigned(qBlue(got))) != want)
                QFAIL(
                    qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(got, 8, 16)));
        }
    }
}

void TestCommandLine::errors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");   // the line names it
    QTest::addColumn<QString>("accepted"); // and says what it takes

    const QString rows = QStringLiteral("from 1 to 30");
    const QString upTo99 = QStringLiteral("from 0 to 99");
    const QString length = QStringLiteral("from 0 to 9999, optionally followed by %");
    const QString colour = QStringLiteral("#RRGGBB");
    for (const char *bad : {"0", "31", "-1", "+5", " 5", "5 ", "3.5", "abc", "", "99999999999"})
        QTest::newRow(qPrintable(QStringLiteral("rows '%1'").arg(bad)))
            << QStringList{"--html", "--rows", bad} << "--rows" << rows;
    QTest::newRow("cols 99") << QStringList{"--html", "--cols", "99"} << "--cols" << rows;
    QTest::newRow("cols full-width digit")
        << QStringList{"--html", "--cols", QStringLiteral("５")} << "--cols" << rows;
    QTest::newRow("border 100") << QStringList{"--html", "--border", "100"} << "--border" << upTo99;
    QTest::newRow("border empty") << QStringList{"--html", "--border="} << "--border" << upTo99;
    QTest::newRow("spacing 100") << QStringList{"--html", "--spacing", "100"} << "--spacing"
                                 << upTo99;
    QTest::newRow("padding x") << QStringList{"--html", "--padding", "x"} << "--padding" << upTo99;
    for (const char *bad : {"10000", "10000%", "%", "50%%", "50 %", "%50", "50px", "", "-1"})
        QTest::newRow(qPrintable(QStringLiteral("width '%1'").arg(bad)))
            << QStringList{"--html", "--width", bad} << "--width" << length;
    QTest::newRow("height full-width percent")
        << QStringList{"--html", "--height", QStringLiteral("50％")} << "--height" << length;
    for (const char *bad : {"red", "#12345", "#1234567", "#GG0000", "123456", "#12 456", "#"})
        QTest::newRow(qPrintable(QStringLiteral("top-left '%1'").arg(bad)))
            << QStringList{"--html", "--top-left", bad} << "--top-left" << colour;
    QTest::newRow("bottom-right 0x")
        << QStringList{"--html", "--bottom-right", "#0x1234"} << "--bottom-right" << colour;
    QTest::newRow("encoding latin1")
        << QStringList{"--html", "--encoding", "latin1"} << "--encoding"
        << "utf-8 or cp932";
    QTest::newRow("encoding utf8") << QStringList{"--html", "--encoding", "utf8"} << "--encoding"
                                   << "utf-8 or cp932";
    QTest::newRow("unknown option") << QStringList{"--html", "--colour", "#000000"} << "--colour"
                                    << "marovel --help";
    QTest::newRow("unknown option with value")
        << QStringList{"--html", "--colour=#000000"} << "--colour"
        << "marovel --help";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "-x"
                                          << "marovel --help";
    QTest::newRow("missing value") << QStringList{"--html", "--rows"} << "--rows" << rows;
    QTest::newRow("missing colour")
        << QStringList{"--html", "--top-right"} << "--top-right" << colour;
    QTest::newRow("switch with value") << QStringList{"--html", "--header=yes"} << "--header"
                                       << "takes no value";
    QTest::newRow("help with value") << QStringList{"--help=1"} << "--help"
                                     << "takes no value";
    QTest::newRow("html with value") << QStringList{"--html=1"} << "--html"
                                     << "takes no value";
    QTest::newRow("stray argument") << QStringList{"--html", "table.html"} << "table.html"
                                    << "options";
    QTest::newRow("after --") << QStringList{"--html", "--", "--rows"} << "--rows"
                              << "options";
    QTest::newRow("without --html") << QStringList{"--rows", "3"} << "--rows"
                                    << "--html";
    // A line break inside a value stays out of the message: still one line.
    QTest::newRow("line break in value")
        << QStringList{"--html", "--rows", "3\n4"} << "--rows" << rows;
    for (const char *bad : {"modern", "", "html", "html 5"})
        QTest::newRow(qPrintable(QStringLiteral("style '%1'").arg(bad)))
            << QStringList{"--html", "--style", bad} << "--style"
            << "classic, email or html5";
    for (const char *bad : {"lab", "oklch", "RGB "})
        QTest::newRow(qPrintable(QStringLiteral("interpolation '%1'").arg(bad)))
            << QStringList{"--html", "--interpolation", bad} << "--interpolation"
            << "rgb or oklab";
    for (const char *bad : {"none", "black", "#12345", "#GG0000", "", "autoo"})
        QTest::newRow(qPrintable(QStringLiteral("text-color '%1'").arg(bad)))
            << QStringList{"--html", "--text-color", bad} << "--text-color"
            << "auto or a colour";
    for (const char *bad : {"0", "101", "x", "", "-5"})
        QTest::newRow(qPrintable(QStringLiteral("cell-size '%1'").arg(bad)))
            << QStringList{"--png", "--cell-size", bad} << "--cell-size"
            << "from 1 to 100";
    QTest::newRow("png and svg") << QStringList{"--png", "--svg"} << "--svg"
                                 << "give one";
    QTest::newRow("html and png") << QStringList{"--html", "--png"} << "--png"
                                  << "give one";
    QTest::newRow("cell-size with html")
        << QStringList{"--html", "--cell-size", "5"} << "--cell-size"
        << "--png and --svg";
    QTest::newRow("settings without a command") << QStringList{"--style", "email"} << "--style"
                                                << "--png";
    QTest::newRow("first fault of several")
        << QStringList{"--html", "--top-left", "red", "--rows", "0"} << "--top-left" << colour;
}

void TestCommandLine::errors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    QFETCH(QString, accepted);

    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.endsWith('\n'), run.err.constData());
    const QString line = QString::fromUtf8(run.err);
    QVERIFY2(line.startsWith(QStringLiteral("marovel: ")), qPrintable(line));
    QVERIFY2(line.contains(option), qPrintable(line));
    QVERIFY2(line.contains(accepted), qPrintable(line));
}

void TestCommandLine::helpAndVersion_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("starts");

    QTest::newRow("--help") << QStringList{"--help"} << "Usage: marovel";
    QTest::newRow("-h") << QStringList{"-h"} << "Usage: marovel";
    QTest::newRow("help wins over settings")
        << QStringList{"--html", "--rows", "99", "--help"} << "Usage: marovel";
    QTest::newRow("--version") << QStringList{"--version"} << "marovel 0.6\n";
    QTest::newRow("-v") << QStringList{"-v"} << "marovel 0.6\n";
}

void TestCommandLine::helpAndVersion() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, starts);

    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    const QString text = QString::fromUtf8(run.out);
    QVERIFY2(text.startsWith(starts), qPrintable(text));
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    if (starts != QLatin1String("Usage: marovel"))
        return;
    // Every setting with its window control beside it.
    for (const char *line : {"--rows N",       "縦 tate_b",
                             "--cols N",       "横 yoko_b",
                             "--top-left",     "左上",
                             "--top-right",    "右上",
                             "--bottom-left",  "左下",
                             "--bottom-right", "右下",
                             "--text T",       "仮文字列 kari",
                             "--header",       "見出し CheckBox1",
                             "--border N",     "枠線の太さ keisen",
                             "--width",        "幅 haba",
                             "--height",       "高さ takasa",
                             "--spacing N",    "罫線の幅 k_haba",
                             "--padding N",    "内部余白 yohaku",
                             "--encoding E",   "-v, --version",
                             "--png",          "--svg",
                             "--style S",      "--interpolation I",
                             "--text-color C", "--cell-size N",
                             "出力形式",       "補間"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
}

// A full disk must not pass for success.
void TestCommandLine::unwritableOutput() {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QProcess program;
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(MAROVEL_PROGRAM), {"--html"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QByteArray err = program.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith("marovel: cannot write to standard output"), err.constData());
}

// The manual page and --help describe the same options.
void TestCommandLine::manPageNamesEveryOption() {
    QFile page(QStringLiteral(MAROVEL_MAN_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString man = QString::fromUtf8(page.readAll());
    const Run help = runProgram({"--help"});
    const QRegularExpression option(QStringLiteral("^  (?:-\\w, )?--([a-z-]+)"),
                                    QRegularExpression::MultilineOption);
    int seen = 0;
    for (const QRegularExpressionMatch &m : option.globalMatch(QString::fromUtf8(help.out))) {
        // roff writes every hyphen of an option as "\\-".
        const QString roff = QString(QStringLiteral("--") + m.captured(1))
                                 .replace(QLatin1Char('-'), QStringLiteral("\\-"));
        QVERIFY2(man.contains(roff), qPrintable(roff));
        ++seen;
    }
    QCOMPARE(seen, 23);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
