// The options table read in process: every option's name, value, range, default and the
// outputs it changes against a row written by hand; the ends of each range; the defaults it
// states against the generator's; the cell text's HTML and control characters; the encoding.
#include "ansistring.h"
#include "gridsvg.h"
#include "tablegenerator.h"
#include "tableoptions.h"

#include <QtTest>

namespace {

// Copies with an explicit length, so CP932 bytes and embedded zero bytes compare byte for byte.
QByteArray bytes(const std::string &s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Looks up an option by name and ends the whole run with qFatal if it is missing, so callers can
// use the reference without a null check.
const TableOption &option(const char *name) {
    const TableOption *found = FindTableOption(name);
    if (found == nullptr)
        qFatal("no option %s", name);
    return *found;
}

} // namespace

class TestTableOptions : public QObject {
    Q_OBJECT

private slots:
    void optionsTable_data();
    void optionsTable();
    void defaultsAreTheGenerators();
    void cellText_data();
    void cellText();
    void encodeTable();
};

// Each option as written once, by hand: name, value, range, default, outputs.
void TestTableOptions::optionsTable_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<bool>("forHtml");
    QTest::addColumn<bool>("forImages");

    // Each row is named after its option, so a failure reports which option broke.
    const auto row = [](const char *name, const char *valueName, int min, int max,
                        const QString &defaultText, bool forHtml, bool forImages) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(valueName) << min
                            << max << defaultText << forHtml << forImages;
    };
    row("rows", "N", 1, 30, "5", true, true);
    row("cols", "N", 1, 30, "5", true, true);
    row("top-left", "C", 0, 0, "#FFFF00", true, true);
    row("top-right", "C", 0, 0, "#FF00FF", true, true);
    row("bottom-left", "C", 0, 0, "#0000FF", true, true);
    row("bottom-right", "C", 0, 0, "#00FFFF", true, true);
    row("text", "T", 0, 0, QStringLiteral("☆"), true, false);
    row("header", "", 0, 0, "", true, false);
    row("border", "N", 0, 99, "1", true, false);
    row("width", "W[%|px]", 0, 9999, "", true, false);
    row("height", "H[%|px]", 0, 9999, "", true, false);
    row("spacing", "N", 0, 99, "", true, false);
    row("padding", "N", 0, 99, "", true, false);
    row("style", "S", 0, 0, "classic", true, false);
    row("interpolation", "I", 0, 0, "rgb", true, true);
    row("hue", "H", 0, 0, "shorter", true, true);
    row("min-contrast", "R", 1, 21, "", true, false);
    row("text-color", "C", 0, 0, "", true, false);
    row("encoding", "E", 0, 0, "utf-8", true, false);
    row("cell-size", "N", 1, 100, "20", false, true);
}

void TestTableOptions::optionsTable() {
    QFETCH(QString, name);
    QFETCH(QString, valueName);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, defaultText);
    QFETCH(bool, forHtml);
    QFETCH(bool, forImages);

    // The name is looked up as std::string, so the lookup takes the exact name with no leading
    // dashes.
    const TableOption *o = FindTableOption(name.toStdString());
    QVERIFY(o != nullptr);
    QCOMPARE(QString::fromUtf8(o->valueName.data(), qsizetype(o->valueName.size())), valueName);
    QCOMPARE(o->min, min);
    QCOMPARE(o->max, max);
    QCOMPARE(QString::fromStdString(o->defaultText), defaultText);
    QCOMPARE(o->forHtml, forHtml);
    QCOMPARE(o->forImages, forImages);
    // A switch is an option with an empty value name, and header is the only such row.
    QCOMPARE(o->isSwitch(), valueName.isEmpty());

    const QString help = QString::fromStdString(o->help);
    // Only options that state a default end their help with "; default X". Options with an empty
    // default skip this check.
    if (!defaultText.isEmpty())
        QVERIFY2(help.endsWith("; default " + defaultText), qPrintable(help));
    // Options without a numeric range have min and max both 0 and skip the range checks, for
    // example the colours, text and style.
    if (min != max) {
        QVERIFY2(help.contains(QStringLiteral(", %1 to %2").arg(min).arg(max)), qPrintable(help));
        // The ends of the range are taken, one beyond them is refused and changes nothing.
        for (const int n : {min, max}) {
            TableRequest request;
            // An empty string back means the value was accepted.
            QCOMPARE(ApplyTableOption(*o, std::to_string(n), request), std::string());
        }
        for (const int n : {min - 1, max + 1}) {
            TableRequest request;
            const std::string fault = ApplyTableOption(*o, std::to_string(n), request);
            // A refused value reads "--name: \"n\" is not " followed by the option's accepted
            // text. The link reader's messages carry the same text without the dashes.
            QCOMPARE(QString::fromStdString(fault), QStringLiteral("--%1: \"%2\" is not %3")
                                                        .arg(name)
                                                        .arg(n)
                                                        .arg(QString::fromStdString(o->accepted)));
            // Comparing with the default HTML shows the refused value left every table setting as
            // it was. cellSize is not in the HTML, so it is checked on its own.
            QCOMPARE(bytes(GenerateTable(request.settings).html),
                     bytes(GenerateTable(TableSettings{}).html));
            QCOMPARE(request.cellSize, kDefaultCellSize);
        }
    }
}

