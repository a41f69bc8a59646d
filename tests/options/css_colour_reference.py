#!/usr/bin/env python3
"""An independent reckoning of CSS colours into sRGB bytes, for the expectations of
test_csscolor.cpp and tests/web/css-colours.txt: CSS Color 4's conversions written from its
formulas with Python's own maths (math.cbrt, math.cos, ** 2.4), and its gamut mapping as the
text gives it, in gamma-encoded sRGB. Not run by the tests; run it to print the bytes:

    python3 tests/options/css_colour_reference.py 'oklch(70% 0.4 150)' 'lab(50% 100 -100)'

Each line: the colour, #RRGGBB, and "mapped" when the colour lay outside sRGB by more than
half a byte step (the reader's rule for saying so).
"""
import math
import sys

D50 = (0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585)
BRADFORD_D50_TO_D65 = (
    (0.955473421488075, -0.02309845494876471, 0.06325924320057072),
    (-0.0283697093338637, 1.0099953980813041, 0.021041441191917323),
    (0.012314014864481998, -0.020507649298898964, 1.330365926242124),
)
XYZ_TO_LINEAR_SRGB = (
    (12831 / 3959, -329 / 214, -1974 / 3959),
    (-851781 / 878810, 1648619 / 878810, 36519 / 878810),
    (705 / 12673, -2585 / 12673, 705 / 667),
)
# Björn Ottosson's OKLab, from linear sRGB.
LINEAR_TO_LMS = ((0.4122214708, 0.5363325363, 0.0514459929),
                 (0.2119034982, 0.6806995451, 0.1073969566),
                 (0.0883024619, 0.2817188376, 0.6299787005))
LMS_TO_OKLAB = ((0.2104542553, 0.7936177850, -0.0040720468),
                (1.9779984951, -2.4285922050, 0.4505937099),
                (0.0259040371, 0.7827717662, -0.8086757660))
OKLAB_TO_LMS = ((1, 0.3963377774, 0.2158037573),
                (1, -0.1055613458, -0.0638541728),
                (1, -0.0894841775, -1.2914855480))
LMS_TO_LINEAR = ((4.0767416621, -3.3077115913, 0.2309699292),
                 (-1.2684380046, 2.6097574011, -0.3413193965),
                 (-0.0041960863, -0.7034186147, 1.7076147010))


def times(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def lab_to_linear(L, a, b):
    kappa, eps = 24389 / 27, 216 / 24389
    f1 = (L + 16) / 116
    f0, f2 = a / 500 + f1, f1 - b / 200
    x = f0 ** 3 if f0 ** 3 > eps else (116 * f0 - 16) / kappa
    y = ((L + 16) / 116) ** 3 if L > kappa * eps else L / kappa
    z = f2 ** 3 if f2 ** 3 > eps else (116 * f2 - 16) / kappa
    xyz = (x * D50[0], y * D50[1], z * D50[2])
    return times(XYZ_TO_LINEAR_SRGB, times(BRADFORD_D50_TO_D65, xyz))


def oklab_to_linear(lab):
    return times(LMS_TO_LINEAR, tuple(c ** 3 for c in times(OKLAB_TO_LMS, lab)))


def linear_to_oklab(rgb):
    return times(LMS_TO_OKLAB, tuple(math.cbrt(c) for c in times(LINEAR_TO_LMS, rgb)))


def encode(c):  # linear to gamma-encoded sRGB, extended oddly below 0
    sign = -1 if c < 0 else 1
    c = abs(c)
    return sign * (c / 1 * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055)


def decode(c):
    sign = -1 if c < 0 else 1
    c = abs(c)
    return sign * (c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4)


def to_bytes(encoded):
    return '#' + ''.join('%02X' % math.floor(min(max(c, 0), 1) * 255 + 0.5) for c in encoded)


def delta_eok(p, q):
    return math.dist(p, q)


def gamut_map(lab):
    """CSS Color 4's binary search in OKLCH chroma; returns (encoded sRGB, mapped)."""
    encoded = tuple(encode(c) for c in oklab_to_linear(lab))
    if all(-0.5 / 255 <= c < 255.5 / 255 for c in encoded):
        return encoded, False
    L, a, b = lab
    if L >= 1:
        return (1, 1, 1), True
    if L <= 0:
        return (0, 0, 0), True
    C = math.hypot(a, b)
    h = math.atan2(b, a)

    def with_chroma(c):
        return (L, c * math.cos(h), c * math.sin(h))

    def clip(enc):
        return tuple(min(max(c, 0), 1) for c in enc)

    def oklab_of(enc):
        return linear_to_oklab(tuple(decode(c) for c in enc))

    jnd, eps = 0.02, 0.0001
    current = lab
    clipped = clip(encoded)
    if delta_eok(oklab_of(clipped), current) < jnd:
        return clipped, True
    lo, hi, lo_in_gamut = 0.0, C, True
    while hi - lo > eps:
        chroma = (lo + hi) / 2
        current = with_chroma(chroma)
        enc = tuple(encode(c) for c in oklab_to_linear(current))
        if lo_in_gamut and all(0 <= c <= 1 for c in enc):
            lo = chroma
            continue
        clipped = clip(enc)
        e = delta_eok(oklab_of(clipped), current)
        if e < jnd:
            if jnd - e < eps:
                return clipped, True
            lo_in_gamut = False
            lo = chroma
        else:
            hi = chroma
    return clipped, True


def polar(c, h_degrees):
    h = math.radians(h_degrees)
    return c * math.cos(h), c * math.sin(h)


def reckon(space, v):
    if space == 'lab':
        return gamut_map(linear_to_oklab(lab_to_linear(min(max(v[0], 0), 100), v[1], v[2])))
    if space == 'lch':
        return gamut_map(linear_to_oklab(lab_to_linear(min(max(v[0], 0), 100), *polar(max(v[1], 0), v[2]))))
    if space == 'oklab':
        return gamut_map((min(max(v[0], 0), 1), v[1], v[2]))
    if space == 'oklch':
        return gamut_map((min(max(v[0], 0), 1), *polar(max(v[1], 0), v[2])))
    raise ValueError(space)


def parse(text):
    """Only the plain form: name(n n n), numbers and percentages as each space scales them."""
    name, inside = text.strip().rstrip(')').split('(')
    scales = {'lab': (100, 125, 125), 'lch': (100, 150, None), 'oklab': (1, 0.4, 0.4),
              'oklch': (1, 0.4, None)}[name.lower()]
    values = []
    for part, scale in zip(inside.split(), scales):
        if part.endswith('%'):
            values.append(float(part[:-1]) / 100 * scale)
        elif part.endswith('deg'):
            values.append(float(part[:-3]))
        elif part.endswith('turn'):
            values.append(float(part[:-4]) * 360)
        elif part.endswith('rad'):
            values.append(math.degrees(float(part[:-3])))
        elif part == 'none':
            values.append(0.0)
        else:
            values.append(float(part))
    return name.lower(), values


if __name__ == '__main__':
    for arg in sys.argv[1:]:
        encoded, mapped = reckon(*parse(arg))
        print(arg, to_bytes(encoded), 'mapped' if mapped else '')
