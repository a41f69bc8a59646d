#include "ansistring.h"
#include "cp932reference.h"
#include "leadbyte.h"

#include <QRandomGenerator>
#include <QtTest>

// CP932 strings: the lead bytes, and the conversions held against iconv.
class TestAnsiString : public QObject {
    Q_OBJECT

private slots:
    void leadBytes();
    void toUtf8_data();
    void toUtf8();
    void everyShortByteSequenceAsIconv();
    void everyUnitAsIconv();
    void surrogatePairsAsIconv();
    void randomTextsAsIconv();
    void countsWhatBecameAQuestionMark();
};

void TestAnsiString::leadBytes() {
    for (int b = 0; b < 256; ++b) {
        const bool expected = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        QVERIFY2(IsDBCSLeadByte(static_cast<unsigned char>(b)) == expected,
                 qPrintable(QString::number(b, 16)));
    }
}

void TestAnsiString::toUtf8_data() {
    QTest::addColumn<QByteArray>("cp932");
    QTest::addColumn<QByteArray>("utf8");

    QTest::newRow("ASCII, CR LF, backslash and tilde")
        << QByteArray("<TD>\\~</TD>\r\n") << QByteArray("<TD>\\~</TD>\r\n");
    QTest::newRow("star") << QByteArray("\x81\x99") << QByteArray("\xE2\x98\x86");
    QTest::newRow("full-width percent") << QByteArray("\x81\x93") << QByteArray("\xEF\xBC\x85");
    QTest::newRow("half-width katakana, three bytes from one")
        << QByteArray("\xB6\xC5") << QByteArray("\xEF\xBD\xB6\xEF\xBE\x85");
    QTest::newRow("an ASCII trail byte") << QByteArray("\x83\x40") << QByteArray("\xE3\x82\xA1");
    QTest::newRow("a lead byte at the end") << QByteArray("a\x82") << QByteArray("a\xEF\xBF\xBD");
    QTest::newRow("an empty text") << QByteArray() << QByteArray();
}

void TestAnsiString::toUtf8() {
    QFETCH(QByteArray, cp932);
    QFETCH(QByteArray, utf8);

    const std::string_view in(cp932.constData(), size_t(cp932.size()));
    QCOMPARE(Utf8LengthFromAnsi(in), size_t(utf8.size()));
    QByteArray out(utf8.size(), '\0');
    Utf8FromAnsi(in, out.data());
    QCOMPARE(out, utf8);
}

namespace {

// Why a conversion differs from iconv's, or empty when it does not.
QString differenceFromIconv(std::string_view cp932) {
    const std::u16string got = Utf16FromAnsi(cp932);
    if (got != cp932reference::Utf16FromAnsi(cp932))
        return "bytes " + QByteArray(cp932.data(), qsizetype(cp932.size())).toHex(' ');
    // Straight to UTF-8 is what Qt's encoder makes of that UTF-16, and writes no further.
    const QByteArray wanted =
        QStringView(reinterpret_cast<const QChar *>(got.data()), qsizetype(got.size())).toUtf8();
    if (Utf8LengthFromAnsi(cp932) != size_t(wanted.size()))
        return "UTF-8 length of " + QByteArray(cp932.data(), qsizetype(cp932.size())).toHex(' ');
    QByteArray utf8(wanted.size() + 4, '#');
    Utf8FromAnsi(cp932, utf8.data());
    if (utf8 != wanted + "####")
        return "UTF-8 of " + QByteArray(cp932.data(), qsizetype(cp932.size())).toHex(' ');
    return {};
}

QString differenceFromIconv(std::u16string_view units) {
    if (AnsiFromUtf16(units) != cp932reference::AnsiFromUtf16(units)) {
        QString hex;
        for (const char16_t u : units)
            hex += QString::number(u, 16) + ' ';
        return "units " + hex;
    }
    return {};
}

} // namespace

// The tables the conversions keep must give what iconv gives for whole runs, for every
// character, and around every character whatever comes before and after it.
void TestAnsiString::everyShortByteSequenceAsIconv() {
    for (int first = 0; first < 256; ++first) {
        const char one[] = {char(first)};
        QString why = differenceFromIconv(std::string_view(one, 1));
        QVERIFY2(why.isEmpty(), qPrintable(why));
        for (int second = 0; second < 256; ++second) {
            const std::string pair{char(first), char(second)};
            for (const std::string &text :
                 {pair, "A" + pair + "\x82", pair + "\x99\x81", "\x83" + pair}) {
                why = differenceFromIconv(text);
                QVERIFY2(why.isEmpty(), qPrintable(why));
            }
        }
    }
}

