#!/usr/bin/env python3
"""Reference values of the CSS Color 4 spaces for a fixed set of sRGB colours.

Written apart from the program's C++ and from first principles where the
definitions allow: the RGB matrices come from the primaries' and the white's
chromaticities and the Bradford adaptation from its cone matrix, all in exact
rational arithmetic; only OKLab's two matrices are taken as published, since
they are defined by their numbers. Plain python3, no modules beyond the
standard library.

    python3 css_reference.py > css_reference.inc
"""

import math
from fractions import Fraction as F


def solve(m, v):
    """m^-1 v by Gaussian elimination, exactly."""
    n = len(m)
    a = [list(row) + [v[i]] for i, row in enumerate(m)]
    for col in range(n):
        pivot = next(r for r in range(col, n) if a[r][col] != 0)
        a[col], a[pivot] = a[pivot], a[col]
        for r in range(n):
            if r != col and a[r][col] != 0:
                k = a[r][col] / a[col][col]
                a[r] = [x - k * y for x, y in zip(a[r], a[col])]
    return [a[i][n] / a[i][i] for i in range(n)]


def inverse(m):
    n = len(m)
    cols = [solve(m, [F(int(i == j)) for i in range(n)]) for j in range(n)]
    return [[cols[j][i] for j in range(n)] for i in range(n)]


def mul(m, v):
    return [sum(m[i][j] * v[j] for j in range(len(v))) for i in range(len(m))]


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def white(x, y):
    x, y = F(x), F(y)
    return [x / y, F(1), (1 - x - y) / y]


D65 = white("0.3127", "0.3290")
D50 = white("0.3457", "0.3585")


def rgb_to_xyz(primaries, w):
    """The matrix whose columns are the primaries scaled so that 1,1,1 is the white."""
    cols = [[F(x) / F(y), F(1), (1 - F(x) - F(y)) / F(y)] for x, y in primaries]
    m = [[cols[j][i] for j in range(3)] for i in range(3)]
    s = solve(m, w)
    return [[m[i][j] * s[j] for j in range(3)] for i in range(3)]


SRGB_TO_XYZ = rgb_to_xyz([("0.64", "0.33"), ("0.30", "0.60"), ("0.15", "0.06")], D65)
P3_TO_XYZ = rgb_to_xyz([("0.68", "0.32"), ("0.265", "0.69"), ("0.15", "0.06")], D65)
XYZ_TO_P3 = inverse(P3_TO_XYZ)

BRADFORD = [[F(s) for s in row] for row in (("0.8951", "0.2664", "-0.1614"),
                                            ("-0.7502", "1.7135", "0.0367"),
                                            ("0.0389", "-0.0685", "1.0296"))]
_cone65 = mul(BRADFORD, D65)
_cone50 = mul(BRADFORD, D50)
_scale = [[_cone50[i] / _cone65[i] if i == j else F(0) for j in range(3)] for i in range(3)]
D65_TO_D50 = matmul(inverse(BRADFORD), matmul(_scale, BRADFORD))

# OKLab is defined by these numbers (XYZ D65 to LMS, cube-rooted LMS to OKLab).
XYZ_TO_LMS = [[0.8190224379967030, 0.3619062600528904, -0.1288737815209879],
              [0.0329836539323885, 0.9292868615863434, 0.0361446663506424],
              [0.0481771893596242, 0.2642395317527308, 0.6335478284694309]]
LMS_TO_OKLAB = [[0.2104542683093140, 0.7936177747023054, -0.0040720430116193],
                [1.9779985324311684, -2.4285922420485799, 0.4505937096174110],
                [0.0259040424655478, 0.7827717124575296, -0.8086757549230774]]


def to_float(m):
    return [[float(x) for x in row] for row in m]


SRGB_TO_XYZ_F = to_float(SRGB_TO_XYZ)
XYZ_TO_P3_F = to_float(XYZ_TO_P3)
D65_TO_D50_F = to_float(D65_TO_D50)
D50_F = [float(x) for x in D50]


def linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def gamma(c):
    if abs(c) <= 0.0031308:
        return 12.92 * c
    return math.copysign(1.055 * abs(c) ** (1 / 2.4) - 0.055, c)


def cbrt(x):
    return math.copysign(abs(x) ** (1.0 / 3.0), x)


def lab_d50(xyz65):
    xyz = mul(D65_TO_D50_F, xyz65)
    eps, kappa = 216 / 24389, 24389 / 27
    f = [cbrt(v / w) if v / w > eps else (kappa * v / w + 16) / 116 for v, w in zip(xyz, D50_F)]
    return [116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])]


def polar(lab):
    c = math.hypot(lab[1], lab[2])
    h = math.degrees(math.atan2(lab[2], lab[1])) % 360.0
    return [lab[0], c, h]


def hue_of(r, g, b):
    mx, mn = max(r, g, b), min(r, g, b)
    d = mx - mn
    if d == 0:
        return 0.0
    if mx == r:
        h = (g - b) / d % 6
    elif mx == g:
        h = (b - r) / d + 2
    else:
        h = (r - g) / d + 4
    return h * 60 % 360


def spaces(rgb8):
    r, g, b = (c / 255 for c in rgb8)
    lin = [linear(c) for c in (r, g, b)]
    xyz = mul(SRGB_TO_XYZ_F, lin)
    lab = lab_d50(xyz)
    ok = mul(LMS_TO_OKLAB, [cbrt(v) for v in mul(XYZ_TO_LMS, xyz)])
    mx, mn = max(r, g, b), min(r, g, b)
    light = (mx + mn) / 2
    sat = 0.0 if mx == mn or light in (0, 1) else (mx - light) / min(light, 1 - light)
    return {
        "css-hsl-exact": [hue_of(r, g, b), sat * 100, light * 100],
        "css-hwb": [hue_of(r, g, b), mn * 100, (1 - mx) * 100],
        "css-lab": lab,
        "css-lch": polar(lab),
        "css-oklab": [ok[0] * 100, ok[1], ok[2]],
        "css-oklch": [v * 100 if i == 0 else v for i, v in enumerate(polar(ok))],
        "css-display-p3": [gamma(v) for v in mul(XYZ_TO_P3_F, xyz)],
        "css-xyz-d65": xyz,
    }


def colours():
    fixed = [(0, 0, 0), (255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (12, 34, 56),
             (128, 128, 128), (1, 0, 0), (0, 0, 1), (255, 255, 0), (119, 119, 119),
             (10, 11, 10), (250, 254, 3), (3, 254, 250), (102, 51, 153)]
    state = 20240613
    for _ in range(49):  # a fixed linear congruential sequence
        state = (state * 1103515245 + 12345) % 2**31
        fixed.append(((state >> 16) & 255, (state >> 8) & 255, state & 255))
    return fixed


def main():
    print("// Made by css_reference.py; do not edit. colour (0xRRGGBB), notation, components.")
    for rgb8 in colours():
        for key, values in spaces(rgb8).items():
            hexcode = "0x%02X%02X%02X" % rgb8
            print("{%s, \"%s\", {%s}}," % (hexcode, key, ", ".join(repr(float(v)) for v in values)))


if __name__ == "__main__":
    main()
