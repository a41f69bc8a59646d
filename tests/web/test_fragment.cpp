/*
 * Feeds link fragments to PercentDecoded and ApplyFragment and checks the decoded bytes, the
 * settings a TableRequest ends with, and the errors returned. Each data function lists cases as
 * rows, and its paired slot fetches one row's columns and compares them. Rows that set nothing
 * show what a fresh TableRequest holds: 5 rows, 5 columns, no header cells and a default cell
 * text. longInput has no data function and checks how errors are shortened on very long input.
 */
#include "fragment.h"

#include <QtTest>

#include <string>

// The link reader natively, so the sanitizer build runs it too (the Node tests run the same
// code in the WebAssembly module).
class TestFragment : public QObject {
    Q_OBJECT

private slots:
    void percentDecoded_data();
    void percentDecoded();
    void applies_data();
    void applies();
    void errors_data();
    void errors();
    void longInput();
};

// A "%" followed by two hex digits of either case becomes that byte, and "+" becomes a space. A
// "%" without two hex digits after it stays as written. The decoded bytes pass through even when
// they are not valid UTF-8, as the lone surrogate's row shows.
void TestFragment::percentDecoded_data() {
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
    // The expected value is given an explicit length of 3, since a QByteArray built from a char
    // pointer alone would stop at the zero byte.
    QTest::addRow("zero byte") << QByteArray("a%00b") << QByteArray("a\0b", 3);
}

void TestFragment::percentDecoded() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, decoded);
    // The QByteArray goes in as a string_view with its size, so an embedded zero byte reaches
    // PercentDecoded. The result comes back with its size for the same reason.
    const std::string got = PercentDecoded(std::string_view(text.constData(), text.size()));
    QCOMPARE(QByteArray(got.data(), static_cast<qsizetype>(got.size())), decoded);
}

// Each row gives a fragment and the rows, columns, header switch and CP932 cell text it should
// leave. Parameter names are percent-decoded as well as values, as the escaped name row shows.
void TestFragment::applies_data() {
    QTest::addColumn<QByteArray>("fragment");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QByteArray>("cellText"); // CP932
    QTest::addRow("empty") << QByteArray("") << 5 << 5 << false << QByteArray("\x81\x99");
    // A bare "header" with no "=" turns the switch on. The text value is percent-decoded UTF-8 and
    // is stored converted to CP932.
    QTest::addRow("a link") << QByteArray("rows=3&cols=8&header&text=%E8%A6%8B%E6%9C%AC") << 3 << 8
                            << true << QByteArray("\x8C\xA9\x96\x7B");
    QTest::addRow("empty parameters skipped")
        << QByteArray("&&rows=2&&") << 2 << 5 << false << QByteArray("\x81\x99");
    // Of repeated parameters the last acceptable one wins: rows=2&rows=4 gives 4, while
    // rows=2&rows=x keeps 2 because the bad value is rejected, not applied.
    QTest::addRow("a later value wins")
        << QByteArray("rows=2&rows=4") << 4 << 5 << false << QByteArray("\x81\x99");
    QTest::addRow("a bad later value keeps the good one")
        << QByteArray("rows=2&rows=x") << 2 << 5 << false << QByteArray("\x81\x99");
    QTest::addRow("escaped name") << QByteArray("%72ows=7") << 7 << 5 << false
                                  << QByteArray("\x81\x99");
    QTest::addRow("lone surrogate: no CP932 form")
        << QByteArray("text=%ED%A0%80") << 5 << 5 << false << QByteArray("?");
}

void TestFragment::applies() {
    QFETCH(QByteArray, fragment);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(bool, header);
    QFETCH(QByteArray, cellText);
    TableRequest request;
    ApplyFragment(std::string_view(fragment.constData(), fragment.size()), request);
    QCOMPARE(request.settings.rows, rows);
    QCOMPARE(request.settings.cols, cols);
    QCOMPARE(request.settings.UseHeaderCells, header);
    // Malformed UTF-8 becomes "?" marks; how many is the options table's business.
    const QByteArray text(request.settings.cellText.data(),
                          static_cast<qsizetype>(request.settings.cellText.size()));
    // An expected "?" is matched by any non-empty text made only of question marks, not by the
    // one-byte text "?" alone.
    if (cellText == "?")
        QVERIFY2(!text.isEmpty() && text.count('?') == text.size(), text.constData());
    else
        QCOMPARE(text, cellText);
}

