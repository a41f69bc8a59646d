/*
 * Turns the arguments that follow the program's name into a CommandLineRequest through
 * QCommandLineParser; it also writes the --help text and encodes the printed table. options() is
 * the single list that registers the parser's options and supplies the help lines and error
 * wording. ParseCommandLine lets the parser check syntax first, using syntaxError to word any
 * refusal, and then settles help and version. Next it reads each value through SettingsReader into
 * TableSettings as the window's controls hold them, keeping only the first refusal. Last, it
 * requires exactly one of --html, --png and --svg.
 */
#include "commandlineoptions.h"

#include "ansiqt.h"
#include "hexdigit.h"
#include "tablelimits.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace {

// Half-width katakana "ﾋﾟｸｾﾙ" (pixels) in CP932: any unit text but "％" means pixels, so this is
// what the window's unit box holds when pixels are picked.
const AnsiString kPixelUnit = "\xCB\xDF\xB8\xBE\xD9";

// names goes straight to QCommandLineOption, and dashed() takes its last entry, so the long name
// must come last. An empty valueName makes the option a switch both for the parser and for
// syntaxError.
struct OptionInfo {
    QStringList names; // the long name last
    QString valueName; // empty for a switch
    QString help;      // its line in --help
    QString accepted;  // what it takes, for error messages
};

// For example, countAccepted(0, 10) gives "a whole number from 0 to 10".
QString countAccepted(int min, int max) {
    return QStringLiteral("a whole number from %1 to %2").arg(min).arg(max);
}

// "<what>, <min> to <max><rest>", a line of --help.
QString ranged(const char *what, int min, int max, const char *rest) {
    // For example, ranged("rows", 1, 30, "; default 5") gives "rows, 1 to 30; default 5".
    return QStringLiteral("%1, %2 to %3%4")
        .arg(QString::fromUtf8(what))
        .arg(min)
        .arg(max)
        .arg(QString::fromUtf8(rest));
}

QString lengthAccepted() {
    return countAccepted(0, kMaxSize) + QStringLiteral(", optionally followed by % (percent)");
}

const QString kColorAccepted = QStringLiteral("a colour #RRGGBB (six hexadecimal digits)");

const QList<OptionInfo> &options() {
    // Built once, on the first call, and returned by reference, so the pointers findOption hands
    // out stay valid. The order here is both the order of registration and the order of the --help
    // lines.
    static const QList<OptionInfo> list = {
        {{"html"}, {}, "print the table's HTML on standard output", {}},
        {{"png"}, {}, "print a PNG image of the colour grid instead", {}},
        {{"svg"}, {}, "print an SVG image of the colour grid instead", {}},
        {{"rows"},
         "N",
         ranged("rows", kMinTableCount, kMaxTableCount, " (縦 tate_b); default 5"),
         countAccepted(kMinTableCount, kMaxTableCount)},
        {{"cols"},
         "N",
         ranged("columns", kMinTableCount, kMaxTableCount, " (横 yoko_b); default 5"),
         countAccepted(kMinTableCount, kMaxTableCount)},
        {{"top-left"}, "#RRGGBB", "top-left colour (左上); default #FFFF00", kColorAccepted},
        {{"top-right"}, "#RRGGBB", "top-right colour (右上); default #FF00FF", kColorAccepted},
        {{"bottom-left"}, "#RRGGBB", "bottom-left colour (左下); default #0000FF", kColorAccepted},
        {{"bottom-right"},
         "#RRGGBB",
         "bottom-right colour (右下); default #00FFFF",
         kColorAccepted},
        {{"text"}, "T", "cell text (仮文字列 kari); default ☆", "any text"},
        {{"header"}, {}, "header cells, TH instead of TD (見出し CheckBox1)", {}},
        {{"border"},
         "N",
         ranged("border width", 0, kMaxBorder, " (枠線の太さ keisen); default 1"),
         countAccepted(0, kMaxBorder)},
        {{"width"},
         "W[%]",
         ranged("width", 0, kMaxSize, ": pixels, or percent with % (幅 haba)"),
         lengthAccepted()},
        {{"height"}, "H[%]", "height, likewise (高さ takasa)", lengthAccepted()},
        {{"spacing"},
         "N",
         ranged("cell spacing", 0, kMaxSpacing, " (罫線の幅 k_haba)"),
         countAccepted(0, kMaxSpacing)},
        {{"padding"},
         "N",
         ranged("cell padding", 0, kMaxSpacing, " (内部余白 yohaku)"),
         countAccepted(0, kMaxSpacing)},
        {{"style"},
         "S",
         "classic (default), email (adds CSS) or html5 (出力形式)",
         "classic, email or html5"},
        {{"interpolation"}, "I", "rgb (default) or oklab, perceptual (補間)", "rgb or oklab"},
        {{"text-color"},
         "C",
         "text colour: auto (black or white) or #RRGGBB (文字色)",
         "auto or a colour #RRGGBB (six hexadecimal digits)"},
        {{"encoding"}, "E", "output encoding: utf-8 (default) or cp932", "utf-8 or cp932"},
        {{"cell-size"},
         "N",
         "pixels per cell in --png and --svg, 1 to 100; default 20",
         countAccepted(kMinCellSize, kMaxCellSize)},
        {{"h", "help"}, {}, "show this help", {}},
        {{"v", "version"}, {}, "show the version", {}},
    };
    return list;
}

