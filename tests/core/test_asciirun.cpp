#include "asciirun.h"

#include <QtTest>

#include <vector>

// Where a run of ASCII ends, for every length from 0 to 40 (past the 32-byte and 8-byte
// steps and their remainders) and a high byte or unit at each place.
class TestAsciiRun : public QObject {
    Q_OBJECT

private slots:
    void bytes_data();
    void bytes();
    void units_data();
    void units();
};

namespace {

constexpr int longest = 40;

// The run starts at `start` of a text of `length`; the first character that is not ASCII
// stands at `highAt` (-1: none), so the run ends there, or at the end.
void addRows() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("highAt");
    QTest::addColumn<int>("expected");
    for (int length = 0; length <= longest; ++length) {
        for (const int start : {0, 3}) {
            if (start > length)
                continue;
            QTest::addRow("%d, from %d, all ASCII", length, start)
                << length << start << -1 << length;
            for (int highAt = start; highAt < length; ++highAt)
                QTest::addRow("%d, from %d, high at %d", length, start, highAt)
                    << length << start << highAt << highAt;
        }
    }
}

// ASCII from NUL to DEL in turn, so that every bit below the high one is set somewhere.
template <typename Unit> std::vector<Unit> asciiText(int length) {
    std::vector<Unit> text(size_t(length) + 1); // one more, so data() is never null
    for (int i = 0; i < length; ++i)
        text[size_t(i)] = Unit((i * 37 + 0x7F) & 0x7F);
    return text;
}

} // namespace

void TestAsciiRun::bytes_data() {
    addRows();
}

void TestAsciiRun::bytes() {
    QFETCH(int, length);
    QFETCH(int, start);
    QFETCH(int, highAt);
    QFETCH(int, expected);

    std::vector<unsigned char> text = asciiText<unsigned char>(length);
    if (highAt >= 0) {
        // The lowest and the highest of the high bytes, and a CP932 lead byte, by turns;
        // a second one further on must not matter.
        const unsigned char high[] = {0x80, 0xFF, 0x82};
        text[size_t(highAt)] = high[highAt % 3];
        if (highAt + 5 < length)
            text[size_t(highAt + 5)] = 0x80;
    }
    QCOMPARE(int(AsciiEnd(text.data(), size_t(start), size_t(length))), expected);
}

void TestAsciiRun::units_data() {
    addRows();
}

void TestAsciiRun::units() {
    QFETCH(int, length);
    QFETCH(int, start);
    QFETCH(int, highAt);
    QFETCH(int, expected);

    std::vector<char16_t> text = asciiText<char16_t>(length);
    if (highAt >= 0) {
        // The first unit past ASCII, one whose high byte alone is set, a surrogate and a
        // unit with every bit set, by turns.
        const char16_t high[] = {0x80, 0x100, 0xD83D, 0xFFFF};
        text[size_t(highAt)] = high[highAt % 4];
        if (highAt + 5 < length)
            text[size_t(highAt + 5)] = 0x80;
    }
    QCOMPARE(int(AsciiEnd(text.data(), size_t(start), size_t(length))), expected);
}

QTEST_APPLESS_MAIN(TestAsciiRun)
#include "test_asciirun.moc"
