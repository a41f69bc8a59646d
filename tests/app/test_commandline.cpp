// The command line read in process, through the options table: each option's good and bad
// values as a user writes them, the whole line of every refusal, what tells a command from a
// window start, and the manual page and the command line's page against the table.
#include "ansistring.h"
#include "commandline.h"
#include "everyoption.h"
#include "tablegenerator.h"
#include "tableoptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Lets TableSettings serve as a QTest column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(TableSettings)

namespace {

// Copies by size, so bytes after a zero byte are kept, and a mismatch is shown through QCOMPARE's
// QByteArray output.
QByteArray bytes(const std::string &s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The arguments as the program gets them: UTF-8.
CommandLineRequest parse(const QStringList &arguments) {
    // owned keeps the UTF-8 strings alive while ParseCommandLine reads the string_views made from
    // them; views made from temporaries would dangle.
    std::vector<std::string> owned;
    for (const QString &a : arguments)
        owned.push_back(a.toStdString());
    return ParseCommandLine(std::vector<std::string_view>(owned.begin(), owned.end()));
}

bool isCommandLine(const QStringList &arguments) {
    // Same conversion as parse, with owned outliving the views handed to IsCommandLine.
    std::vector<std::string> owned;
    for (const QString &a : arguments)
        owned.push_back(a.toStdString());
    return IsCommandLine(std::vector<std::string_view>(owned.begin(), owned.end()));
}

// Names are given without dashes, as in "text-color"; qFatal stops the whole run when the table
// lacks one, so the reference returned always points at a table entry.
const TableOption &option(const char *name) {
    const TableOption *found = FindTableOption(name);
    if (found == nullptr)
        qFatal("no option %s", name);
    return *found;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void matchesGenerator_data();
    void matchesGenerator();
    void errors_data();
    void errors();
    void commandOrWindow_data();
    void commandOrWindow();
    void manPageAgreesWithTheTable();
    void docNamesEveryOption();
};

// Each row lists the arguments that follow --html, the settings they should equal, and the
// encoding they should choose.
void TestCommandLine::matchesGenerator_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TableSettings>("settings");
    QTest::addColumn<int>("encoding"); // OutputEncoding

    // Encodings enter the rows as ints and are matched through the same int(...) cast in
    // matchesGenerator.
    const int utf8 = int(OutputEncoding::Utf8), cp932 = int(OutputEncoding::Cp932);
    // An empty list after --html gives default settings with UTF-8 output.
    QTest::newRow("defaults") << QStringList{} << TableSettings{} << utf8;
    QTest::newRow("every option") << everyOption() << everySetting() << utf8;
    // Starts from every setting and adds the options everyOption leaves out: a fixed text colour,
    // the interpolation and the encoding, with CP932 written in capitals.
    TableSettings fixedText = everySetting();
    fixedText.textColorMode = TextColorMode::Fixed;
    fixedText.textColor = RGBToColor(0xAB, 0xCD, 0xEF);
    fixedText.interpolation = Interpolation::Oklab;
    QTest::newRow("every option, fixed text colour, oklab, cp932")
        << everyOption() + QStringList{"--text-color", "#abcdef",    "--interpolation",
                                       "oklab",        "--encoding", "CP932"}
        << fixedText << cp932;

    // A bare number is read as pixels, and 0% is a percent height; 9999 and 0 are the two ends of
    // the length range refused past in errors_data.
    TableSettings pixels;
    pixels.width = "9999";
    pixels.widthUnit = SizeUnit::Pixels;
    pixels.height = "0";
    pixels.heightUnit = SizeUnit::Percent;
    QTest::newRow("width a bare number, height 0%")
        << QStringList{"--width", "9999", "--height", "0%"} << pixels << utf8;
    // An explicit px unit, given once in the spaced form and once in the equals form.
    TableSettings px;
    px.width = "80";
    px.widthUnit = SizeUnit::Pixels;
    px.height = "0";
    px.heightUnit = SizeUnit::Pixels;
    QTest::newRow("px") << QStringList{"--width", "80px", "--height=0px"} << px << utf8;

    // 漢 is 8A BF; € and an emoji (a surrogate pair) have no CP932 form: one "?" each.
    // 〜 (U+301C) is stored as 81 60, which reads back as ～ (U+FF5E), as in the window.
    TableSettings outside;
    outside.cellText = "\x8A\xBF?\x81\x60?";
    QTest::newRow("text outside CP932")
        << QStringList{"--text", QStringLiteral("漢€〜😀")} << outside << utf8;
    TableSettings katakana;
    katakana.cellText = "\xB8\xD8\xAF\xCC\xDF"; // ｸﾘｯﾌﾟ, one byte each
    QTest::newRow("half-width katakana")
        << QStringList{"--text", QStringLiteral("ｸﾘｯﾌﾟ")} << katakana << utf8;
    TableSettings emptyText;
    // An empty value is accepted for --text, unlike for --rows or --border.
    emptyText.cellText = "";
    QTest::newRow("empty text") << QStringList{"--text", ""} << emptyText << utf8;
    // A value option takes the next argument as it stands, even one that looks like an option.
    TableSettings dashText;
    dashText.cellText = "--header";
    QTest::newRow("text looking like an option")
        << QStringList{"--text", "--header"} << dashText << utf8;

    // Each style name, written in lower case, maps to its enum; addRow puts the name into the row
    // tag.
    for (const auto &[name, style] :
         {std::pair{"email", OutputStyle::Email}, std::pair{"html5", OutputStyle::Html5},
          std::pair{"classic", OutputStyle::Classic}}) {
        TableSettings styled;
        styled.style = style;
        QTest::addRow("style %s", name) << QStringList{"--style", name} << styled << utf8;
    }
    // Names are matched without regard to case: HTML5, OKLab and UTF-8 are all accepted.
    TableSettings upper;
    upper.style = OutputStyle::Html5;
    upper.interpolation = Interpolation::Oklab;
    QTest::newRow("names in capitals")
        << QStringList{"--style=HTML5", "--interpolation", "OKLab", "--encoding", "UTF-8"} << upper
        << utf8;
    // "AUTO" switches the text colour mode to automatic and leaves textColor at its default.
    TableSettings autoText;
    autoText.textColorMode = TextColorMode::Auto;
    autoText.style = OutputStyle::Email;
    QTest::newRow("auto text, email")
        << QStringList{"--text-color", "AUTO", "--style", "email"} << autoText << utf8;

    // --hue comes before --interpolation here, so the order of the two does not matter;
    // "Decreasing" checks case once more.
    for (const auto &[name, hue] :
         {std::pair{"shorter", HueDirection::Shorter}, std::pair{"longer", HueDirection::Longer},
          std::pair{"increasing", HueDirection::Increasing},
          std::pair{"Decreasing", HueDirection::Decreasing}}) {
        TableSettings lch;
        lch.interpolation = Interpolation::Oklch;
        lch.hue = hue;
        QTest::addRow("oklch, hue %s", name)
            << QStringList{"--hue", name, "--interpolation", "oklch"} << lch << utf8;
    }
    // matchesGenerator compares only the html, the cell colours and the text colour, so this row
    // shows that the option is accepted and leaves all three as the defaults give them.
    QTest::newRow("min-contrast changes no byte")
        << QStringList{"--min-contrast", "4.5"} << TableSettings{} << utf8;

    // Reused by the four rows below, each of which writes 1 by 1 another way.
    TableSettings one;
    one.rows = 1;
    one.cols = 1;
    QTest::newRow("equals form") << QStringList{"--rows=1", "--cols=1"} << one << utf8;
    // Inside a command, table options also take one dash, in both forms.
    QTest::newRow("single dash") << QStringList{"-rows", "1", "-cols=1"} << one << utf8;
    // A later value replaces an earlier one.
    QTest::newRow("last one counts")
        << QStringList{"--rows", "9", "--rows", "1", "--cols", "1"} << one << utf8;
    // An out-of-range "0" is not refused when a later --rows replaces it.
    QTest::newRow("a bad value given before the last one")
        << QStringList{"--rows", "0", "--rows", "1", "--cols", "1"} << one << utf8;

    // The upper ends of the 1 to 30 and 0 to 99 ranges.
    TableSettings largest;
    largest.rows = 30;
    largest.cols = 30;
    largest.border = "99";
    QTest::newRow("largest") << QStringList{"--rows", "30", "--cols", "30", "--border", "99"}
                             << largest << utf8;
    // Leading zeros are read and dropped, as the window's arrows write plain decimals.
    TableSettings zeros;
    // "000" reads as "0" rather than as an empty value, and "0050%" as "50".
    zeros.border = "7";
    zeros.spacing = "0";
    zeros.width = "50";
    QTest::newRow("leading zeros")
        << QStringList{"--border", "07", "--spacing", "000", "--width", "0050%"} << zeros << utf8;
}

// The request gives the generator the same text, and the same cell colours, as the settings.
void TestCommandLine::matchesGenerator() {
    QFETCH(QStringList, arguments);
    QFETCH(TableSettings, settings);
    QFETCH(int, encoding);

    // --html is put in front so that every row is a print command; the rows list only settings.
    const CommandLineRequest request = parse(QStringList{"--html"} + arguments);
    // The error is compared as a QString first, so a refusal prints its message in the failure
    // output.
    QCOMPARE(QString::fromStdString(request.error), QString());
    QCOMPARE(request.action, CommandLineRequest::Action::PrintTable);
    QCOMPARE(int(request.table.encoding), encoding);
    // Settings are judged by what GenerateTable makes of them, so a row passes whenever both sides
    // generate the same table and cell colours.
    const GeneratedTable got = GenerateTable(request.table.settings);
    const GeneratedTable want = GenerateTable(settings);
    QCOMPARE(bytes(got.html), bytes(want.html));
    QCOMPARE(got.cellColors, want.cellColors);
    QCOMPARE(request.table.settings.textColor, settings.textColor);
}

// Each row holds the whole argument list, action included, and the exact message it must produce.
void TestCommandLine::errors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // the whole line

