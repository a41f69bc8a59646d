/*
 * Drives ReadLink and PercentDecoded with URL fragments and checks what a reading yields: the
 * request's settings, the faults with their names, kinds, messages and values, and the list of
 * accepted settings. PercentDecoded is tested alone first, since the later cases rely on it to
 * turn escaped names and values into bytes before any lookup. Each _data function feeds its slot
 * row by row, and the columns are fetched by name.
 */
#include "linkreader.h"

#include <QtTest>

#include <string>

// The link reader natively, so the sanitizer build runs it too (the Node tests run the same
// code in the WebAssembly module, and hold it to the command line).
class TestLinkReader : public QObject {
    Q_OBJECT

private slots:
    void percentDecoded_data();
    void percentDecoded();
    void applies_data();
    void applies();
    void errors_data();
    void errors();
    void longInput();
    void accepted();
};

// Decoding goes byte by byte. An escape of either hex case becomes its byte, '+' becomes a space
// while an escaped plus stays '+', and a '%' without two hex digits after it is copied as it
// stands, so "%4" at the end and "%G1" come back unchanged. Decoded bytes are not checked as
// UTF-8, so the surrogate's three bytes pass through.
void TestLinkReader::percentDecoded_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("decoded");
    QTest::addRow("plain") << QByteArray("abc") << QByteArray("abc");
    QTest::addRow("escapes, both cases") << QByteArray("%41%7a%7A") << QByteArray("Azz");
    QTest::addRow("plus is a space") << QByteArray("a+b%2Bc") << QByteArray("a b+c");
    QTest::addRow("UTF-8 bytes") << QByteArray("%E8%A6%8B") << QByteArray("\xE8\xA6\x8B");
    QTest::addRow("a lone surrogate's bytes")
        << QByteArray("%ED%A0%80") << QByteArray("\xED\xA0\x80");
    QTest::addRow("stray percent kept") << QByteArray("100%") << QByteArray("100%");
    QTest::addRow("percent, one digit at the end") << QByteArray("%4") << QByteArray("%4");
    QTest::addRow("percent, no hex digits") << QByteArray("%G1%%") << QByteArray("%G1%%");
    // The expected value gets an explicit length of 3, because a char-pointer constructor would
    // stop at the zero byte and leave only "a".
    QTest::addRow("zero byte") << QByteArray("a%00b") << QByteArray("a\0b", 3);
}

void TestLinkReader::percentDecoded() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decoded);
    // The view is built from data and size, not from the pointer alone, so a zero byte inside the
    // input does not end it.
    const std::string got = PercentDecoded(std::string_view(text.constData(), text.size()));
    QCOMPARE(QByteArray(got.data(), static_cast<qsizetype>(got.size())), decoded);
}

// With nothing set, a reading gives 5 rows, 5 columns and no header cells, and the cell text is
// the CP932 bytes of the default star. The cellText column holds CP932 bytes, so expected text is
// written in that encoding.
void TestLinkReader::applies_data() {
    QTest::addColumn<QByteArray>("fragment");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QByteArray>("cellText"); // CP932
    QTest::addRow("empty") << QByteArray("") << 5 << 5 << false << QByteArray("\x81\x99");
    QTest::addRow("a link") << QByteArray("rows=3&cols=8&header&text=%E8%A6%8B%E6%9C%AC") << 3 << 8
                            << true << QByteArray("\x8C\xA9\x96\x7B");
    QTest::addRow("empty parameters skipped")
        << QByteArray("&&rows=2&&") << 2 << 5 << false << QByteArray("\x81\x99");
    QTest::addRow("a later value wins")
        << QByteArray("rows=2&rows=4") << 4 << 5 << false << QByteArray("\x81\x99");
    // Only the last occurrence of a name is judged. Here "x" is refused, so rows keeps its default
    // of 5, and the earlier valid 2 is not applied.
    QTest::addRow("the last value counts, even when refused")
        << QByteArray("rows=2&rows=x") << 5 << 5 << false << QByteArray("\x81\x99");
    // Both settings end at 5: 30 is within their range, but each last value, 0, is refused, and
    // the earlier 30s are dropped instead of kept.
    QTest::addRow("a refused value does not hide an earlier one's refusal of another")
        << QByteArray("rows=30&cols=30&rows=0&cols=0") << 5 << 5 << false << QByteArray("\x81\x99");
    // "rows" without a value is refused and leaves rows at 5, and "header=yes" is refused and
    // leaves header off, although both earlier forms were valid.
    QTest::addRow("the last of a setting counts, even without its value")
        << QByteArray("rows=3&rows&header&header=yes") << 5 << 5 << false << QByteArray("\x81\x99");
    // The two bytes of the cut-short sequence count as one character and give one '?'. The
    // surrogate row below gives three, one for each byte.
    QTest::addRow("a truncated sequence is one character, as browsers decode it")
        << QByteArray("text=%E3%81") << 5 << 5 << false << QByteArray("?");
    QTest::addRow("a byte order mark is a character CP932 lacks")
        << QByteArray("text=%EF%BB%BFa") << 5 << 5 << false << QByteArray("?a");
    // The name is percent-decoded before it is looked up, so this escaped form still sets rows to
    // 7.
    QTest::addRow("escaped name") << QByteArray("%72ows=7") << 7 << 5 << false
                                  << QByteArray("\x81\x99");
    QTest::addRow("lone surrogate: no CP932 form")
        << QByteArray("text=%ED%A0%80") << 5 << 5 << false << QByteArray("???");
}

