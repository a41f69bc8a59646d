/*
 * Reads one CSS colour written as text into an opaque TColor, or into a reading that says why it
 * was refused. The text may be hexadecimal, a named colour, or one of the functions rgb(), hsl(),
 * hwb(), lab(), lch(), oklab() and oklch(). ReadCssColor trims the text and dispatches on its
 * shape. For functions, tokens() splits the text inside the parentheses, arguments() separates the
 * three values from an alpha, and componentValue() scales each value by its function's Component.
 * The colour then goes through encoded sRGB, or for the Lab families through OKLab with CSS's
 * gamut mapping. Any alpha below one is refused rather than blended.
 */
#include "csscolor.h"

#include "hexdigit.h"
#include "oklab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// ---- Named colours ----------------------------------------------------------------------

struct NamedColor {
    // In lower case, compared against the input after it has been lowered.
    std::string_view name;
    std::uint32_t rgb; // 0xRRGGBB
};

// CSS's 148 named colours (grey and gray spellings both), in alphabetical order.
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};
// Holds the table to the count stated above, so a dropped or doubled entry stops the build.
static_assert(std::size(kNamedColors) == 148);

// Splits the word into its three bytes: 0x123456 gives red 0x12, green 0x34 and blue 0x56.
TColor fromRgbWord(std::uint32_t rgb) {
    return RGBToColor(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

// Appended to every alpha and transparency message, after the part that says what the colour is.
const std::string kOpaqueOnly =
    ": a table cell has nothing beneath it to show through; give an opaque colour";

// ---- Text ---------------------------------------------------------------------------------

bool isSpace(char c) {
    // Only CSS's own whitespace counts; a vertical tab or any byte above 127 is not space.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// ASCII letters only, tested directly, so the C locale plays no part.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// ASCII only and independent of the locale, so names compare the same everywhere.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerText(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        c = lower(c);
    return out;
}

// Whitespace-only text becomes empty, which matches no name and has no '(' or '#'.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// One piece of what a colour function holds.
struct Token {
    // Number, Percent and Dimension carry a value; None, Comma and Slash carry only their text.
    enum Kind { Number, Percent, Dimension, None, Comma, Slash } kind = Number;
    double value = 0;
    std::string unit;      // a dimension's unit, in lower case
    // A view into the caller's text, valid only while that text lives; readFunction copies the
    // alpha's text into a string before returning it.
    std::string_view text; // as typed, for messages
};

// 10 to the power n by repeated products: the same bits on every build, unlike pow.
double powerOfTen(int n) {
    // Exact up to 10^22, the largest power of ten a double holds exactly; past that each product
    // rounds, but always in the same order.
    double p = 1;
    for (int i = 0; i < (n < 0 ? -n : n); ++i)
        p *= 10;
    return n < 0 ? 1 / p : p;
}

// A CSS number at `i`: [+-] digits [. digits] [e [+-] digits], or [+-] . digits [e ...].
std::optional<double> readNumber(std::string_view s, std::size_t &i) {
    // Works on a copy of the position, so a failed read leaves i where it was.
    std::size_t k = i;
    bool negative = false;
    if (k < s.size() && (s[k] == '+' || s[k] == '-'))
        negative = s[k++] == '-';
    // Up to 18 significant digits are gathered in an integer, which 64 bits always hold; scale
    // counts the power of ten still to apply. Leading zeros do not count towards the 18: 0.05
    // gathers 5 with scale -2.
    std::uint64_t digits = 0;
    int scale = 0, significant = 0;
    bool any = false;
    for (; k < s.size() && isDigit(s[k]); ++k) {
        any = true;
        if (significant < 18) {
            digits = digits * 10 + static_cast<unsigned>(s[k] - '0');
            significant += digits != 0;
        } else {
            ++scale; // past 18 digits only the magnitude counts
        }
    }
    // A point is taken only when a digit follows it: '.5' reads as 0.5, but in '1.' the point is
    // left for tokens() to reject.
    if (k + 1 < s.size() && s[k] == '.' && isDigit(s[k + 1])) {
        for (++k; k < s.size() && isDigit(s[k]); ++k) {
            any = true;
            if (significant < 18) {
                digits = digits * 10 + static_cast<unsigned>(s[k] - '0');
                significant += digits != 0;
                // Fractional digits past the 18th are dropped without touching scale, since they
                // only refine the value.
                --scale;
            }
        }
    }
    // A lone sign or point is not a number.
    if (!any)
        return std::nullopt;
    // An e with no digits after it is left unread, so in '2e' the e stays for the caller to take
    // as a unit.
    if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        std::size_t e = k + 1;
        bool negativeExponent = false;
        if (e < s.size() && (s[e] == '+' || s[e] == '-'))
            negativeExponent = s[e++] == '-';
        if (e < s.size() && isDigit(s[e])) {
            int exponent = 0;
            for (; e < s.size() && isDigit(s[e]); ++e)
                exponent = std::min(exponent * 10 + (s[e] - '0'), 1000);
            scale += negativeExponent ? -exponent : exponent;
            k = e;
        }
    }
    i = k;
    // Far past any colour's range either way; keeps the loop in powerOfTen short.
    scale = std::clamp(scale, -400, 400);
    // Example: '1.5e2' gathers 15 with scale -1 + 2 = 1, giving 150.
    const double value = scale < 0 ? static_cast<double>(digits) / powerOfTen(-scale)
                                   : static_cast<double>(digits) * powerOfTen(scale);
    return negative ? -value : value;
}

// The arguments between a colour function's parentheses; nullopt when CSS would not read them.
std::optional<std::vector<Token>> tokens(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    // Whitespace separates tokens and is then dropped; commas and slashes become tokens of their
    // own, so arguments() can tell legacy syntax from modern.
    while (i < s.size()) {
        const char c = s[i];
        if (isSpace(c)) {
            ++i;
        } else if (c == ',' || c == '/') {
            out.push_back({c == ',' ? Token::Comma : Token::Slash, 0, {}, s.substr(i, 1)});
            ++i;
        } else if (isLetter(c)) {
            // A word runs over letters and hyphens; of all words, only none in any case is
            // allowed.
            std::size_t k = i;
            while (k < s.size() && (isLetter(s[k]) || s[k] == '-'))
                ++k;
            if (lowerText(s.substr(i, k - i)) != "none")
                return std::nullopt; // calc(), var(), from and the like are not read here
            out.push_back({Token::None, 0, {}, s.substr(i, k - i)});
            i = k;
        } else {
            const std::size_t start = i;
            // Anything else must start a number, so a stray '(' or '#' makes readNumber fail and
            // the whole list unreadable.
            const std::optional<double> n = readNumber(s, i);
            if (!n)
                return std::nullopt;
            Token t{Token::Number, *n, {}, {}};
            // The % or unit letters must touch the number: in '10 %' the space ends the number,
            // and % cannot start a token.
            if (i < s.size() && s[i] == '%') {
                t.kind = Token::Percent;
                ++i;
            } else if (i < s.size() && isLetter(s[i])) {
                const std::size_t unitStart = i;
                while (i < s.size() && isLetter(s[i]))
                    ++i;
                t.kind = Token::Dimension;
                t.unit = lowerText(s.substr(unitStart, i - unitStart));
            }
            // A token must end at a space, comma, slash or the end of the text, so '10%20%' and
            // '1.' are both refused here.
            if (i < s.size() && !isSpace(s[i]) && s[i] != ',' && s[i] != '/')
                return std::nullopt;
            t.text = s.substr(start, i - start);
            out.push_back(std::move(t));
        }
    }
    return out;
}

// ---- Colour spaces ------------------------------------------------------------------------

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// sin and cos of an angle in degrees, from the basic operations (the maths libraries' sin and
// cos need not agree in the last bit): reduced to within 45 degrees of a quarter turn, then
// their Taylor series, which there are exact to well below a double's last bit.
void sinCosDegrees(double degrees, double &sine, double &cosine) {
    double h = std::fmod(degrees, 360.0); // fmod is exact
    if (h < 0)
        h += 360.0;
    // quarter is the nearest multiple of 90 degrees, from 0 to 4, which keeps x within 45 degrees
    // of zero. For 120 degrees quarter is 1 and x is 30 degrees; for 350 degrees it is 4 and x is
    // -10 degrees.
    const double quarter = std::floor(h / 90.0 + 0.5);
    const double x = (h - 90.0 * quarter) * (3.14159265358979323846 / 180.0);
    const double x2 = x * x;
    double s = 0, c = 0, term = 1;
    // cos: 1 - x²/2! + x⁴/4! ...; sin: x - x³/3! + ...; 12 terms each reach past 2^-60 for
    // |x| <= pi/4. Summed from the smallest term for accuracy.
    std::array<double, 12> cosTerms{}, sinTerms{};
    // Each term is the one before it times -x²/((2n+1)(2n+2)), so no factorial is ever formed.
    for (int n = 0; n < 12; ++n) {
        cosTerms[static_cast<std::size_t>(n)] = term;
        term *= -x2 / ((2 * n + 1) * (2 * n + 2));
    }
    term = x;
    for (int n = 0; n < 12; ++n) {
        sinTerms[static_cast<std::size_t>(n)] = term;
        term *= -x2 / ((2 * n + 2) * (2 * n + 3));
    }
    for (std::size_t n = 12; n-- > 0;) {
        c += cosTerms[n];
        s += sinTerms[n];
    }
    // Rotates back by the quarter turns: at 120 degrees, case 1 gives sine = cos 30° = 0.866 and
    // cosine = -sin 30° = -0.5. Quarter 4 wraps round to case 0.
    switch (static_cast<int>(quarter) % 4) {
    case 0:
        sine = s, cosine = c;
        break;
    case 1:
        sine = c, cosine = -s;
        break;
    case 2:
        sine = -s, cosine = -c;
        break;
    default:
        sine = -c, cosine = s;
        break;
    }
}

// Encoded sRGB channel values in [0, 1] to bytes, halves up.
TColor fromEncoded(const Rgb &c) {
    // Out-of-range values are clamped first; 0.5 gives 127.5 + 0.5, floored to 128.
    const auto byte = [](double v) {
        return static_cast<unsigned>(std::floor(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5));
    };
    return RGBToColor(byte(c.r), byte(c.g), byte(c.b));
}

// CSS's hsl() to encoded sRGB: hue in degrees, saturation and lightness from 0 to 1.
Rgb hslToRgb(double hue, double s, double l) {
    // Negative hues wrap round: -30 becomes 330.
    double h = std::fmod(hue, 360.0);
    if (h < 0)
        h += 360.0;
    // CSS Color 4's closed form: a is half the gap between the brightest and darkest channel, and
    // each channel reads its own point on a 12-step hue wheel. Hue 0, s 1, l 0.5 gives a 0.5; red
    // has k 0, bounded to -1, giving 1; green and blue have k 8 and 4, bounded to 1, giving 0.
    const double a = s * std::min(l, 1 - l);
    const auto f = [&](double n) {
        const double k = std::fmod(n + h / 30.0, 12.0);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

Rgb hwbToRgb(double hue, double white, double black) {
    // White and black that together reach 1 leave no hue, and the grey is white's share: 60% white
    // with 60% black gives 0.5.
    if (white + black >= 1) {
        const double grey = white / (white + black);
        return {grey, grey, grey};
    }
    // Takes the hue at full saturation, then scales it down by what white and black leave and
    // lifts it by the white.
    const Rgb pure = hslToRgb(hue, 1, 0.5);
    const double scale = 1 - white - black;
    return {pure.r * scale + white, pure.g * scale + white, pure.b * scale + white};
}

// CIE Lab (D50) to linear sRGB, by the matrices CSS Color 4 gives: Lab to XYZ D50, Bradford's
// adaptation to D65, XYZ to linear sRGB.
Rgb labToLinear(double L, double a, double b) {
    constexpr double kappa = 24389.0 / 27, epsilon = 216.0 / 24389;
    // f1, f0 and f2 are the cube-root values for Y, X and Z.
    const double f1 = (L + 16) / 116, f0 = a / 500 + f1, f2 = f1 - b / 200;
    const auto inverse = [&](double f) {
        const double cube = f * f * f;
        // Below epsilon the curve is linear rather than cubic, as in CIE Lab's definition.
        return cube > epsilon ? cube : (116 * f - 16) / kappa;
    };
    const double x = inverse(f0) * (0.3457 / 0.3585);
    // kappa * epsilon is 8, the lightness at which Y switches between the cubic and the linear
    // part.
    const double y = L > kappa * epsilon ? f1 * f1 * f1 : L / kappa;
    const double z = inverse(f2) * ((1.0 - 0.3457 - 0.3585) / 0.3585);
    const double X = 0.955473421488075 * x - 0.02309845494876471 * y + 0.06325924320057072 * z;
    const double Y = -0.0283697093338637 * x + 1.0099953980813041 * y + 0.021041441191917323 * z;
    const double Z = 0.012314014864481998 * x - 0.020507649298898964 * y + 1.330365926242124 * z;
    // The result is unclamped linear light; colours outside sRGB give channels outside 0..1, which
    // mappedIntoSrgb deals with.
    return {(12831.0 / 3959) * X - (329.0 / 214) * Y - (1974.0 / 3959) * Z,
            (-851781.0 / 878810) * X + (1648619.0 / 878810) * Y + (36519.0 / 878810) * Z,
            (705.0 / 12673) * X - (2585.0 / 12673) * Y + (705.0 / 667) * Z};
}

Rgb linearOf(const OklabColor &lab) {
    Rgb c;
    LinearFromOklab(lab, c.r, c.g, c.b);
    return c;
}

// deltaEOK, the Euclidean distance in OKLab that the mapping compares against 0.02.
double distance(const OklabColor &p, const OklabColor &q) {
    const double dL = p.L - q.L, da = p.a - q.a, db = p.b - q.b;
    return std::sqrt(dL * dL + da * da + db * db);
}

Rgb clipped(const Rgb &c) {
    return {std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0)};
}

// Strictly 0..1, used inside the chroma search; the looser inByteGamut is used only for the first
// test.
bool inGamut(const Rgb &c) {
    const auto in = [](double v) { return v >= 0 && v <= 1; };
    return in(c.r) && in(c.g) && in(c.b);
}

// Within sRGB as bytes show it: each channel rounds to 0..255 (encoded from -0.5/255 to just
// under 255.5/255). A colour this close is sRGB's own; clipping it is what mapping would do.
bool inByteGamut(const Rgb &c) {
    constexpr double low = -0.5 / 255 / 12.92;
    constexpr double high = 1.0046268957326428; // ((255.5 / 255 + 0.055) / 1.055) ^ 2.4
    const auto in = [](double v) { return v >= low && v < high; };
    return in(c.r) && in(c.g) && in(c.b);
}

TColor fromLinear(const Rgb &c) {
    return FromLinearSrgb(c.r, c.g, c.b);
}

// CSS Color 4's gamut mapping into sRGB of a colour given as OKLab (and its linear sRGB):
// binary search on OKLCH chroma, keeping lightness and hue, for the most chroma whose clipped
// colour lies within deltaEOK 0.02 of it.
TColor mappedIntoSrgb(const OklabColor &origin, bool &mapped) {
    // A colour that already rounds into bytes is clipped and returned without the search, and
    // mapped is left as the caller set it.
    const Rgb linear = linearOf(origin);
    if (inByteGamut(linear))
        return fromLinear(clipped(linear));
    mapped = true;
    // At or beyond the ends of lightness no chroma fits, so white or black is the answer outright.
    if (origin.L >= 1)
        return clWhite;
    if (origin.L <= 0)
        return clBlack;
    constexpr double jnd = 0.02, epsilon = 0.0001;
    // The hue is kept by scaling a and b together; for a grey k is 0, so it stays grey.
    const double chroma = std::sqrt(origin.a * origin.a + origin.b * origin.b);
    const auto withChroma = [&](double c) {
        const double k = chroma > 0 ? c / chroma : 0;
        return OklabColor{origin.L, origin.a * k, origin.b * k};
    };
    OklabColor current = origin;
    Rgb clip = clipped(linear);
    // If plain clipping already lands within the just-noticeable difference, that clip is the
    // answer.
    if (distance(ToOklabLinear(clip.r, clip.g, clip.b), current) < jnd)
        return fromLinear(clip);
    // min stays at a chroma that is acceptable and max at one too far from its clip; each step
    // halves the gap until it is below epsilon.
    double min = 0, max = chroma;
    bool minInGamut = true;
    while (max - min > epsilon) {
        const double c = (min + max) / 2;
        current = withChroma(c);
        const Rgb currentLinear = linearOf(current);
        // While every chroma tried so far was in gamut, the cheap test decides; once a clipped
        // colour has been accepted, that shortcut is no longer taken.
        if (minInGamut && inGamut(currentLinear)) {
            min = c;
            continue;
        }
        clip = clipped(currentLinear);
        const double e = distance(ToOklabLinear(clip.r, clip.g, clip.b), current);
        if (e < jnd) {
            // Close enough to the limit, so the search stops early with this clip.
            if (jnd - e < epsilon)
                return fromLinear(clip);
            minInGamut = false;
            min = c;
        } else {
            max = c;
        }
    }
    return fromLinear(clip);
}

// ---- Functions ----------------------------------------------------------------------------

// What a component may be, and what 100% stands for.
enum class Accepts { Percent, NumberOrPercent, Hue };

struct Component {
    Accepts accepts;
    // rgb's 255 makes 50% read as 127.5; lab's a and b take 125, so 100% reads as 125.
    double percentScale = 1; // the value of 100%
};

struct Arguments {
    std::vector<Token> values; // three
    std::optional<Token> alpha;
    bool legacy = false; // comma-separated
};

// Splits the tokens into three values and an optional alpha, by commas (legacy) or spaces
// and a slash (modern).
std::optional<Arguments> arguments(const std::vector<Token> &list, bool legacyAllowed) {
    Arguments a;
    // Any comma makes the list legacy; a slash or none mixed in with commas then fails below.
    const bool commas = std::any_of(list.begin(), list.end(),
                                    [](const Token &t) { return t.kind == Token::Comma; });
    if (commas) {
        if (!legacyAllowed)
            return std::nullopt;
        a.legacy = true;
        // v , v , v [, alpha]
        if (list.size() != 5 && list.size() != 7)
            return std::nullopt;
        // Commas must sit at exactly the odd positions, and no slash or none may appear anywhere.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const bool comma = i % 2 == 1;
            if ((list[i].kind == Token::Comma) != comma || list[i].kind == Token::Slash ||
                list[i].kind == Token::None)
                return std::nullopt;
        }
        a.values = {list[0], list[2], list[4]};
        if (list.size() == 7)
            a.alpha = list[6];
        return a;
    }
    // v v v [/ alpha]
    if (list.size() != 3 && list.size() != 5)
        return std::nullopt;
    // Position 3 must be a slash and no other may be; none is allowed as any value.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool slash = i == 3;
        if ((list[i].kind == Token::Slash) != slash)
            return std::nullopt;
    }
    a.values = {list[0], list[1], list[2]};
    if (list.size() == 5)
        a.alpha = list[4];
    return a;
}