    // The accepted-value phrases that end each refusal, shared by options with the same range.
    const QString rows = QStringLiteral("a whole number from 1 to 30");
    const QString upTo99 = QStringLiteral("a whole number from 0 to 99");
    const QString length = QStringLiteral(
        "a whole number from 0 to 9999, optionally followed by % (percent) or px (pixels)");
    const QString colour = QStringLiteral(
        "a CSS colour such as #FF0000, red, rgb(255 0 0) or oklch(62.8% 0.258 29.2)");
    // Builds "--NAME: "VALUE" is not ACCEPTED"; for example, refused("rows", "0", rows) gives
    // --rows: "0" is not a whole number from 1 to 30.
    const auto refused = [](const char *name, const QString &value, const QString &accepted) {
        return QStringLiteral("--%1: \"%2\" is not %3").arg(QLatin1String(name), value, accepted);
    };
    // Refused: both ends out of range, a sign, a space on either side, a fraction, letters, empty,
    // and a number past the range of a 32-bit int, which gets the same message.
    for (const char *bad : {"0", "31", "-1", "+5", " 5", "5 ", "3.5", "abc", "", "99999999999"})
        QTest::addRow("rows '%s'", bad)
            << QStringList{"--html", "--rows", bad} << refused("rows", bad, rows);
    // cols shares rows' range and message.
    QTest::newRow("cols 99") << QStringList{"--html", "--cols", "99"}
                             << refused("cols", "99", rows);
    // A full-width digit is refused; only ASCII digits count.
    QTest::newRow("cols full-width digit") << QStringList{"--html", "--cols", QStringLiteral("５")}
                                           << refused("cols", QStringLiteral("５"), rows);
    QTest::newRow("border 100") << QStringList{"--html", "--border", "100"}
                                << refused("border", "100", upTo99);
    // An empty value in the equals form is refused as out of range, not as a missing value.
    QTest::newRow("border empty") << QStringList{"--html", "--border="}
                                  << refused("border", "", upTo99);
    QTest::newRow("spacing 100") << QStringList{"--html", "--spacing", "100"}
                                 << refused("spacing", "100", upTo99);
    QTest::newRow("padding x") << QStringList{"--html", "--padding", "x"}
                               << refused("padding", "x", upTo99);
    // Refused: past 9999, a unit with no number, a doubled or misplaced sign, a space before the
    // unit, an unknown unit, px in capitals, both units together, empty, and negative.
    for (const char *bad : {"10000", "10000%", "%", "50%%", "50 %", "%50", "50pt", "50PX", "px",
                            "50px%", "50%px", "", "-1"})
        QTest::addRow("width '%s'", bad)
            << QStringList{"--html", "--width", bad} << refused("width", bad, length);
    // The full-width percent sign is not taken for %.
    QTest::newRow("height full-width percent")
        << QStringList{"--html", "--height", QStringLiteral("50％")}
        << refused("height", QStringLiteral("50％"), length);
    // Refused colours: a misspelt name, five or seven hex digits, non-hex digits, no #, a space
    // inside, and a lone #.
    for (const char *bad : {"redd", "#12345", "#1234567", "#GG0000", "123456", "#12 456", "#"})
        QTest::addRow("top-left '%s'", bad)
            << QStringList{"--html", "--top-left", bad} << refused("top-left", bad, colour);
    QTest::newRow("bottom-right 0x") << QStringList{"--html", "--bottom-right", "#0x1234"}
                                     << refused("bottom-right", "#0x1234", colour);
    // "utf8" without its hyphen is refused, although "UTF-8" in capitals is accepted above.
    for (const char *bad : {"latin1", "utf8", "sjis"})
        QTest::addRow("encoding %s", bad) << QStringList{"--html", "--encoding", bad}
                                          << refused("encoding", bad, "utf-8 or cp932");
    // "html" is not taken as short for html5, and an empty style is refused.
    for (const char *bad : {"modern", "", "html", "html 5"})
        QTest::addRow("style '%s'", bad) << QStringList{"--html", "--style", bad}
                                         << refused("style", bad, "classic, email or html5");
    // Case is ignored, but "RGB " with a trailing space is still refused.
    for (const char *bad : {"lab", "lch", "RGB "})
        QTest::addRow("interpolation '%s'", bad)
            << QStringList{"--html", "--interpolation", bad}
            << refused("interpolation", bad, "rgb, oklab or oklch");
    // text-color's accepted phrase is "auto or " followed by the colour phrase.
    for (const char *bad : {"none", "blak", "#12345", "#GG0000", "", "autoo"})
        QTest::addRow("text-color '%s'", bad) << QStringList{"--html", "--text-color", bad}
                                              << refused("text-color", bad, "auto or " + colour);
    // Tried with --png, because --html refuses --cell-size outright, as the last row shows.
    for (const char *bad : {"0", "101", "x", "", "-5"})
        QTest::addRow("cell-size '%s'", bad)
            << QStringList{"--png", "--cell-size", bad}
            << refused("cell-size", bad, "a whole number from 1 to 100");
    // A value shown in a message stays on its line.
    QTest::newRow("line break in value")
        << QStringList{"--html", "--rows", "3\n4"} << refused("rows", "3\\x0A4", rows);
    // Only the first refusal, in argument order, is reported.
    QTest::newRow("first fault of several")
        << QStringList{"--html", "--top-left", "redd", "--rows", "0"}
        << refused("top-left", "redd", colour);

