#include "exactroot.h"

#include <cmath>

namespace {

// A value as the unevaluated sum hi + lo, with |lo| at most half an ulp of hi: about 106 bits.
struct DoubleDouble {
    double hi = 0, lo = 0;
};

DoubleDouble quickTwoSum(double a, double b) { // |a| >= |b|
    const double s = a + b;
    return {s, b - (s - a)};
}

// Veltkamp's split: a == hi + lo exactly, each with at most 26 significant bits.
void split(double a, double &hi, double &lo) {
    const double c = 134217729.0 * a; // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

// a * b exactly (Dekker), without a fused multiply-add, which not every target has.
DoubleDouble twoProduct(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
    DoubleDouble p = twoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quickTwoSum(p.hi, p.lo);
}

DoubleDouble power(double y, int n) { // n >= 1
    DoubleDouble p{y, 0};
    for (int k = 1; k < n; ++k)
        p = multiply(p, DoubleDouble{y, 0});
    return p;
}

double powerOf(double y, int n) {
    double p = y;
    for (int k = 1; k < n; ++k)
        p *= y;
    return p;
}

// The n-th root of t > 0. Newton's steps from above fall towards the root without
// overshooting it; the last step takes the remainder t - y^n in double-double, which leaves
// only the final rounding.
double root(DoubleDouble t, int n) {
    // A start above the root: t < 2^e, so 2^ceil(e / n) is above t^(1/n).
    int e = 0;
    std::frexp(t.hi, &e);
    double y = std::ldexp(1.0, e >= 0 ? (e + n - 1) / n : -((-e) / n));
    if (powerOf(y, n) < t.hi) // the exponent's rounding towards zero for negative e
        y *= 2;
    for (int k = 0; k < 200; ++k) {
        const double next = ((n - 1) * y + t.hi / powerOf(y, n - 1)) / n;
        if (!(next < y))
            break;
        y = next;
    }
    const DoubleDouble yn = power(y, n);
    const double remainder = (t.hi - yn.hi) + (t.lo - yn.lo);
    return y + remainder / (n * powerOf(y, n - 1));
}

} // namespace

double CubeRoot(double x) {
    if (x == 0 || !std::isfinite(x))
        return x;
    if (x < 0)
        return -root({-x, 0}, 3);
    return root({x, 0}, 3);
}

double PowerTwoPointFour(double x) {
    if (!(x > 0))
        return 0;
    // x^2.4 is the fifth root of x^12, which double-double holds to about 106 bits.
    const DoubleDouble x2 = twoProduct(x, x);
    const DoubleDouble x4 = multiply(x2, x2);
    const DoubleDouble x8 = multiply(x4, x4);
    return root(multiply(x8, x4), 5);
}
