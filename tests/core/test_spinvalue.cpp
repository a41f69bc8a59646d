/*
 * Checks two views of a spin edit's text. ParseSpinEditText returns the number the text stands
 * for, or nothing when the text is not a number. SpinEditValue returns that same number, or the
 * given minimum when there is none. Each row gives the text, the minimum, whether the text parses,
 * and the value SpinEditValue must return.
 */
#include "spinvalue.h"

#include <QtTest>

#include <climits>
#include <string_view>

// The number a spin edit's text stands for, as the original's spin edit reads it.
class TestSpinValue : public QObject {
    Q_OBJECT

private slots:
    void value_data();
    void value();
};

void TestSpinValue::value_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("expected"); // the Value: the number, or minValue

    // The accepted form is optional leading spaces, one optional sign, an optional "$" for
    // hexadecimal, then digits only.
    QTest::newRow("plain") << QByteArray("45") << 1 << true << 45;
    QTest::newRow("leading zero") << QByteArray("07") << 1 << true << 7;
    QTest::newRow("empty") << QByteArray("") << 1 << false << 1;
    QTest::newRow("empty, other minimum") << QByteArray("") << -7 << false << -7;
    QTest::newRow("leading blanks") << QByteArray("  5") << 1 << true << 5;
    // Blanks count only before the number: one after the digits, or after the sign, makes the
    // whole text no number.
    QTest::newRow("trailing blank") << QByteArray("5 ") << 1 << false << 1;
    QTest::newRow("blank after sign") << QByteArray("- 5") << 0 << false << 0;
    QTest::newRow("tab is no blank") << QByteArray("\t5") << 0 << false << 0;
    QTest::newRow("minus") << QByteArray("-5") << 0 << true << -5;
    QTest::newRow("plus") << QByteArray("+5") << 0 << true << 5;
    QTest::newRow("blanks then minus") << QByteArray(" -12") << 0 << true << -12;
    QTest::newRow("lone minus") << QByteArray("-") << 1 << false << 1;
    QTest::newRow("lone plus") << QByteArray("+") << 1 << false << 1;
    QTest::newRow("two signs") << QByteArray("--5") << 1 << false << 1;
    // "$" takes hexadecimal digits of either case, and a sign may come only before it, as in
    // "-$1F" giving -31.
    QTest::newRow("hex") << QByteArray("$1F") << 0 << true << 31;
    QTest::newRow("hex lower case") << QByteArray("$1f") << 0 << true << 31;
    QTest::newRow("negative hex") << QByteArray("-$1F") << 0 << true << -31;
    QTest::newRow("lone dollar") << QByteArray("$") << 1 << false << 1;
    QTest::newRow("sign after dollar") << QByteArray("$-1") << 1 << false << 1;
    QTest::newRow("hex digit without dollar") << QByteArray("1F") << 1 << false << 1;
    QTest::newRow("decimal point") << QByteArray("1.5") << 1 << false << 1;
    QTest::newRow("letter") << QByteArray("abc") << 0 << false << 0;
    // The two bytes are CP932 for a full-width digit; they are not read as a digit.
    QTest::newRow("full-width digit") << QByteArray("\x82\x54") << 1 << false << 1;
    // The range is exactly that of a 32-bit int: INT_MIN and INT_MAX parse, and one past either
    // end does not parse.
    QTest::newRow("largest") << QByteArray("2147483647") << 0 << true << INT_MAX;
    QTest::newRow("smallest") << QByteArray("-2147483648") << 0 << true << INT_MIN;
    QTest::newRow("above 32 bits") << QByteArray("2147483648") << 1 << false << 1;
    QTest::newRow("below 32 bits") << QByteArray("-2147483649") << 1 << false << 1;
    QTest::newRow("far above") << QByteArray("99999999999") << 1 << false << 1;
    QTest::newRow("largest hex") << QByteArray("$7FFFFFFF") << 0 << true << INT_MAX;
    // Hexadecimal is bounded by INT_MAX too: "$80000000" is rejected, not wrapped to a negative
    // number.
    QTest::newRow("hex above 32 bits") << QByteArray("$80000000") << 1 << false << 1;
}

void TestSpinValue::value() {
    QFETCH(QByteArray, text);
    QFETCH(int, minValue);
    QFETCH(bool, isNumber);
    QFETCH(int, expected);

    // The QByteArray is viewed by its size, not read up to a NUL.
    const std::string_view bytes(text.constData(), size_t(text.size()));
    const std::optional<int> parsed = ParseSpinEditText(bytes);
    QCOMPARE(parsed.has_value(), isNumber);
    // The parsed value is read only when the text is a number, since an empty optional has none.
    if (isNumber)
        QCOMPARE(*parsed, expected);
    // This runs for every row: when the text is a number, the expected value is the number itself,
    // so a minimum above it (such as 1 for "-5") must not clamp it.
    QCOMPARE(SpinEditValue(bytes, minValue), expected);
}

QTEST_APPLESS_MAIN(TestSpinValue)
#include "test_spinvalue.moc"