// A component's value: a hue in degrees, a percentage scaled, a number as it is; none is 0.
std::optional<double> componentValue(const Token &t, const Component &c) {
    switch (t.kind) {
    case Token::None:
        return 0.0;
    case Token::Number:
        if (c.accepts == Accepts::Percent)
            return std::nullopt;
        return t.value;
    case Token::Percent:
        if (c.accepts == Accepts::Hue)
            return std::nullopt;
        // Example: 50% with scale 255 gives 127.5.
        return t.value / 100 * c.percentScale;
    case Token::Dimension:
        if (c.accepts != Accepts::Hue)
            return std::nullopt;
        // Units were lowered by tokens(), so '90DEG' reads as 90; a grad is 0.9 degree and a turn
        // 360.
        if (t.unit == "deg")
            return t.value;
        if (t.unit == "grad")
            return t.value * 0.9;
        if (t.unit == "turn")
            return t.value * 360;
        if (t.unit == "rad")
            return t.value * (180 / 3.14159265358979323846);
        return std::nullopt;
    case Token::Comma:
    case Token::Slash:
        break;
    }
    return std::nullopt;
}

CssColorReading readFunction(std::string_view name, std::string_view inside) {
    CssColorReading reading;
    const std::optional<std::vector<Token>> list = tokens(inside);
    if (!list)
        return reading;
    // Only these four names may use commas; rgba and hsla are read exactly as rgb and hsl.
    const bool isRgb = name == "rgb" || name == "rgba";
    const bool isHsl = name == "hsl" || name == "hsla";
    const std::optional<Arguments> args = arguments(*list, isRgb || isHsl);
    if (!args)
        return reading;

    // What each component takes, by function; legacy hsl() takes percentages only.
    const Component hue{Accepts::Hue};
    const auto mixed = [](double scale) { return Component{Accepts::NumberOrPercent, scale}; };
    Component parts[3];
    if (isRgb) {
        parts[0] = parts[1] = parts[2] = mixed(255);
        if (args->legacy) {
            // All numbers or all percentages.
            const Token::Kind kind = args->values[0].kind;
            for (const Token &t : args->values)
                if (t.kind != kind)
                    return reading;
        }
    } else if (isHsl || name == "hwb") {
        // Modern hsl() and hwb() read 50 and 50% alike as 50, whereas legacy hsl() refuses the
        // bare 50.
        const Component percent =
            args->legacy ? Component{Accepts::Percent, 100} : mixed(100); // a number is a percent
        parts[0] = hue;
        parts[1] = parts[2] = percent;
    } else if (name == "lab") {
        parts[0] = mixed(100);
        parts[1] = parts[2] = mixed(125);
    } else if (name == "lch") {
        parts[0] = mixed(100);
        // 100% of lch's chroma is 150; its third value is a hue and takes angles.
        parts[1] = mixed(150);
        parts[2] = hue;
    } else if (name == "oklab") {
        // In OKLab, 100% of L is 1 and 100% of a or b is 0.4.
        parts[0] = mixed(1);
        parts[1] = parts[2] = mixed(0.4);
    } else if (name == "oklch") {
        parts[0] = mixed(1);
        parts[1] = mixed(0.4);
        parts[2] = hue;
    } else {
        // Any other function name, such as color(), returns the default-constructed reading.
        return reading;
    }
    double v[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = componentValue(args->values[i], parts[i]);
        if (!value)
            return reading;
        v[i] = *value;
    }
    // An alpha of 1 or more, 100% or 2 included, is accepted and otherwise ignored; anything lower
    // is refused before the colour is worked out.
    if (args->alpha) {
        const std::optional<double> alpha = componentValue(*args->alpha, mixed(1));
        if (!alpha)
            return reading;
        if (*alpha < 1) {
            // none reads as 0, so the message shows that value next to it.
            const std::string shown =
                args->alpha->kind == Token::None ? "none (0)" : std::string(args->alpha->text);
            reading.fault = "has alpha " + shown + kOpaqueOnly;
            reading.refusal = CssColorReading::Refusal::Alpha;
            reading.alpha = shown;
            return reading;
        }
    }

    if (isRgb) {
        // Channels outside 0..255 are clamped in fromEncoded: rgb(300 0 0) is plain red.
        reading.color = fromEncoded({v[0] / 255, v[1] / 255, v[2] / 255});
    } else if (isHsl) {
        // Saturation and lightness are clamped to 0..1 after dividing; the hue wraps inside
        // hslToRgb.
        const double s = std::clamp(v[1] / 100, 0.0, 1.0), l = std::clamp(v[2] / 100, 0.0, 1.0);
        reading.color = fromEncoded(hslToRgb(v[0], s, l));
    } else if (name == "hwb") {
        const double w = std::clamp(v[1] / 100, 0.0, 1.0), b = std::clamp(v[2] / 100, 0.0, 1.0);
        reading.color = fromEncoded(hwbToRgb(v[0], w, b));
    } else {
        // Lab and LCH (CIE), OKLab and OKLCH: lightness clamped to its range, chroma at least 0.
        OklabColor lab;
        // Lab and LCH go through linear sRGB into OKLab, so all four Lab-family functions share
        // one gamut mapping.
        if (name == "lab" || name == "lch") {
            const double L = std::clamp(v[0], 0.0, 100.0);
            double a = v[1], b = v[2];
            if (name == "lch") {
                // a = C cos h and b = C sin h: chroma 10 at hue 90 gives a 0 and b 10.
                double sine = 0, cosine = 1;
                sinCosDegrees(v[2], sine, cosine);
                const double c = std::max(v[1], 0.0);
                a = c * cosine;
                b = c * sine;
            }
            const Rgb linear = labToLinear(L, a, b);
            lab = ToOklabLinear(linear.r, linear.g, linear.b);
        } else {
            lab.L = std::clamp(v[0], 0.0, 1.0);
            lab.a = v[1];
            lab.b = v[2];
            if (name == "oklch") {
                double sine = 0, cosine = 1;
                sinCosDegrees(v[2], sine, cosine);
                const double c = std::max(v[1], 0.0);
                lab.a = c * cosine;
                lab.b = c * sine;
            }
        }
        // mapped is set only when the colour had to be brought into sRGB.
        reading.color = mappedIntoSrgb(lab, reading.mapped);
    }
    return reading;
}