const OptionInfo *findOption(const QString &name) {
    // Names are compared without dashes against every form, so "h" and "help" both find the help
    // entry. The first match wins, and null means the name is unknown.
    for (const OptionInfo &option : options())
        if (option.names.contains(name))
            return &option;
    return nullptr;
}

// The option's long form, for messages: "--rows", "--help".
QString dashed(const OptionInfo &option) {
    return QStringLiteral("--") + option.names.last();
}

// A value shown in a message stays on its line: control characters are written as \xNN.
QString quoted(const QString &value) {
    QString out = QStringLiteral("\"");
    // Compares UTF-16 units: C0 controls and DEL become \x plus two lowercase hex digits, so a tab
    // becomes \x09 and escape becomes \x1b. Everything else, non-ASCII included, is copied as it
    // is.
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString badValue(const OptionInfo &option, const QString &value) {
    // For example: --border "x" is not accepted: give a whole number from 0 to ...
    return QStringLiteral("%1 %2 is not accepted: give %3")
        .arg(dashed(option), quoted(value), option.accepted);
}

// Names what the parser refused. It walks the arguments as QCommandLineParser does: a value
// option takes the next argument whatever it looks like, "--" ends the options.
QString syntaxError(const QStringList &arguments, const QString &parserMessage) {
    // Only the first refusal is named, since each failing case returns at once. Arguments that are
    // not options are skipped.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--"))
            break;
        if (arg.size() < 2 || !arg.startsWith(QLatin1Char('-')))
            continue;
        const QString body = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = body.indexOf(QLatin1Char('='));
        // When there is no "=", equals is -1 and left(-1) returns the whole body, so "--rows"
        // gives the name "rows".
        const QString name = body.left(equals);
        const OptionInfo *option = findOption(name);
        // The argument is quoted only up to "=", so a value written with it is not repeated:
        // "--rosw=3" is reported as "--rosw".
        if (option == nullptr)
            return QStringLiteral("unknown option %1: see marovel --help for the options")
                .arg(quoted(arg.left(arg.indexOf(QLatin1Char('=')))));
        if (option->valueName.isEmpty()) {
            if (equals >= 0)
                return QStringLiteral("%1 takes no value").arg(dashed(*option));
        } else if (equals < 0) {
            // A value option without "=" consumes the next argument, and ++i skips it. In "--text
            // -x", "-x" is the text and is not checked as an option.
            if (i + 1 == arguments.size())
                return QStringLiteral("%1 needs a value: give %2")
                    .arg(dashed(*option), option->accepted);
            ++i;
        }
    }
    return parserMessage; // not expected: every refusal of the parser is named above
}

