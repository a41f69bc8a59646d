/*
 * Checks HexDigitValue on single characters: each ASCII hexadecimal digit in either case must give
 * its value from 0 to 15, and every other character must give -1. Characters next to each digit
 * range are included, as are characters whose low bits match a digit's.
 */
#include "hexdigit.h"

#include <QtTest>

// The value of one hexadecimal digit, for the colours and the spin edits' "$" numbers.
class TestHexDigit : public QObject {
    Q_OBJECT

private slots:
    void value_data();
    void value();
};

void TestHexDigit::value_data() {
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("expected");

    // Characters are stored as uint in the data table and narrowed to char32_t only at the call.
    QTest::newRow("0") << uint(U'0') << 0;
    QTest::newRow("7") << uint(U'7') << 7;
    QTest::newRow("9") << uint(U'9') << 9;
    QTest::newRow("a") << uint(U'a') << 10;
    QTest::newRow("c") << uint(U'c') << 12;
    QTest::newRow("f") << uint(U'f') << 15;
    QTest::newRow("A") << uint(U'A') << 10;
    QTest::newRow("D") << uint(U'D') << 13;
    QTest::newRow("F") << uint(U'F') << 15;
    // The neighbours of each range.
    QTest::newRow("/ before 0") << uint(U'/') << -1;
    QTest::newRow(": after 9") << uint(U':') << -1;
    QTest::newRow("@ before A") << uint(U'@') << -1;
    QTest::newRow("G after F") << uint(U'G') << -1;
    QTest::newRow("` before a") << uint(U'`') << -1;
    QTest::newRow("g after f") << uint(U'g') << -1;
    QTest::newRow("x of 0x") << uint(U'x') << -1;
    QTest::newRow("#") << uint(U'#') << -1;
    QTest::newRow("blank") << uint(U' ') << -1;
    QTest::newRow("NUL") << uint(0) << -1;
    // Characters whose low bits are a digit's.
    QTest::newRow("full-width 0") << uint(U'\uFF10') << -1;
    QTest::newRow("full-width A") << uint(U'\uFF21') << -1;
    // 0x130 has the low byte of '0' and 0x10061 the low bits of 'a', so looking at low bits alone
    // would wrongly give 0 and 10.
    QTest::newRow("0 plus 0x100") << uint(0x130) << -1;
    QTest::newRow("a plus 0x10000") << uint(0x10061) << -1;
}

void TestHexDigit::value() {
    QFETCH(uint, character);
    QFETCH(int, expected);
    // The result is a plain int, so -1 is compared directly against a digit's value.
    QCOMPARE(HexDigitValue(char32_t(character)), expected);
}

QTEST_APPLESS_MAIN(TestHexDigit)
#include "test_hexdigit.moc"
