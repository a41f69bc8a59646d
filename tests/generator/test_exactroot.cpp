#include "exactroot.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// Whole numbers of any size, just enough to compare a root's neighbours exactly.
using Big = std::vector<std::uint32_t>; // little-endian words

static Big bigFrom(std::uint64_t v) {
    return {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
}

static Big bigMultiply(const Big &a, const Big &b) {
    Big p(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t t = std::uint64_t(a[i]) * b[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[i + b.size()] = static_cast<std::uint32_t>(carry);
    }
    return p;
}

static Big bigPower(const Big &a, int n) {
    Big p = a;
    for (int k = 1; k < n; ++k)
        p = bigMultiply(p, a);
    return p;
}

static Big bigShift(const Big &a, int bits) {
    Big s(a.size() + static_cast<std::size_t>(bits / 32) + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t v = std::uint64_t(a[i]) << (bits % 32);
        s[i + static_cast<std::size_t>(bits / 32)] |= static_cast<std::uint32_t>(v);
        s[i + static_cast<std::size_t>(bits / 32) + 1] |= static_cast<std::uint32_t>(v >> 32);
    }
    return s;
}

static int bigCompare(Big a, Big b) {
    while (!a.empty() && a.back() == 0)
        a.pop_back();
    while (!b.empty() && b.back() == 0)
        b.pop_back();
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

// A positive double as significand * 2^exponent with a whole significand.
static void wholeParts(double v, std::uint64_t &significand, int &exponent) {
    const double f = std::frexp(v, &exponent); // v = f * 2^exponent, f in [0.5, 1)
    significand = static_cast<std::uint64_t>(std::ldexp(f, 53));
    exponent -= 53;
}

// Whether y is the double nearest to the n-th root of x^k (x, y > 0): the exact value lies
// between the midpoints that y shares with its two neighbours.
static bool isNearestRoot(double x, int k, int n, double y) {
    std::uint64_t xs, ys;
    int xe, ye;
    wholeParts(x, xs, xe);
    wholeParts(y, ys, ye);
    const Big xk = bigPower(bigFrom(xs), k); // * 2^(k * xe)
    // The midpoints (2 ys -+ 1) * 2^(ye - 1); below a power of two the lower gap is half as wide.
    const bool lowerGapHalf = ys == (std::uint64_t(1) << 52);
    const Big low = lowerGapHalf ? bigFrom(4 * ys - 1) : bigFrom(2 * ys - 1);
    const int lowExponent = lowerGapHalf ? ye - 2 : ye - 1;
    const Big high = bigFrom(2 * ys + 1);
    const int highExponent = ye - 1;
    // Compare m^n * 2^(n * me) with xk * 2^(k * xe) by moving both to the smaller exponent.
    auto compareWith = [&](const Big &m, int me) {
        const int left = n * me, right = k * xe;
        const int base = std::min(left, right);
        return bigCompare(bigShift(bigPower(m, n), left - base), bigShift(xk, right - base));
    };
    return compareWith(low, lowExponent) <= 0 && compareWith(high, highExponent) >= 0;
}

class TestExactRoot : public QObject {
    Q_OBJECT

private slots:
    void exactValues_data();
    void exactValues();
    void cubeRootIsNearest();
    void transferInputsAreNearest();
    void cubeRootOfNegative();
};

void TestExactRoot::exactValues_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("cubeRoot");
    QTest::addRow("zero") << 0.0 << 0.0;
    QTest::addRow("one") << 1.0 << 1.0;
    QTest::addRow("eight") << 8.0 << 2.0;
    QTest::addRow("27") << 27.0 << 3.0;
    QTest::addRow("an eighth") << 0.125 << 0.5;
    QTest::addRow("2^-30") << std::ldexp(1.0, -30) << std::ldexp(1.0, -10);
    QTest::addRow("0.001 (not exact in binary)") << 0.001 << 0.1;
}

void TestExactRoot::exactValues() {
    QFETCH(double, x);
    QFETCH(double, cubeRoot);
    QCOMPARE(CubeRoot(x), cubeRoot);
}

void TestExactRoot::cubeRootIsNearest() {
    // Spread over the range OKLab meets (0 to 1) and far below it.
    std::mt19937_64 random(20260);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const double x = i % 4 == 0 ? unit(random) * 1e-9 : unit(random);
        if (x == 0)
            continue;
        const double y = CubeRoot(x);
        if (!isNearestRoot(x, 1, 3, y))
            QFAIL(qPrintable(QStringLiteral("CubeRoot(%1) = %2 is not the nearest double")
                                 .arg(x, 0, 'a')
                                 .arg(y, 0, 'a')));
    }
}

void TestExactRoot::transferInputsAreNearest() {
    // Every argument the sRGB tables give it: each byte and each midpoint between bytes.
    for (int half = 0; half <= 510; ++half) {
        const double c = (half / 2.0) / 255.0;
        const double x = (c + 0.055) / 1.055;
        const double y = PowerTwoPointFour(x);
        if (!isNearestRoot(x, 12, 5, y))
            QFAIL(qPrintable(QStringLiteral("PowerTwoPointFour(%1) = %2 is not the nearest double")
                                 .arg(x, 0, 'a')
                                 .arg(y, 0, 'a')));
    }
    QCOMPARE(PowerTwoPointFour(1.0), 1.0);
    QCOMPARE(PowerTwoPointFour(0.0), 0.0);
    // Powers of two whose exponent 2.4 times over is whole.
    QCOMPARE(PowerTwoPointFour(std::ldexp(1.0, -5)), std::ldexp(1.0, -12));
    QCOMPARE(PowerTwoPointFour(std::ldexp(1.0, -10)), std::ldexp(1.0, -24));
}

void TestExactRoot::cubeRootOfNegative() {
    QCOMPARE(CubeRoot(-8.0), -2.0);
    QCOMPARE(CubeRoot(-0.3), -CubeRoot(0.3));
}

QTEST_APPLESS_MAIN(TestExactRoot)
#include "test_exactroot.moc"
