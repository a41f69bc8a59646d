#include "shownpart.h"

#include "ansiqt.h"
#include "asciirun.h"
#include "leadbyte.h"
#include "longtext.h"

#include <QFontMetricsF>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Below kLongTextLength a part saves too little to be worth the checks; the first try is
// short, as a 30 x 30 table's keystroke then measures and lays out only a few dozen
// characters.
constexpr qsizetype kFirstTry = 64;

// The CP932 character at i of n bytes: its length, and its code (the byte, or lead << 8 |
// trail: lead bytes are 0x81 and above, so the two never meet). False for a lead byte
// without the byte after it.
bool characterAt(const unsigned char *p, std::size_t i, std::size_t n, std::size_t &length,
                 unsigned &code) {
    length = 1;
    code = p[i];
    if (!IsDBCSLeadByte(p[i]))
        return true;
    if (i + 1 == n)
        return false;
    length = 2;
    code = code << 8 | p[i + 1];
    return true;
}

// How many leading characters of a text `size` characters long, whose first n `prefix(n)`
// gives, reach far past the right edge; `size` when none shorter does.
template <typename Prefix>
qsizetype partLength(qsizetype size, const Prefix &prefix, const QFont &font, int width) {
    // Far past the right edge, so that what the cut can change (a kerning pair or
    // ligature across it) lies out of sight, and the part never fits the box, which
    // would align it differently.
    const QFontMetricsF metrics(font);
    const qreal needed = 2 * width + 4 * metrics.maxWidth();
    for (qsizetype n = kFirstTry; 2 * n <= size; n *= 2) {
        QString part = prefix(n);
        for (QChar &c : part)
            if (c.unicode() < 0x20 && c != u'\t')
                c = u' ';
        if (metrics.horizontalAdvance(part) >= needed)
            return n;
    }
    return size;
}

} // namespace

// Characters that draw the same wherever they stand in a left-to-right line: no marks, no
// right-to-left text or direction controls, no scripts that reshape by context, and glyphs
// that stay within the font's ascent and descent in every script run they can fall into.
// In a text made only of these, the line up to any point looks the same whatever follows,
// and the box centres it vertically just as it would a line of the plain font: Qt centres
// a line edit's text on the bounding box of the whole text.
class ShownPart::PlainCharacters {
public:
    explicit PlainCharacters(const QFont &font)
        : m_font(font)
        , m_metrics(font)
        , m_known(0x10000, Unknown)
        , m_knownCodes(0x10000, Unknown) {}

    const QFont &font() const { return m_font; }

    bool allPlain(QStringView text) {
        for (const QChar c : text)
            if (!known(c))
                return false;
        return true;
    }

    // The length in UTF-16 of CP932 bytes, or -1 when some character does not read back as
    // the same bytes. Runs of ASCII, which reads back as itself, are passed over in words.
    qsizetype exactLength(std::string_view bytes) {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
        const std::size_t n = bytes.size();
        qsizetype characters = 0;
        std::size_t i = 0;
        for (;;) {
            const std::size_t from = i;
            i = AsciiEnd(p, i, n);
            characters += qsizetype(i - from);
            if (i == n)
                return characters;
            std::size_t length;
            unsigned code;
            if (!characterAt(p, i, n, length, code) ||
                knownCode(code, bytes.substr(i, length)) == NotExact)
                return -1;
            i += length;
            ++characters; // CP932 has no character outside the basic plane
        }
    }

    // Whether the first `characters` characters of bytes that exactLength() took are plain.
    bool allPlain(std::string_view bytes, qsizetype characters) {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
        const std::size_t n = bytes.size();
        std::size_t i = 0;
        for (; characters > 0; --characters) {
            std::size_t length;
            unsigned code;
            characterAt(p, i, n, length, code);
            if (code < 0x80 ? !known(QChar(char16_t(code)))
                            : knownCode(code, bytes.substr(i, length)) != Plain)
                return false;
            i += length;
        }
        return true;
    }

private:
    enum : std::uint8_t { Unknown, Plain, NotPlain, NotExact };