CssColorReading readHex(std::string_view digits) {
    CssColorReading reading;
    // Only the 3, 4, 6 and 8 digit forms are read; any other length, none included, is refused.
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return reading;
    unsigned value[8];
    for (std::size_t i = 0; i < n; ++i) {
        const int d = HexDigitValue(static_cast<unsigned char>(digits[i]));
        if (d < 0)
            return reading;
        value[i] = static_cast<unsigned>(d);
    }
    const bool shortForm = n <= 4;
    const auto channel = [&](std::size_t k) {
        // A short digit stands for itself twice, 0xf becoming 0xff = 15 * 17, while long forms
        // pair their digits: '#f80' gives 255, 136, 0.
        return shortForm ? value[k] * 17 : value[2 * k] * 16 + value[2 * k + 1];
    };
    // Only the 4 and 8 digit forms carry alpha; a fully opaque f or ff passes, and those digits
    // are then ignored.
    if ((n == 4 || n == 8) && channel(3) != 255) {
        reading.alpha = std::string(digits.substr(shortForm ? 3 : 6));
        reading.fault = "has alpha " + reading.alpha + " (hexadecimal; opaque is " +
                        (shortForm ? "f" : "ff") + ")" + kOpaqueOnly;
        reading.refusal = CssColorReading::Refusal::Alpha;
        return reading;
    }
    reading.color = RGBToColor(channel(0), channel(1), channel(2));
    return reading;
}

} // namespace