// The names of all errors are checked in order, but the message, fault kind and value only for the
// first one. Fault kinds travel as ints in a test column.
void TestFragment::errors_data() {
    QTest::addColumn<QByteArray>("fragment");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("firstMessage");
    // What a page says in its own language is built from these two.
    QTest::addColumn<int>("firstFault");
    QTest::addColumn<QString>("firstValue");
    // Each enum value is cast to int once here, so the rows below stay short.
    const int unknown = int(FragmentFault::Unknown), noValue = int(FragmentFault::TakesNoValue),
              needsValue = int(FragmentFault::NeedsValue),
              notAccepted = int(FragmentFault::NotAccepted);
    QTest::addRow("unknown") << QByteArray("bogus=1") << QStringList{"bogus"}
                             << QString("unknown setting \"bogus\"") << unknown << QString();
    // The name "x" appears three times but yields one error, so an unknown name is reported once.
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
    // The control byte in the name comes back as the four characters \x01 (the C++ literal doubles
    // the backslash), in both the name and the message.
    QTest::addRow("control character in a name")
        << QByteArray("a%01b=1") << QStringList{"a\\x01b"} << QString("unknown setting \"a\\x01b\"")
        << unknown << QString();
    // The value is decoded first (%0A to a line feed, + to a space), then the control character is
    // shown escaped, and the message also gives its code point.
    QTest::addRow("control character in a value, decoded and escaped")
        << QByteArray("text=a%0Ab+%E8%A6%8B") << QStringList{"text"}
        << QString::fromUtf8("text: \"a\\x0Ab 見\" holds a line break or another control "
                             "character (U+000A): the cell text is one line of HTML")
        << notAccepted << QString::fromUtf8("a\\x0Ab 見");
    // Errors keep the order of their parameters, and a bad parameter does not stop the ones after
    // it: rows=3 between them raises no error.
    QTest::addRow("in order, the rest applied")
        << QByteArray("zz=1&rows=3&top-left=%23GG0000&cols=99")
        << QStringList{"zz", "top-left", "cols"} << QString("unknown setting \"zz\"") << unknown
        << QString();
}

void TestFragment::errors() {
    QFETCH(QByteArray, fragment);
    QFETCH(QStringList, names);
    QFETCH(QString, firstMessage);
    QFETCH(int, firstFault);
    QFETCH(QString, firstValue);
    TableRequest request;
    const std::vector<FragmentError> errors =
        ApplyFragment(std::string_view(fragment.constData(), fragment.size()), request);
    QStringList got;
    for (const FragmentError &e : errors)
        got << QString::fromStdString(e.name);
    QCOMPARE(got, names);
    // Reached only once the names matched, so errors holds at least one entry for front().
    QCOMPARE(QString::fromStdString(errors.front().message), firstMessage);
    QCOMPARE(int(errors.front().fault), firstFault);
    QCOMPARE(QString::fromStdString(errors.front().value), firstValue);
}

void TestFragment::longInput() {
    // 100 KB of one value, of one name, and of many parameters: errors stay short, the rest
    // applies.
    TableRequest request;
    // The 100 KiB run of nines is not an acceptable rows value and the 100 KiB name is unknown,
    // giving two errors. cols=3 after them still applies, and rows keeps its default of 5.
    std::string fragment =
        "rows=" + std::string(100 * 1024, '9') + "&" + std::string(100 * 1024, 'n') + "=1&cols=3";
    std::vector<FragmentError> errors = ApplyFragment(fragment, request);
    QCOMPARE(errors.size(), std::size_t(2));
    QCOMPARE(request.settings.cols, 3);
    QCOMPARE(request.settings.rows, 5);
    // These bounds must hold however long the input is.
    for (const FragmentError &e : errors)
        QVERIFY(e.name.size() <= 70 && e.message.size() <= 310 && e.value.size() <= 210);
    // A name is cut where a character starts: of a name of 3-byte "見"s, 21 whole ones (63
    // bytes, not 64) and "…".
    std::string kanji;
    // Each escape triplet decodes to one 3-byte character, so the decoded name is 30000 bytes
    // before it is cut.
    for (int i = 0; i < 10000; ++i)
        kanji += "%E8%A6%8B";
    errors = ApplyFragment(kanji + "=1", request);
    QCOMPARE(errors.size(), std::size_t(1));
    std::string expected;
    for (int i = 0; i < 21; ++i)
        expected += "\xE8\xA6\x8B";
    // The 63 bytes of whole characters plus the 3-byte mark make 66 bytes, within the 70-byte name
    // bound checked above.
    QCOMPARE(errors[0].name, expected + "\xE2\x80\xA6");
    std::string many;
    // Builds u0=1&u1=1&… until the text reaches 100 KiB. Each entry is a separate unknown name
    // giving its own error, which is over 10000 in all. cols=4 at the end must still apply.
    for (int i = 0; many.size() < 100 * 1024; ++i)
        ((many += 'u') += std::to_string(i)) += "=1&";
    errors = ApplyFragment(many + "cols=4", request);
    QVERIFY(errors.size() > 10000);
    QCOMPARE(request.settings.cols, 4);
}

// Runs the slots without an application object, since nothing here uses widgets or an event loop.
QTEST_APPLESS_MAIN(TestFragment)
#include "test_fragment.moc"
