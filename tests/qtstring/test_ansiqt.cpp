/*
 * Holds ToAnsiString and ToQString, the conversions between Qt's QString and the program's CP932
 * AnsiString, to exact bytes and strings. It covers encoding rows, round trips and the decoding of
 * malformed runs with U+FFFD. It also checks that ToQString matches Utf16FromAnsi for every byte
 * pair in five surrounding texts.
 */
#include "ansiqt.h"

#include <QtTest>

#include <string>

// The boundary between the program's CP932 strings and Qt's Unicode ones.
class TestAnsiQt : public QObject {
    Q_OBJECT

private slots:
    void toAnsi_data();
    void toAnsi();
    void roundTrip_data();
    void roundTrip();
    void fromAnsi_data();
    void fromAnsi();
    void toQStringAsUtf16FromAnsi();
};

// Takes the explicit size, so embedded zeros reach the comparison.
static QByteArray bytes(const AnsiString &s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

void TestAnsiQt::toAnsi_data() {
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QByteArray>("cp932");

    QTest::newRow("star") << QStringLiteral("☆") << QByteArray("\x81\x99");
    QTest::newRow("full-width percent") << QStringLiteral("％") << QByteArray("\x81\x93");
    QTest::newRow("half-width pixels")
        << QStringLiteral("ﾋﾟｸｾﾙ") << QByteArray("\xCB\xDF\xB8\xBE\xD9");
    QTest::newRow("wave dash") << QStringLiteral("〜") << QByteArray("\x81\x60");
    QTest::newRow("minus sign") << QStringLiteral("−") << QByteArray("\x81\x7C");
    // One '?' per unmappable code point, even though the emoji is two UTF-16 units.
    QTest::newRow("emoji is one ?") << QStringLiteral("a😀b") << QByteArray("a?b");
    QTest::newRow("two unmappable") << QStringLiteral("é😀") << QByteArray("??");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x" << QByteArray("?x");
    QTest::newRow("control bytes") << QString::fromLatin1("\x01\x1A\x1C\x7F\t\r\n", 7)
                                   << QByteArray("\x01\x1A\x1C\x7F\t\r\n", 7);
    QTest::newRow("embedded zero") << QString(QChar(0)) + "a" << QByteArray("\0a", 2);
    QTest::newRow("mixed")
        << QStringLiteral("<TD>ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ</TD>")
        << QByteArray("<TD>\xB8\xD8\xAF\xCC\xDF\xCE\xDE\xB0\xC4\xDE\x82\xC9\xBA\xCB\xDF\xB0</TD>");
    QTest::newRow("trail byte in ASCII range")
        << QStringLiteral("ソ表") << QByteArray("\x83\x5C\x95\x5C");
    // A null QString encodes to no bytes at all.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestAnsiQt::toAnsi() {
    QFETCH(QString, unicode);
    QFETCH(QByteArray, cp932);
    QCOMPARE(bytes(ToAnsiString(unicode)), cp932);
}

void TestAnsiQt::roundTrip_data() {
    QTest::addColumn<QString>("unicode");
    QTest::newRow("window texts") << QStringLiteral(
        "縦横仮文字列幅高さ枠線の太さ罫線の幅内部余白見出し");
    QTest::newRow("hints") << QStringLiteral("ＨＴＭＬコードをクリップボードにコピーします");
    // The full-width tilde and hyphen-minus are used because decoding gives those forms back, not
    // the wave dash or minus sign.
    QTest::newRow("symbols") << QStringLiteral("☆％～－ﾋﾟｸｾﾙ");
    QTest::newRow("ascii and controls") << QString::fromLatin1("<TABLE border=\"1\">\r\n\x7F");
}

void TestAnsiQt::roundTrip() {
    QFETCH(QString, unicode);
    QCOMPARE(ToQString(ToAnsiString(unicode)), unicode);
}

void TestAnsiQt::fromAnsi_data() {
    QTest::addColumn<QByteArray>("cp932");
    QTest::addColumn<QString>("unicode");
    // CP932 reads these back as the full-width forms, as a CP932 system does.
    QTest::newRow("wave dash reads as full-width tilde")
        << QByteArray("\x81\x60") << QStringLiteral("～");
    QTest::newRow("minus reads as full-width hyphen-minus")
        << QByteArray("\x81\x7C") << QStringLiteral("－");
    QTest::newRow("lone lead byte at end") << QByteArray("a\x81") << QStringLiteral("a\uFFFD");
    // A zero or a blank after a lead byte is not swallowed as its trail; it stays a character
    // after the U+FFFD.
    QTest::newRow("lead byte and zero")
        << QByteArray("\x81\0", 2) << QStringLiteral("\uFFFD") + QChar(0);
    QTest::newRow("lead byte before blank") << QByteArray("\x81 x") << QStringLiteral("\uFFFD x");
    QTest::newRow("star after bad byte") << QByteArray("\xFF\x81\x99") << QStringLiteral("\uFFFD☆");
}

void TestAnsiQt::fromAnsi() {
    QFETCH(QByteArray, cp932);
    QFETCH(QString, unicode);
    // Built with an explicit length so the zero in "lead byte and zero" is part of the input.
    QCOMPARE(ToQString(AnsiString(cp932.constData(), size_t(cp932.size()))), unicode);
}

// ToQString writes into Qt's own buffer: it must give what the core's conversion gives
// (held against iconv in the core's tests), for every character and around every one.
void TestAnsiQt::toQStringAsUtf16FromAnsi() {
    // Covers all 65,536 byte pairs in five texts each, 327,680 conversions in total. The texts are
    // the first byte alone, the pair, and the pair with bytes placed before or after it, so the
    // pair may split or join differently than when it stands alone.
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            // Brace-initialised from two chars, so a zero byte stays part of the string.
            const std::string pair{char(first), char(second)};
            for (const std::string &text : {std::string(1, char(first)), pair, "A" + pair + "\x82",
                                            pair + "\x99\x81", "\x83" + pair}) {
                const std::u16string wanted = Utf16FromAnsi(text);
                // char16_t and QChar are both 16-bit units, so the wanted buffer is viewed as
                // QChars without copying. The first mismatch stops the test and names the text as
                // spaced hex bytes.
                if (ToQString(text) != QStringView(reinterpret_cast<const QChar *>(wanted.data()),
                                                   qsizetype(wanted.size())))
                    QFAIL(qPrintable("ToQString of " +
                                     QByteArray(text.data(), qsizetype(text.size())).toHex(' ')));
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestAnsiQt)
#include "test_ansiqt.moc"