CssColorReading ReadCssColor(std::string_view text) {
    const std::string_view given = trimmed(text);
    // Text starting with '#' is always read as hex; no name or function is tried for it.
    if (given.starts_with('#'))
        return readHex(given.substr(1));
    const std::size_t open = given.find('(');
    if (open == std::string_view::npos) {
        // Names compare case-insensitively: 'Red' reads as red.
        const std::string name = lowerText(given);
        CssColorReading reading;
        for (const NamedColor &named : kNamedColors) {
            if (named.name == name) {
                reading.color = fromRgbWord(named.rgb);
                return reading;
            }
        }
        // transparent and currentcolor get a message of their own; any other unknown word returns
        // the reading with no fault set here.
        if (name == "transparent") {
            reading.fault = "is fully transparent" + kOpaqueOnly;
            reading.refusal = CssColorReading::Refusal::Transparent;
        } else if (name == "currentcolor") {
            reading.fault = "is the colour of the text around an element, and a table's "
                            "setting has no such text to take it from; give a colour";
            reading.refusal = CssColorReading::Refusal::CurrentColor;
        }
        return reading;
    }
    // A function must end with ')' as its last non-space character.
    if (!given.ends_with(')'))
        return {};
    const std::string name = lowerText(given.substr(0, open));
    // The name must be letters only, so 'rgb (' with a space, or an empty name, fails.
    if (name.empty() || !std::all_of(name.begin(), name.end(), isLetter))
        return {};
    // Everything between the first '(' and the final ')' is passed on; a second '(' inside makes
    // tokens() fail.
    return readFunction(name, given.substr(open + 1, given.size() - open - 2));
}