void TestLinkReader::applies() {
    QFETCH(QByteArray, fragment);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, header);
    QFETCH(QByteArray, cellText);
    // Only the request is kept here. Any faults the reading holds are not checked in this slot.
    const TableRequest request =
        ReadLink(std::string_view(fragment.constData(), fragment.size())).request;
    QCOMPARE(request.settings.rows, rows);
    QCOMPARE(request.settings.cols, cols);
    QCOMPARE(request.settings.UseHeaderCells, header);
    QCOMPARE(QByteArray(request.settings.cellText.data(),
                        static_cast<qsizetype>(request.settings.cellText.size())),
             cellText);
}

void TestLinkReader::errors_data() {
    QTest::addColumn<QByteArray>("fragment");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("firstMessage");
    // What a page says in its own language is built from these two.
    QTest::addColumn<int>("firstFault");
    QTest::addColumn<QString>("firstValue");
    // The kinds are stored as int because the column is int, and errors() casts each fault's kind
    // the same way before comparing.
    const int unknown = int(SettingFaultKind::Unknown),
              noValue = int(SettingFaultKind::TakesNoValue),
              needsValue = int(SettingFaultKind::NeedsValue),
              notAccepted = int(SettingFaultKind::NotAccepted),
              breaksRule = int(SettingFaultKind::BreaksRule);
    QTest::addRow("unknown") << QByteArray("bogus=1") << QStringList{"bogus"}
                             << QString("unknown setting \"bogus\"") << unknown << QString();
    QTest::addRow("unknown, said once") << QByteArray("x&x=1&x") << QStringList{"x"}
                                        << QString("unknown setting \"x\"") << unknown << QString();
    QTest::addRow("bad value") << QByteArray("rows=0") << QStringList{"rows"}
                               << QString("rows: \"0\" is not a whole number from 1 to 30")
                               << notAccepted << QString("0");
    QTest::addRow("switch with a value") << QByteArray("header=no") << QStringList{"header"}
                                         << QString("header: takes no value; write header alone "
                                                    "to turn it on")
                                         << noValue << QString("no");
    QTest::addRow("value missing")
        << QByteArray("cols") << QStringList{"cols"} << QString("cols: needs a value, as cols=N")
        << needsValue << QString();
    QTest::addRow("control character in a name")
        << QByteArray("a%01b=1") << QStringList{"a\\x01b"} << QString("unknown setting \"a\\x01b\"")
        << unknown << QString();
    QTest::addRow("control character in a value, decoded and escaped")
        << QByteArray("text=a%0Ab+%E8%A6%8B") << QStringList{"text"}
        << QString::fromUtf8("text: \"a\\x0Ab 見\" holds a line break or another control "
                             "character (U+000A): the cell text is one line of HTML")
        << notAccepted << QString::fromUtf8("a\\x0Ab 見");
    QTest::addRow("C1 control and invalid bytes escaped, not sent to a terminal")
        << QByteArray("rows=3%C2%9B2J%FF") << QStringList{"rows"}
        << QString("rows: \"3\\u009B2J\\xFF\" is not a whole number from 1 to 30") << notAccepted
        << QString("3\\u009B2J\\xFF");
    // The fault is filed under hue, with hue's own value, and not under interpolation, the setting
    // it conflicts with.
    QTest::addRow("a rule between settings")
        << QByteArray("hue=longer&interpolation=rgb") << QStringList{"hue"}
        << QString("hue works only with interpolation=oklch, not with interpolation=rgb")
        << breaksRule << QString("longer");
    // The pair is 7 bytes, so this fragment is 1,750,000 bytes, and it still yields a single
    // fault.
    QTest::addRow("thousands of the same bad pair, said once")
        << QByteArray("rows=0&").repeated(250000) << QStringList{"rows"}
        << QString("rows: \"0\" is not a whole number from 1 to 30") << notAccepted << QString("0");
    // The valid rows=3 between them adds nothing to the list. top-left and cols=99 follow zz in
    // the order they were written.
    QTest::addRow("in order, the rest applied")
        << QByteArray("zz=1&rows=3&top-left=%23GG0000&cols=99")
        << QStringList{"zz", "top-left", "cols"} << QString("unknown setting \"zz\"") << unknown
        << QString();
}