// Plain decimal digits whose value lies in min..max; leading zeros are allowed.
std::optional<int> wholeNumber(const QString &text, int min, int max) {
    // Empty text, such as "--width=%" after the % is removed, is refused.
    if (text.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Checking against max after every digit stops the value from overflowing however many
        // digits are given. With max 30, "0031" runs 0, 0, 3, 31 and is refused at 31, while "007"
        // gives 7.
        if (value > max)
            return std::nullopt;
    }
    // The value only grows, so min can be checked once at the end.
    if (value < min)
        return std::nullopt;
    return static_cast<int>(value);
}

// "#RRGGBB", hexadecimal digits in either case.
std::optional<TColor> color(const QString &text) {
    if (text.size() != 7 || !text.startsWith(QLatin1Char('#')))
        return std::nullopt;
    unsigned rgb = 0;
    for (const QChar c : text.mid(1)) {
        // Any character that is not a hex digit gives a negative value and refuses the whole
        // colour.
        const int digit = HexDigitValue(c.unicode());
        if (digit < 0)
            return std::nullopt;
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    // The six digits make 24 bits: "#FF8000" gives 0xFF8000, so red 255, green 128 and blue 0.
    return RGBToColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Reads the options given into settings as the window's controls would hold them. The first
// value refused is described in error(); the settings it would have set keep their default.
class SettingsReader {
public:
    // Holds a reference to the parser, so the parser must outlive the reader, as it does in
    // ParseCommandLine.
    explicit SettingsReader(const QCommandLineParser &parser)
        : m_parser(parser) {}

    const QString &error() const { return m_error; }

    // into keeps its value when the option is not given or is refused.
    void count(const char *name, int min, int max, int &into) {
        if (auto value = number(name, min, max))
            into = *value;
    }
    // A number the window writes into the HTML as text; the arrows write plain decimals.
    void numberText(const char *name, int min, int max, AnsiString &into) {
        if (auto value = number(name, min, max))
            into = std::to_string(*value);
    }
    void length(const char *name, AnsiString &into, AnsiString &unit) {
        if (!isSet(name))
            return;
        QString text = m_parser.value(QLatin1String(name));
        // Only one trailing % is removed: "80%" is 80 percent, "80" is 80 pixels, and "80%%" fails
        // in wholeNumber. On a refusal, both the number and the unit keep their defaults.
        const bool percent = text.endsWith(QLatin1Char('%'));
        if (percent)
            text.chop(1);
        const std::optional<int> value = wholeNumber(text, 0, kMaxSize);
        if (!value) {
            complain(name);
            return;
        }
        into = std::to_string(*value);
        unit = percent ? AnsiString(kPercentUnit) : kPixelUnit;
    }
    void corner(const char *name, TColor &into) {
        if (!isSet(name))
            return;
        if (auto value = color(m_parser.value(QLatin1String(name))))
            into = *value;
        else
            complain(name);
    }
    // Any text is accepted here; nothing is refused.
    void text(const char *name, AnsiString &into) {
        if (isSet(name))
            into = ToAnsiString(m_parser.value(QLatin1String(name)));
    }

    // One of a few names, any case; the index of the name given.
    template <typename T>
    void choice(const char *name, std::initializer_list<std::pair<const char *, T>> names,
                T &into) {
        if (!isSet(name))
            return;
        // Lowercased, so "HTML5" and "Email" match. The paired value is stored, and a name
        // matching none of the pairs is refused.
        const QString given = m_parser.value(QLatin1String(name)).toLower();
        for (const auto &[text, value] : names) {
            if (given == QLatin1String(text)) {
                into = value;
                return;
            }
        }
        complain(name);
    }
    void textColor(const char *name, TableSettings &s) {
        if (!isSet(name))
            return;
        const QString given = m_parser.value(QLatin1String(name));
        // "auto" in any case sets only the mode and leaves textColor as it was. A valid colour
        // sets both the Fixed mode and the colour.
        if (given.toLower() == QLatin1String("auto")) {
            s.textColorMode = TextColorMode::Auto;
        } else if (auto value = color(given)) {
            s.textColorMode = TextColorMode::Fixed;
            s.textColor = *value;
        } else {
            complain(name);
        }
    }

    // Public because ParseCommandLine also reads presence directly, for --header, --encoding and
    // --cell-size.
    bool isSet(const char *name) const { return m_parser.isSet(QLatin1String(name)); }

    void complain(const char *name) {
        // Later complaints are ignored, so the error names the first refused option in
        // ParseCommandLine's reading order, not in command-line order. findOption is dereferenced,
        // so name must be an entry of options().
        if (m_error.isEmpty())
            m_error =
                badValue(*findOption(QLatin1String(name)), m_parser.value(QLatin1String(name)));
    }

private:
    // Shared by count and numberText. It returns nullopt both when the option is not given and
    // when it is refused; only a refusal calls complain.
    std::optional<int> number(const char *name, int min, int max) {
        if (!isSet(name))
            return std::nullopt;
        const std::optional<int> value = wholeNumber(m_parser.value(QLatin1String(name)), min, max);
        if (!value)
            complain(name);
        return value;
    }

    const QCommandLineParser &m_parser;
    QString m_error;
};

} // namespace

CommandLineRequest ParseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    // "-rows 3" reads as "--rows 3"; "-h" and "-v" are the short forms of help and version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionInfo &option : options()) {
        QCommandLineOption added(option.names, option.help);
        added.setValueName(option.valueName);
        parser.addOption(added);
    }

    CommandLineRequest request;
    // QCommandLineParser skips the first argument, the program's name.
    if (!parser.parse(QStringList{QStringLiteral("marovel")} + arguments)) {
        // A syntax refusal returns before any value is read, so action stays Fail.
        request.error = syntaxError(arguments, parser.errorText());
        return request;
    }
    // This includes anything after "--", which the parser returns as positional: "marovel --html
    // -- x" is refused here.
    if (!parser.positionalArguments().isEmpty()) {
        request.error =
            QStringLiteral("unexpected argument %1: settings are given as options, see marovel "
                           "--help")
                .arg(quoted(parser.positionalArguments().first()));
        return request;
    }
    // Help is settled before version and before any value check, so "--help --rows=abc" still
    // shows the help.
    if (parser.isSet(QStringLiteral("help"))) {
        request.action = CommandLineRequest::Action::ShowHelp;
        return request;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        request.action = CommandLineRequest::Action::ShowVersion;
        return request;
    }

    // Starts from TableSettings' defaults; each read overwrites only what was given and accepted.
    TableSettings &s = request.settings;
    SettingsReader read(parser);
    // One line per control, in the window's order (TForm1::tableSettings).
    read.corner("top-left", s.topLeft);                         // sc
    read.corner("top-right", s.topRight);                       // tc1
    read.corner("bottom-left", s.bottomLeft);                   // tc2
    read.corner("bottom-right", s.bottomRight);                 // ec
    read.count("rows", kMinTableCount, kMaxTableCount, s.rows); // tate_b
    read.count("cols", kMinTableCount, kMaxTableCount, s.cols); // yoko_b
    read.numberText("border", 0, kMaxBorder, s.border);         // keisen
    read.length("width", s.width, s.widthUnit);                 // haba, haba_tani
    read.length("height", s.height, s.heightUnit);              // takasa, takasa_tani
    read.numberText("spacing", 0, kMaxSpacing, s.spacing);      // k_haba
    read.numberText("padding", 0, kMaxSpacing, s.padding);      // yohaku
    read.text("text", s.cellText);                              // kari
    // Set from presence alone, since --header takes no value.
    s.UseHeaderCells = read.isSet("header");                    // CheckBox1

    read.choice("style",
                {std::pair{"classic", OutputStyle::Classic}, std::pair{"email", OutputStyle::Email},
                 std::pair{"html5", OutputStyle::Html5}},
                s.style);
    read.choice("interpolation",
                {std::pair{"rgb", Interpolation::Rgb}, std::pair{"oklab", Interpolation::Oklab}},
                s.interpolation);
    read.textColor("text-color", s);
    // Read even with --html; that combination is refused further down.
    read.count("cell-size", kMinCellSize, kMaxCellSize, request.cellSize);

    if (read.isSet("encoding")) {
        const QString name = parser.value(QStringLiteral("encoding")).toLower();
        // Compared after lowercasing, so "UTF-8" and "CP932" are accepted. A refusal goes through
        // complain so the first-error rule still holds.
        if (name == QLatin1String("utf-8"))
            request.encoding = OutputEncoding::Utf8;
        else if (name == QLatin1String("cp932"))
            request.encoding = OutputEncoding::Cp932;
        else
            read.complain("encoding");
    }

    // Value refusals come before the output checks, so "--rows=0" given without --html reports the
    // bad value.
    if (!read.error().isEmpty()) {
        request.error = read.error();
        return request;
    }
    const bool html = parser.isSet(QStringLiteral("html"));
    const bool png = parser.isSet(QStringLiteral("png"));
    const bool svg = parser.isSet(QStringLiteral("svg"));
    // The first argument is quoted: "marovel --rows 3" reports "--rows".
    if (!html && !png && !svg) {
        // Any argument selects the command line; without a command there is nothing to print.
        request.error =
            QStringLiteral("%1 given without --html, --png or --svg: marovel --html [options] "
                           "prints the table, marovel alone opens the window")
                .arg(arguments.isEmpty() ? QString() : quoted(arguments.first()));
        return request;
    }
    // Counting the three flags as integers refuses any two or all three together.
    if (int(html) + int(png) + int(svg) > 1) {
        request.error = QStringLiteral("--html, --png and --svg exclude each other: give one");
        return request;
    }
    if (html && read.isSet("cell-size")) {
        request.error = QStringLiteral("--cell-size applies to --png and --svg, not --html");
        return request;
    }
    request.action = html  ? CommandLineRequest::Action::PrintTable
                     : png ? CommandLineRequest::Action::PrintPng
                           : CommandLineRequest::Action::PrintSvg;
    return request;
}