    // Every unknown option shares this ending.
    const QString seeHelp = QStringLiteral(": see marovel --help for the options");
    QTest::newRow("unknown option")
        << QStringList{"--html", "--colour", "#000000"} << "unknown option \"--colour\"" + seeHelp;
    // The name is quoted without its =value part.
    QTest::newRow("unknown option with value")
        << QStringList{"--html", "--colour=#000000"} << "unknown option \"--colour\"" + seeHelp;
    // After an action, any unknown single-dash option is refused, Qt's -platform included, though
    // alone it starts the window (see commandOrWindow_data).
    QTest::newRow("unknown single-dash option in a command")
        << QStringList{"--html", "-x"} << "unknown option \"-x\"" + seeHelp;
    QTest::newRow("Qt option in a command") << QStringList{"--html", "-platform", "offscreen"}
                                            << "unknown option \"-platform\"" + seeHelp;
    // A value option given last has no value; the message names the accepted values after "give".
    QTest::newRow("missing value")
        << QStringList{"--html", "--rows"} << "--rows needs a value: give " + rows;
    QTest::newRow("missing colour")
        << QStringList{"--html", "--top-right"} << "--top-right needs a value: give " + colour;
    // Switches and actions refuse an =value.
    QTest::newRow("switch with value")
        << QStringList{"--html", "--header=yes"} << "--header takes no value";
    QTest::newRow("help with value") << QStringList{"--help=1"} << "--help takes no value";
    QTest::newRow("html with value") << QStringList{"--html=1"} << "--html takes no value";
    const QString asOptions = QStringLiteral(": settings are given as options, see marovel --help");
    // A bare argument is not a file name; settings are given only as options.
    QTest::newRow("stray argument")
        << QStringList{"--html", "table.html"} << "unexpected argument \"table.html\"" + asOptions;
    // After -- every argument is taken as bare, even one that looks like an option.
    QTest::newRow("after --") << QStringList{"--html", "--", "--rows"}
                              << "unexpected argument \"--rows\"" + asOptions;
    const QString noAction = QStringLiteral(
        " given without --html, --png or --svg: marovel --html [options] prints the table, "
        "marovel alone opens the window");
    // Settings with no action are refused, and the message quotes the first one given.
    QTest::newRow("without --html") << QStringList{"--rows", "3"} << "\"--rows\"" + noAction;
    QTest::newRow("settings without a command")
        << QStringList{"--style", "email"} << "\"--style\"" + noAction;
    // The three actions exclude each other in any pair.
    QTest::newRow("png and svg") << QStringList{"--png", "--svg"}
                                 << "--html, --png and --svg exclude each other: give one";
    QTest::newRow("html and png") << QStringList{"--html", "--png"}
                                  << "--html, --png and --svg exclude each other: give one";