// Each default the table states, given as a value, changes nothing: the table reads its
// defaults from TableSettings{} and the cell-size constants.
void TestTableOptions::defaultsAreTheGenerators() {
    const QByteArray plain = bytes(GenerateTable(TableSettings{}).html);
    int stated = 0;
    // Applies each stated default as if the user had given it, starting from a fresh request each
    // time.
    for (const TableOption &o : TableOptions()) {
        if (o.defaultText.empty())
            continue;
        TableRequest request;
        QCOMPARE(ApplyTableOption(o, o.defaultText, request), std::string());
        QVERIFY2(bytes(GenerateTable(request.settings).html) == plain, o.name.data());
        // Besides the HTML, the encoding and cell size must also stay at their defaults for every
        // option.
        QCOMPARE(request.encoding, OutputEncoding::Utf8);
        QCOMPARE(request.cellSize, kDefaultCellSize);
        ++stated;
    }
    // Thirteen rows of optionsTable_data state a default: the options list must have exactly that
    // many.
    QCOMPARE(stated, 13);
    QCOMPARE(kDefaultCellSize, 20);
}

// The cell text is HTML on one line: markup is kept, control characters are refused.
void TestTableOptions::cellText_data() {
    QTest::addColumn<QByteArray>("text"); // UTF-8
    QTest::addColumn<QByteArray>("cp932");
    QTest::addColumn<QString>("fault");

    // %1 is the text with controls escaped, %2 the code point of the control.
    const QString oneLine =
        QStringLiteral("--text: \"%1\" holds a line break or another control character (%2): "
                       "the cell text is one line of HTML");
    QTest::newRow("markup") << QByteArray("&nbsp;<b>x</b>") << QByteArray("&nbsp;<b>x</b>")
                            << QString();
    QTest::newRow("escaped") << QByteArray("&lt;&amp;") << QByteArray("&lt;&amp;") << QString();
    QTest::newRow("LF") << QByteArray("a\nb") << QByteArray() << oneLine.arg("a\\x0Ab", "U+000A");
    QTest::newRow("CR") << QByteArray("a\r") << QByteArray() << oneLine.arg("a\\x0D", "U+000D");
    QTest::newRow("tab") << QByteArray("\t") << QByteArray() << oneLine.arg("\\x09", "U+0009");
    QTest::newRow("U+0001") << QByteArray("\x01") << QByteArray() << oneLine.arg("\\x01", "U+0001");
    QTest::newRow("DEL") << QByteArray("x\x7F") << QByteArray() << oneLine.arg("x\\x7F", "U+007F");
    QTest::newRow("NEL, U+0085") << QByteArray("a\xC2\x85") << QByteArray()
                                 << oneLine.arg("a\\u0085", "U+0085");
    // U+00A0 is accepted, but CP932 has no form for it, so it becomes '?'.
    QTest::newRow("no-break space is no control")
        << QByteArray("\xC2\xA0") << QByteArray("?") << QString();
    // Malformed UTF-8: each byte that starts no character is one character CP932 lacks.
    QTest::newRow("stray byte") << QByteArray("a\xFF") << QByteArray("a?") << QString();
    // Neither byte starts a character, so each becomes its own '?'.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("??") << QString();
    // The two bytes of a cut-short three-byte sequence make one character and one '?'.
    QTest::newRow("cut short: one character")
        << QByteArray("\xE6\xBC") << QByteArray("?") << QString();
    // Each of the surrogate's three bytes becomes a '?', as in the link reader.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???") << QString();
}

void TestTableOptions::cellText() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, cp932);
    QFETCH(QString, fault);

    TableRequest request;
    const std::string got = ApplyTableOption(option("text"), text.toStdString(), request);
    QCOMPARE(QString::fromStdString(got), fault);
    // The fallback bytes are the CP932 form of the default star, as encodeTable's input shows.
    QCOMPARE(bytes(request.settings.cellText),
             fault.isEmpty() ? cp932 : QByteArray("\x81\x99")); // unchanged on error
}

void TestTableOptions::encodeTable() {
    const std::string_view cp932 = "<TD>\x81\x99\xB8</TD>"; // ☆ and half-width ｸ
    // Cp932 output is the input bytes unchanged.
    QCOMPARE(bytes(EncodeTable(cp932, OutputEncoding::Cp932)), QByteArray(cp932.data()));
    // Utf8 output converts each character to UTF-8, the one-byte half-width kana included.
    QCOMPARE(bytes(EncodeTable(cp932, OutputEncoding::Utf8)),
             QStringLiteral("<TD>☆ｸ</TD>").toUtf8());
    // An empty view gives empty output.
    QCOMPARE(bytes(EncodeTable({}, OutputEncoding::Utf8)), QByteArray());
}

QTEST_APPLESS_MAIN(TestTableOptions)
#include "test_tableoptions.moc"