    bool known(QChar c) {
        std::uint8_t &known = m_known[c.unicode()];
        if (known == Unknown)
            known = isPlain(c) ? Plain : NotPlain;
        return known == Plain;
    }

    // A CP932 character by its code: whether it reads back as the same bytes, and is plain.
    std::uint8_t knownCode(unsigned code, std::string_view bytes) {
        std::uint8_t &known = m_knownCodes[code];
        if (known == Unknown) {
            const std::u16string unit = Utf16FromAnsi(bytes);
            if (unit.size() != 1 || AnsiFromUtf16(unit) != bytes)
                known = NotExact;
            else
                known = this->known(QChar(unit[0])) ? Plain : NotPlain;
        }
        return known;
    }

    bool isPlain(QChar c) const {
        const bool control = c.unicode() < 0x20; // the line edit shows these as blanks
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return false;
        case QChar::Other_Control:
            if (!control)
                return false;
            break;
        default:
            break;
        }
        switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirB:
        case QChar::DirS:
        case QChar::DirWS:
        case QChar::DirON:
            break;
        case QChar::DirBN:
            if (control)
                break;
            return false;
        default:
            return false;
        }
        switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
            break;
        default:
            return false;
        }
        if (c == u'\t')
            return true; // a tab adds width and no glyph
        // A neutral character takes the script of the run it stands in, and each script
        // may draw it from another font.
        static const QString runs[] = {QString(), QStringLiteral("漢"), QStringLiteral("あ"),
                                       QStringLiteral("ア")};
        for (const QString &run : runs) {
            const QRectF box = m_metrics.boundingRect(run + c);
            if (box.top() < -m_metrics.ascent() || box.bottom() > m_metrics.descent())
                return false;
        }
        return true;
    }

    QFont m_font;
    QFontMetricsF m_metrics;
    std::vector<std::uint8_t> m_known;
    std::vector<std::uint8_t> m_knownCodes;
};

ShownPart::ShownPart() = default;
ShownPart::~ShownPart() = default;

ShownPart::PlainCharacters &ShownPart::plainCharacters(const QFont &font) {
    if (!m_plain || m_plain->font() != font)
        m_plain = std::make_unique<PlainCharacters>(font);
    return *m_plain;
}

qsizetype ShownPart::length(const QString &whole, const QFont &font, int width) {
    if (whole.size() < kLongTextLength || !plainCharacters(font).allPlain(whole))
        return whole.size();
    return partLength(
        whole.size(), [&](qsizetype n) { return whole.first(n); }, font, width);
}

qsizetype ShownPart::exactLength(std::string_view whole, const QFont &font) {
    if (qsizetype(whole.size()) < kLongTextLength)
        return -1;
    return plainCharacters(font).exactLength(whole);
}

qsizetype ShownPart::length(std::string_view whole, qsizetype reach, const QFont &font, int width) {
    if (reach < kLongTextLength || !plainCharacters(font).allPlain(whole, reach))
        return reach;
    return partLength(
        reach, [&](qsizetype n) { return ToQString(whole, n); }, font, width);
}

void ShownPart::keep(QString whole, int width) {
    m_whole = std::move(whole);
    m_bytes.clear();
    m_keepingBytes = false;
    m_width = width;
    m_keeping = true;
}

AnsiString ShownPart::keep(AnsiString whole, qsizetype characters, int width) {
    m_whole = QString();
    std::swap(m_bytes, whole);
    m_characters = characters;
    m_keepingBytes = true;
    m_width = width;
    m_keeping = true;
    return whole;
}

const QString &ShownPart::whole() const {
    if (m_keepingBytes && m_whole.isNull())
        m_whole = ToQString(m_bytes);
    return m_whole;
}

QString ShownPart::release() {
    whole();
    m_keeping = m_keepingBytes = false;
    m_bytes = AnsiString();
    return std::exchange(m_whole, QString());
}

void ShownPart::drop() {
    m_keeping = m_keepingBytes = false;
    m_bytes = AnsiString();
    m_whole = QString();
}