void TestLinkReader::errors() {
    QFETCH(QByteArray, fragment);
    QFETCH(QStringList, names);
    QFETCH(QString, firstMessage);
    QFETCH(int, firstFault);
    QFETCH(QString, firstValue);
    // Every row lists at least one name, which the front() calls below rely on.
    const std::vector<SettingFault> errors =
        ReadLink(std::string_view(fragment.constData(), fragment.size())).faults;
    QStringList got;
    for (const SettingFault &e : errors)
        got << QString::fromStdString(e.name);
    QCOMPARE(got, names);
    QCOMPARE(QString::fromStdString(errors.front().message), firstMessage);
    QCOMPARE(int(errors.front().kind), firstFault);
    QCOMPARE(QString::fromStdString(errors.front().value), firstValue);
}

void TestLinkReader::longInput() {
    // 100 KB of one value, of one name, and of many parameters: errors stay short, the rest
    // applies.
    std::string fragment =
        "rows=" + std::string(100 * 1024, '9') + "&" + std::string(100 * 1024, 'n') + "=1&cols=3";
    // The 102400-digit number is refused and rows stays 5. The 102400-character name is unknown.
    // cols=3 still applies, so there are exactly two faults.
    SettingsReading reading = ReadLink(fragment);
    QCOMPARE(reading.faults.size(), std::size_t(2));
    QCOMPARE(reading.request.settings.cols, 3);
    QCOMPARE(reading.request.settings.rows, 5);
    for (const SettingFault &e : reading.faults)
        QVERIFY(e.name.size() <= 70 && e.message.size() <= 200 && e.value.size() <= 70);
    // A name is cut after 64 characters, whole ones: 64 "見"s and "…".
    std::string kanji;
    // This gives 10000 three-byte characters, 30000 bytes in all. The name is cut to 64 whole
    // characters, 192 bytes, plus the three-byte ellipsis.
    for (int i = 0; i < 10000; ++i)
        kanji += "%E8%A6%8B";
    reading = ReadLink(kanji + "=1");
    QCOMPARE(reading.faults.size(), std::size_t(1));
    std::string expected;
    for (int i = 0; i < 64; ++i)
        expected += "\xE8\xA6\x8B";
    QCOMPARE(reading.faults[0].name, expected + "\xE2\x80\xA6");
    std::string many;
    // Builds "u0=1&u1=1&..." until it reaches 100 KB. Each name is distinct and unknown, so each
    // adds its own fault. The first 10000 pairs take under 80000 bytes, so there are more than
    // 10000 of them.
    for (int i = 0; many.size() < 100 * 1024; ++i)
        ((many += 'u') += std::to_string(i)) += "=1&";
    reading = ReadLink(many + "cols=4");
    QVERIFY(reading.faults.size() > 10000);
    QCOMPARE(reading.request.settings.cols, 4);
}

// The expected list is not in link order: rows comes before text although text was written first.
// hue=longer and cols=0 are refused, so they are left out.
void TestLinkReader::accepted() {
    // What the page sets its controls from: each setting taken once, its last value as given,
    // malformed UTF-8 as the table shows it; a refused one is not among them.
    const SettingsReading reading =
        ReadLink("text=a%E3%81&rows=2&min-contrast=7&rows=3&header&hue=longer&cols=0");
    QStringList got;
    for (const GivenSetting &s : reading.accepted)
        got << QString::fromUtf8(s.option->name.data(), qsizetype(s.option->name.size())) + '=' +
                   QString::fromStdString(s.value);
    // The cut-short "%E3%81" comes back as U+FFFD in UTF-8. The header switch carries an empty
    // value.
    QCOMPARE(got, (QStringList{"rows=3", QString::fromUtf8("text=a\xEF\xBF\xBD"),
                               "header=", "min-contrast=7"}));
    QCOMPARE(reading.request.minContrast, 7.0);
    // hue stays Shorter because hue=longer was refused while interpolation kept its rgb default.
    QCOMPARE(reading.request.settings.hue, HueDirection::Shorter);
}

QTEST_APPLESS_MAIN(TestLinkReader)
#include "test_linkreader.moc"