    // An option that changes nothing in the chosen output: one rule for all of them.
    for (const char *name : {"text", "border", "width", "height", "spacing", "padding", "style",
                             "text-color", "encoding"}) {
        const TableOption &o = option(name);
        // A value the option would take on its own, its default or "1" when it has none, with
        // "auto" for text-color; the refusal must then come from the output rule.
        const QString value =
            name == QLatin1String("text-color")
                ? QStringLiteral("auto")
                : QString::fromStdString(o.defaultText.empty() ? "1" : o.defaultText);
        // Each such option is refused with both image outputs.
        for (const char *image : {"--png", "--svg"})
            QTest::addRow("%s with %s", name, image)
                << QStringList{image, QStringLiteral("--%1").arg(QLatin1String(name)), value}
                << QStringLiteral("--%1 has no effect on %2: it changes --html only")
                       .arg(QLatin1String(name), QLatin1String(image));
    }
    // With no --interpolation given, the message names rgb, the interpolation in effect.
    QTest::newRow("hue without oklch")
        << QStringList{"--html", "--hue", "longer"}
        << "--hue works only with --interpolation oklch, not with --interpolation rgb";
    // The hue rule holds for --svg too.
    QTest::newRow("hue with oklab")
        << QStringList{"--svg", "--interpolation", "oklab", "--hue", "shorter"}
        << "--hue works only with --interpolation oklch, not with --interpolation oklab";
    // With oklch chosen, the value itself is checked next.
    QTest::newRow("hue unknown") << QStringList{"--html", "--interpolation", "oklch", "--hue", "up"}
                                 << "--hue: \"up\" is not shorter, longer, increasing or "
                                    "decreasing";
    // %1 is filled in with each row's value.
    const QString ratio = QStringLiteral("--min-contrast: \"%1\" is not a contrast ratio from 1 "
                                         "to 21, such as 4.5");
    // Refused: just outside 1 and 21, a decimal comma, empty, a lone dot, two dots, negative,
    // exponent form, and a full-width digit.
    for (const char *bad : {"0.99", "21.01", "4,5", "", ".", "4.5.1", "-3", "1e1", "４"})
        QTest::addRow("min-contrast %s", bad)
            << QStringList{"--html", "--min-contrast", QString::fromUtf8(bad)}
            << ratio.arg(QString::fromUtf8(bad));
    // The reverse of the loop above: options for --html alone are refused with images.
    QTest::newRow("min-contrast with svg")
        << QStringList{"--svg", "--min-contrast", "3"}
        << "--min-contrast has no effect on --svg: it changes --html only";
    QTest::newRow("header with png") << QStringList{"--png", "--header"}
                                     << "--header has no effect on --png: it changes --html only";
    // And an image-only option is refused with --html, the message naming both outputs it serves.
    QTest::newRow("cell-size with html")
        << QStringList{"--html", "--cell-size", "20"}
        << "--cell-size has no effect on --html: it changes --png and --svg only";
}

