#include "shownpart.h"

#include <QFontMetricsF>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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
        , m_asciiPlain(allAsciiPlain()) {}

    const QFont &font() const { return m_font; }

    bool allPlain(QStringView text) {
        const char16_t *const chars = text.utf16();
        const qsizetype size = text.size();
        qsizetype i = 0;
        while (i < size) {
            // Most of a table is ASCII: four characters at a time while they are.
            if (m_asciiPlain && i + 4 <= size) {
                std::uint64_t four;
                std::memcpy(&four, chars + i, sizeof four);
                if ((four & 0xFF80'FF80'FF80'FF80u) == 0) {
                    i += 4;
                    continue;
                }
            }
            if (!known(QChar(chars[i])))
                return false;
            ++i;
        }
        return true;
    }

private:
    enum : std::uint8_t { Unknown, Plain, NotPlain };

    bool known(QChar c) {
        std::uint8_t &known = m_known[c.unicode()];
        if (known == Unknown)
            known = isPlain(c) ? Plain : NotPlain;
        return known == Plain;
    }

    bool allAsciiPlain() {
        for (char16_t c = 0; c < 0x80; ++c)
            if (!known(QChar(c)))
                return false;
        return true;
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
    bool m_asciiPlain;
};

ShownPart::ShownPart() = default;
ShownPart::~ShownPart() = default;

qsizetype ShownPart::length(const QString &whole, const QFont &font, int width) {
    // Below this a part saves too little to be worth the checks; the first try is short,
    // as a 30 x 30 table's keystroke then measures and lays out only a few dozen characters.
    constexpr qsizetype worthIt = 4096;
    constexpr qsizetype firstTry = 64;
    if (whole.size() < worthIt)
        return whole.size();
    if (!m_plain || m_plain->font() != font)
        m_plain = std::make_unique<PlainCharacters>(font);
    if (!m_plain->allPlain(whole))
        return whole.size();

    // Far past the right edge, so that what the cut can change (a kerning pair or
    // ligature across it) lies out of sight, and the part never fits the box, which
    // would align it differently.
    const QFontMetricsF metrics(font);
    const qreal needed = 2 * width + 4 * metrics.maxWidth();
    for (qsizetype n = firstTry; 2 * n <= whole.size(); n *= 2) {
        QString part = whole.first(n);
        for (QChar &c : part)
            if (c.unicode() < 0x20 && c != u'\t')
                c = u' ';
        if (metrics.horizontalAdvance(part) >= needed)
            return n;
    }
    return whole.size();
}

void ShownPart::keep(QString whole, int width) {
    m_whole = std::move(whole);
    m_width = width;
    m_keeping = true;
}

QString ShownPart::release() {
    m_keeping = false;
    return std::exchange(m_whole, QString());
}