QString CommandLineHelp() {
    QString help = QStringLiteral(
        "Usage: marovel                    open the window\n"
        "       marovel --html [options]   print the table's HTML on standard output\n"
        "       marovel --png [options]    print an image of the colour grid (PNG)\n"
        "       marovel --svg [options]    the same image as SVG\n"
        "\n"
        "--html prints exactly the text that the window's copy button (ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ)\n"
        "puts on the clipboard for the same settings: CR LF line breaks, no line break\n"
        "after the closing table tag. --png and --svg draw one flat square per cell, in\n"
        "that cell's colour, with no border and no text. Needs no display.\n"
        "\n"
        "Options, with the window's control in brackets:\n");
    for (const OptionInfo &option : options()) {
        QStringList forms;
        for (const QString &name : option.names)
            forms << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString left = forms.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty())
            left += QLatin1Char(' ') + option.valueName;
        // A width of -22 left-aligns the option column in 22 characters; a longer column is kept
        // whole and pushes the help text right.
        help += QStringLiteral("  %1 %2\n").arg(left, -22).arg(option.help);
    }
    help += QStringLiteral(
        "\n"
        "Characters of the text that CP932 lacks become ?, as in the window. Width,\n"
        "height, spacing and padding are left out of the table unless given.\n"
        "\n"
        "Styles: classic is the original <TD bgcolor=...> table; email keeps it and adds\n"
        "style=\"background-color:...\" to each cell, for mail readers that honour only\n"
        "one of the two; html5 has no obsolete attribute, only inline CSS. The window\n"
        "offers the style, the interpolation and the text colour in the context menu of\n"
        "its output box (出力形式, 補間, 文字色).\n"
        "\n"
        "Exit status: 0 when the table or image was printed; 2 for a bad option or\n"
        "value, with one line on standard error and nothing on standard output; 1 when\n"
        "the output could not be written.\n");
    return help;
}

QByteArray EncodeTable(const AnsiString &html, OutputEncoding encoding) {
    if (encoding == OutputEncoding::Cp932)
        return QByteArray(html.data(), static_cast<qsizetype>(html.size()));
    // The same CP932 to Unicode conversion as the window's output box.
    return ToQString(html).toUtf8();
}