void TestCommandLine::errors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // Nothing is added in front: each row carries its own action, or none.
    const CommandLineRequest request = parse(arguments);
    QCOMPARE(request.action, CommandLineRequest::Action::Fail);
    QCOMPARE(QString::fromStdString(request.error), message);
    // Checked on its own so that no row's message runs onto a second line, whatever its text.
    QVERIFY(request.error.find('\n') == std::string::npos);
}

// A command is a list with an action or a double-dash table option; anything else is Qt's.
void TestCommandLine::commandOrWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("command");

    QTest::newRow("nothing") << QStringList{} << false;
    // Qt's own single-dash options, with their values, leave the list a window start.
    QTest::newRow("-session") << QStringList{"-session", "1a2b3c"} << false;
    QTest::newRow("-display") << QStringList{"-display", ":1"} << false;
    QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << false;
    QTest::newRow("-reverse") << QStringList{"-reverse"} << false;
    QTest::newRow("-style fusion") << QStringList{"-style", "fusion"} << false;
    // -style is Qt's, in either form, while "--style fusion" below is a command because style is a
    // table option.
    QTest::newRow("-style=fusion") << QStringList{"-style=fusion"} << false;
    // A table option with one dash alone is not a command, though inside one it is accepted.
    QTest::newRow("-rows, one dash") << QStringList{"-rows", "3"} << false;
    // Past --, not even an action counts.
    QTest::newRow("after --") << QStringList{"--", "--html"} << false;
    QTest::newRow("--html") << QStringList{"--html"} << true;
    // Actions take one dash too.
    QTest::newRow("-html") << QStringList{"-html"} << true;
    // An action counts wherever it stands, after Qt options as well.
    QTest::newRow("--png with Qt options") << QStringList{"-reverse", "--png"} << true;
    QTest::newRow("--svg") << QStringList{"--svg"} << true;
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-h") << QStringList{"-h"} << true;
    QTest::newRow("-v") << QStringList{"-v"} << true;
    // Counts as a command although ParseCommandLine then refuses the value.
    QTest::newRow("--version=1") << QStringList{"--version=1"} << true;
    QTest::newRow("--style fusion") << QStringList{"--style", "fusion"} << true;
    QTest::newRow("--rows=3") << QStringList{"--rows=3"} << true;
    QTest::newRow("--header") << QStringList{"--header"} << true;
    // An unknown double-dash name is left to Qt, so the window starts.
    QTest::newRow("unknown double-dash name") << QStringList{"--colour"} << false;
}