void TestAnsiString::everyUnitAsIconv() {
    for (int unit = 0; unit < 0x10000; ++unit) {
        const char16_t u = char16_t(unit);
        for (const std::u16string &text : {std::u16string{u}, std::u16string{u'a', u, u'\x3042'},
                                           std::u16string{u'\xD800', u, u'\xDC00'}}) {
            const QString why = differenceFromIconv(text);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }
}

void TestAnsiString::surrogatePairsAsIconv() {
    for (const char16_t high : {u'\xD800', u'\xD83D', u'\xDB40', u'\xDBFF'}) {
        for (int low = 0xDC00; low <= 0xDFFF; ++low) {
            for (const std::u16string &text :
                 {std::u16string{high, char16_t(low)}, std::u16string{char16_t(low), high},
                  std::u16string{u'x', high, char16_t(low), high}}) {
                const QString why = differenceFromIconv(text);
                QVERIFY2(why.isEmpty(), qPrintable(why));
            }
        }
    }
}

// Longer texts, with ASCII runs of every length across the eight-byte steps.
void TestAnsiString::randomTextsAsIconv() {
    QRandomGenerator random(932);
    const unsigned char telling[] = {0x00, 0x0A, 0x40, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x82,
                                     0x99, 0x9F, 0xA0, 0xA1, 0xDF, 0xE0, 0xEF, 0xFC, 0xFD, 0xFF};
    const char16_t tellingUnits[] = {u'a',   0x7F,   0x80,   0xA5,   0x203E, 0x2606, 0x3042,
                                     0x9AD8, 0xD800, 0xDC00, 0xFF5E, 0xFF61, 0xFFFD, 0xFFFF};
    for (int round = 0; round < 20000; ++round) {
        const int length = int(random.bounded(40));
        std::string bytes;
        std::u16string units;
        for (int k = 0; k < length; ++k) {
            if (random.bounded(8) == 0) {
                const int run = int(random.bounded(20));
                bytes.append(std::size_t(run), 'x');
                units.append(std::size_t(run), u'x');
            }
            const bool plain = random.bounded(3) == 0;
            bytes.push_back(
                char(plain ? random.bounded(256) : telling[random.bounded(int(sizeof telling))]));
            units.push_back(plain ? char16_t(random.bounded(0x10000))
                                  : tellingUnits[random.bounded(int(std::size(tellingUnits)))]);
        }
        QString why = differenceFromIconv(bytes);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        why = differenceFromIconv(units);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
}

// Each character written as "?" for want of a CP932 form is counted, and nothing else: iconv
// says which characters have no form, a "?" given is none, and one with a form (a wave dash,
// which becomes the full-width tilde) is none either.
void TestAnsiString::countsWhatBecameAQuestionMark() {
    const auto count = [](std::u16string_view text) {
        size_t withoutForm = 0;
        const AnsiString converted = AnsiFromUtf16(text, withoutForm);
        return std::pair(converted, withoutForm);
    };
    for (int unit = 0; unit < 0x10000; ++unit) {
        const std::u16string text{u'?', char16_t(unit), u'?'};
        const bool lacking = unit != u'?' && cp932reference::AnsiFromUtf16(text) == "???";
        const auto [converted, withoutForm] = count(text);
        QVERIFY2(withoutForm == (lacking ? 1u : 0u), qPrintable(QString::number(unit, 16)));
        QCOMPARE(converted, AnsiFromUtf16(text));
    }
    // A pair outside the basic plane is one character; a language tag vanishes unmarked.
    QCOMPARE(count(u"\U0001F600\U00020BB7").second, 2u);
    QCOMPARE(count(u"\U000E0041").second, 0u);
    QCOMPARE(count(u"\u301C\u2212").second, 0u);
    // A count already there is added to.
    size_t withoutForm = 5;
    AnsiFromUtf16(u"\u20AC", withoutForm);
    QCOMPARE(withoutForm, 6u);
}

QTEST_APPLESS_MAIN(TestAnsiString)
#include "test_ansistring.moc"