void TestCommandLine::commandOrWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, command);
    QCOMPARE(isCommandLine(arguments), command);
}

// The manual page names every option, its value, its range and its default as the table does.
void TestCommandLine::manPageAgreesWithTheTable() {
    QFile page(QStringLiteral(MAROVEL_MAN_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString man = QString::fromUtf8(page.readAll());
    // roff writes every hyphen as "\-".
    const auto roff = [](QString text) { return text.replace('-', QStringLiteral("\\-")); };
    for (const TableOption &o : TableOptions()) {
        const QString name = QString::fromUtf8(o.name.data(), qsizetype(o.name.size()));
        const QString valueName =
            QString::fromUtf8(o.valueName.data(), qsizetype(o.valueName.size()));
        // A switch's entry is ".B \-\-header"; a value option's is ".BI" with its value name after
        // it, so rows gives .BI \-\-rows " N".
        QString entry = QStringLiteral(".B%1 \\-\\-%2").arg(o.isSwitch() ? "" : "I", roff(name));
        if (!o.isSwitch())
            entry += QStringLiteral(" \" %1\"").arg(valueName);
        // The newline holds the entry to a whole line, so one name cannot match as the start of a
        // longer one.
        const qsizetype at = man.indexOf(entry + '\n');
        QVERIFY2(at >= 0, qPrintable(entry));
        // Its paragraph: up to the next entry.
        static const QRegularExpression next(QStringLiteral("\\n\\.(TP|SH|PP)\\n"));
        // capturedStart gives -1 when no later entry or section follows, and the paragraph then
        // runs to the page's end.
        const qsizetype end = next.match(man, at).capturedStart();
        const QString paragraph = man.mid(at, end < 0 ? -1 : end - at);
        // Options whose min equals max have no range to check; rows, for one, must show "1 to 30".
        if (o.min != o.max)
            QVERIFY2(paragraph.contains(QStringLiteral("%1 to %2").arg(o.min).arg(o.max)),
                     qPrintable(paragraph));
        // The default is matched with its hyphens written in roff's form.
        if (!o.defaultText.empty())
            QVERIFY2(paragraph.contains(roff(QString::fromStdString(o.defaultText))),
                     qPrintable(paragraph));
    }
    // The actions are not in TableOptions, so their entries are checked as fixed lines.
    for (const char *entry : {".B \\-\\-html\n", ".B \\-\\-png\n", ".B \\-\\-svg\n",
                              ".BR \\-h \", \" \\-\\-help\n", ".BR \\-v \", \" \\-\\-version\n"})
        QVERIFY2(man.contains(QLatin1String(entry)), entry);
}

// The command line's page (docs/command-line.md) names every option in its table.
void TestCommandLine::docNamesEveryOption() {
    QFile doc(QStringLiteral(MAROVEL_COMMAND_LINE_DOC));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QString commandLine = QString::fromUtf8(doc.readAll());
    for (const TableOption &o : TableOptions()) {
        // Accepted either as the first cell of a table row or after a comma within a cell.
        const QString row =
            QStringLiteral("\n| `--") + QString::fromUtf8(o.name.data(), qsizetype(o.name.size()));
        const QString within =
            QStringLiteral(", `--") + QString::fromUtf8(o.name.data(), qsizetype(o.name.size()));
        QVERIFY2(commandLine.contains(row) || commandLine.contains(within), o.name.data());
    }
    // Phrases the page must contain as written, its escaped characters included.
    for (const char *said : {"&lt;", "&amp;", "80px", "-session ID"})
        QVERIFY2(commandLine.contains(QLatin1String(said)), said);
}

// Runs the slots without creating a QApplication; parsing, file reading and the checks here need
// none.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
