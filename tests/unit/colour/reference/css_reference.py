#!/usr/bin/env python3
"""Reference values of the CSS Color 4 spaces for a fixed set of sRGB colours.

Written apart from the program's C++ and from first principles where the
definitions allow: the RGB matrices come from the primaries' and the white's
chromaticities and the Bradford adaptation from its cone matrix, all in exact
rational arithmetic; only OKLab's two matrices are taken as published, since
they are defined by their numbers. Plain python3, no modules beyond the
standard library.

    python3 css_reference.py > css_reference.inc
    python3 css_reference.py --pasted > pasted_reference.inc

The second table is every kind of pasted text with the colour it gives: the
CSS forms' colours computed here from the definitions (the predefined spaces,
relative colours, color-mix() and calc() written out by hand as recipes, and
CSS Color 4's gamut mapping where a colour lies outside sRGB), the rest
given literally.
"""

import math
import sys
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
A98_TO_XYZ = rgb_to_xyz([("0.64", "0.33"), ("0.21", "0.71"), ("0.15", "0.06")], D65)
REC2020_TO_XYZ = rgb_to_xyz([("0.708", "0.292"), ("0.170", "0.797"), ("0.131", "0.046")], D65)
XYZ_TO_SRGB = inverse(SRGB_TO_XYZ)

BRADFORD = [[F(s) for s in row] for row in (("0.8951", "0.2664", "-0.1614"),
                                            ("-0.7502", "1.7135", "0.0367"),
                                            ("0.0389", "-0.0685", "1.0296"))]
_cone65 = mul(BRADFORD, D65)
_cone50 = mul(BRADFORD, D50)
_scale = [[_cone50[i] / _cone65[i] if i == j else F(0) for j in range(3)] for i in range(3)]
D65_TO_D50 = matmul(inverse(BRADFORD), matmul(_scale, BRADFORD))
D50_TO_D65 = inverse(D65_TO_D50)
PROPHOTO_TO_XYZ50 = rgb_to_xyz([("0.734699", "0.265301"), ("0.159597", "0.840403"),
                                ("0.036598", "0.000105")], D50)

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


# --- Pasted texts -------------------------------------------------------------
# Every space as CSS Color 4 defines it, to and from XYZ D65, in floats.

def signed_pow(c, e):
    return math.copysign(abs(c) ** e, c)


def lin_prophoto(c):
    return c / 16 if abs(c) <= 16 / 512 else signed_pow(c, 1.8)


def gam_prophoto(c):
    return 16 * c if abs(c) < 1 / 512 else signed_pow(c, 1 / 1.8)


def linear_ext(c):
    return math.copysign(linear(abs(c)), c)


def lab_to_xyz50(lab):
    eps, kappa = 216 / 24389, 24389 / 27
    f1 = (lab[0] + 16) / 116
    f0, f2 = lab[1] / 500 + f1, f1 - lab[2] / 200
    x = f0 ** 3 if f0 ** 3 > eps else (116 * f0 - 16) / kappa
    y = f1 ** 3 if lab[0] > kappa * eps else lab[0] / kappa
    z = f2 ** 3 if f2 ** 3 > eps else (116 * f2 - 16) / kappa
    return [x * D50_F[0], y, z * D50_F[2]]


def unpolar(lch):
    h = math.radians(lch[2])
    return [lch[0], lch[1] * math.cos(h), lch[1] * math.sin(h)]


# OKLab's inverse matrices, as the definition gives the forward ones.
OKLAB_TO_LMS = inverse([[F(x) for x in row] for row in LMS_TO_OKLAB])
LMS_TO_XYZ = inverse([[F(x) for x in row] for row in XYZ_TO_LMS])


def hsl_to_srgb(h, s, l):
    s, l = s / 100, l / 100

    def f(n):
        k = (n + h / 30) % 12
        return l - s * min(l, 1 - l) * max(-1, min(k - 3, 9 - k, 1))
    return [f(0), f(8), f(4)]


def to_xyz(space, v):
    f = to_float
    if space == "srgb":
        return mul(SRGB_TO_XYZ_F, [linear_ext(c) for c in v])
    if space == "srgb-linear":
        return mul(SRGB_TO_XYZ_F, v)
    if space == "hsl":
        return to_xyz("srgb", hsl_to_srgb(*v))
    if space == "display-p3":
        return mul(f(P3_TO_XYZ), [linear_ext(c) for c in v])
    if space == "display-p3-linear":
        return mul(f(P3_TO_XYZ), v)
    if space == "a98-rgb":
        return mul(f(A98_TO_XYZ), [signed_pow(c, 563 / 256) for c in v])
    if space == "rec2020":  # the reference display's gamma 2.4, as CSS Color 4 now says
        return mul(f(REC2020_TO_XYZ), [signed_pow(c, 2.4) for c in v])
    if space == "prophoto-rgb":
        return mul(f(D50_TO_D65), mul(f(PROPHOTO_TO_XYZ50), [lin_prophoto(c) for c in v]))
    if space == "xyz-d50":
        return mul(f(D50_TO_D65), v)
    if space in ("xyz", "xyz-d65"):
        return v
    if space == "lab":
        return mul(f(D50_TO_D65), lab_to_xyz50(v))
    if space == "lch":
        return to_xyz("lab", unpolar(v))
    if space == "oklab":
        return mul(f(LMS_TO_XYZ), [c ** 3 for c in mul(f(OKLAB_TO_LMS), v)])
    if space == "oklch":
        return to_xyz("oklab", unpolar(v))
    raise ValueError(space)


def from_xyz(space, xyz):
    if space == "srgb":
        return [gamma(c) for c in mul(to_float(XYZ_TO_SRGB), xyz)]
    if space == "hsl":
        r, g, b = from_xyz("srgb", xyz)
        mx, mn = max(r, g, b), min(r, g, b)
        light = (mx + mn) / 2
        sat = 0.0 if mx == mn or light in (0, 1) else (mx - light) / min(light, 1 - light)
        return [hue_of(r, g, b), sat * 100, light * 100]
    if space == "lab":
        return lab_d50(xyz)
    if space == "lch":
        return polar(lab_d50(xyz))
    if space == "oklab":
        return mul(LMS_TO_OKLAB, [cbrt(c) for c in mul(XYZ_TO_LMS, xyz)])
    if space == "oklch":
        return polar(from_xyz("oklab", xyz))
    raise ValueError(space)


def srgb_of(hexcode):
    return [int(hexcode[i:i + 2], 16) / 255 for i in (0, 2, 4)]


def in_space(space, hexcode):
    return from_xyz(space, to_xyz("srgb", srgb_of(hexcode)))


def deltaeok(a, b):
    return math.dist(unpolar(a), unpolar(b))


def gamut_map(xyz):
    """CSS Color 4's binary search on OKLCH chroma against the clipped colour."""
    origin = from_xyz("oklch", xyz)
    if origin[0] >= 1:
        return [1.0, 1.0, 1.0]
    if origin[0] <= 0:
        return [0.0, 0.0, 0.0]

    def srgb(lch):
        return from_xyz("srgb", to_xyz("oklch", lch))

    def clip(c):
        return [min(1.0, max(0.0, x)) for x in c]

    def inside(c):
        return all(0 <= x <= 1 for x in c)
    if inside(srgb(origin)):
        return srgb(origin)
    jnd, eps = 0.02, 0.0001
    current = list(origin)
    clipped = clip(srgb(current))
    if deltaeok(from_xyz("oklch", to_xyz("srgb", clipped)), current) < jnd:
        return clipped
    low, high, low_in = 0.0, origin[1], True
    while high - low > eps:
        current[1] = (low + high) / 2
        candidate = srgb(current)
        if low_in and inside(candidate):
            low = current[1]
            continue
        clipped = clip(candidate)
        e = deltaeok(from_xyz("oklch", to_xyz("srgb", clipped)), current)
        if e < jnd:
            if jnd - e < eps:
                break
            low_in = False
            low = current[1]
        else:
            high = current[1]
    return clipped


def rgb8(space, v):
    """The 8-bit colour of a colour in a space, and whether it had to be mapped.

    CSS Color 4 takes the ends of OKLab lightness to white and black before
    looking at the gamut; oklab() and oklch() give their lightness as written.
    """
    xyz = to_xyz(space, v)
    srgb = from_xyz("srgb", xyz)
    mapped = not all(-0.5 <= c * 255 < 255.5 for c in srgb)
    lightness = v[0] if space in ("oklab", "oklch") else from_xyz("oklab", xyz)[0]
    if lightness >= 1:
        srgb = [1.0, 1.0, 1.0]
    elif lightness <= 0:
        srgb = [0.0, 0.0, 0.0]
    elif mapped:
        srgb = gamut_map(xyz)
    return "%02X%02X%02X" % tuple(min(255, max(0, math.floor(c * 255 + 0.5))) for c in srgb), mapped


def mix(space, a, b, t, hue="shorter"):
    """color-mix() of two opaque colours without missing components."""
    a, b = list(a), list(b)
    if space in ("lch", "oklch", "hsl"):
        i = 0 if space == "hsl" else 2
        x, y = a[i] % 360, b[i] % 360
        if hue == "shorter":
            x, y = (x + 360, y) if y - x > 180 else (x, y + 360) if y - x < -180 else (x, y)
        elif hue == "longer":
            x, y = (x + 360, y) if 0 < y - x < 180 else (x, y + 360) if -180 < y - x <= 0 else (x, y)
        elif hue == "increasing":
            y = y + 360 if y < x else y
        elif hue == "decreasing":
            x = x + 360 if x < y else x
        a[i], b[i] = x, y
    return [p + (q - p) * t for p, q in zip(a, b)]


def calc_l_plus(hexcode, amount):
    lch = in_space("oklch", hexcode)
    return [lch[0] + amount, lch[1], lch[2]]


# (text, how a bare number reads, colour: a hex code or (space, values),
#  flags: "alpha", "mapped", "hex", "decimal", "rgb-order", "current", "+N" more colours)
PASTED = [
    # Hex codes with and without "#".
    ("#0c2238", "hex", "0C2238", ""),
    ("0c2238", "hex", "0C2238", "hex"),
    ("0C2238", "value", "0C2238", "hex"),
    ("336699", "hex", "336699", "hex"),
    ("112233", "hex", "112233", "hex"),
    ("abc", "hex", "AABBCC", "hex"),
    ("0c2238ff", "hex", "0C2238", "hex"),
    ("0c223880", "hex", "0C2238", "hex alpha"),
    ("3678732", "hex", "0C2238", "decimal"),  # seven digits are no hex code
    # A decimal default reads digits alone as that decimal.
    ("795192", "value", "38220C", "decimal"),
    ("795192", "rgb", "0C2238", "rgb-order"),
    ("795192", "hex", "795192", "hex"),
    # Declarations and assignments give their value.
    ("color: #0c2238;", "hex", "0C2238", ""),
    ("--brand: #0c2238;", "hex", "0C2238", ""),
    ("background-color: rgb(12 34 56) !important;", "hex", "0C2238", ""),
    ("$brand: #0c2238;", "hex", "0C2238", ""),
    ("@brand: #0c2238;", "hex", "0C2238", ""),
    ('"brand": "#0c2238"', "hex", "0C2238", ""),
    ('"brand": "#0c2238",', "hex", "0C2238", ""),
    ("brand = '0c2238'", "hex", "0C2238", "hex"),
    ("  COLOR : RGB(12, 34, 56) ;  ", "hex", "0C2238", ""),
    ("border: 1px solid #0c2238;", "hex", "0C2238", ""),
    ("color: currentcolor;", "hex", None, "current"),
    ("currentColor", "hex", None, "current"),
    # Several colours: the first, and how many more.
    ("#0c2238 #ffffff", "hex", "0C2238", "+1"),
    ("#0c2238, white, rgb(1 2 3)", "hex", "0C2238", "+2"),
    ("--a: #0c2238;\n--b: #ffffff;\n--c: red;", "hex", "0C2238", "+2"),
    ('{"brand": "#0c2238", "accent": "#ff0000"}', "hex", "0C2238", "+1"),
    (".btn { color: #0c2238; background: #fff; }", "hex", "0C2238", "+1"),
    ("background: linear-gradient(90deg, #0c2238, red 50%);", "hex", "0C2238", "+1"),
    ("12, 34, 56\n#ffffff", "hex", "0C2238", "+1"),
    # The predefined spaces.
    ("color(a98-rgb 0.2 0.3 0.4)", "hex", ("a98-rgb", [0.2, 0.3, 0.4]), ""),
    ("color(prophoto-rgb 0.2 0.3 0.4)", "hex", ("prophoto-rgb", [0.2, 0.3, 0.4]), ""),
    ("color(prophoto-rgb 0.01 0.02 0.03)", "hex", ("prophoto-rgb", [0.01, 0.02, 0.03]), ""),
    ("color(rec2020 0.2 0.3 0.4)", "hex", ("rec2020", [0.2, 0.3, 0.4]), ""),
    ("color(rec2020 0.5 0.45 0.4)", "hex", ("rec2020", [0.5, 0.45, 0.4]), ""),
    ("color(display-p3-linear 0.2 0.3 0.4)", "hex", ("display-p3-linear", [0.2, 0.3, 0.4]), ""),
    ("color(a98-rgb 50% 40% 30% / 0.5)", "hex", ("a98-rgb", [0.5, 0.4, 0.3]), "alpha"),
    ("color(xyz-d50 0.2 0.3 0.4)", "hex", ("xyz-d50", [0.2, 0.3, 0.4]), ""),
    # Relative colours.
    ("rgb(from #0c2238 r g b)", "hex", "0C2238", ""),
    ("rgb(from #0c2238 b g r)", "hex", "38220C", ""),
    ("rgb(from #0c2238 calc(r * 2) g b / 0.5)", "hex", "182238", "alpha"),
    ("hsl(from #0c2238 calc(h + 180) s l)", "hex",
     ("hsl", [(in_space("hsl", "0C2238")[0] + 180) % 360] + in_space("hsl", "0C2238")[1:]), ""),
    ("oklch(from #0c2238 calc(l + 0.1) c h)", "hex", ("oklch", calc_l_plus("0C2238", 0.1)), ""),
    ("lab(from #0c2238 l 0 0)", "hex", ("lab", [in_space("lab", "0C2238")[0], 0, 0]), ""),
    ("lch(from rebeccapurple l c calc(h - 30deg))", "hex",
     ("lch", in_space("lch", "663399")[:2] + [in_space("lch", "663399")[2] - 30]), ""),
    ("color(from #0c2238 srgb r g calc(b + 0.2))", "hex",
     ("srgb", srgb_of("0C2238")[:2] + [srgb_of("0C2238")[2] + 0.2]), ""),
    ("color(from red xyz-d65 x y z)", "hex", "FF0000", ""),
    ("rgb(from oklch(from #0c2238 l c h) r g b)", "hex", "0C2238", ""),
    ("rgb(from currentcolor r g b)", "hex", None, "current"),
    # color-mix().
    ("color-mix(in srgb, #0c2238 30%, white)", "hex",
     ("srgb", mix("srgb", srgb_of("0C2238"), [1, 1, 1], 0.7)), ""),
    ("color-mix(in oklch, #0c2238 40%, white)", "hex",
     ("oklch", mix("oklch", in_space("oklch", "0C2238"), [1, 0, in_space("oklch", "0C2238")[2]], 0.6)),
     ""),
    ("color-mix(in lab, red 25%, blue)", "hex",
     ("lab", mix("lab", in_space("lab", "FF0000"), in_space("lab", "0000FF"), 0.75)), ""),
    ("color-mix(in hsl longer hue, red, lime)", "hex",
     ("hsl", mix("hsl", [0, 100, 50], [120, 100, 50], 0.5, "longer")), ""),
    ("color-mix(in oklch increasing hue, red, blue)", "hex",
     ("oklch", mix("oklch", in_space("oklch", "FF0000"), in_space("oklch", "0000FF"), 0.5,
                   "increasing")), "mapped"),
    ("color-mix(in oklch decreasing hue, red, blue)", "hex",
     ("oklch", mix("oklch", in_space("oklch", "FF0000"), in_space("oklch", "0000FF"), 0.5,
                   "decreasing")), ""),
    ("color-mix(in srgb, red 30%, blue 30%)", "hex",
     ("srgb", mix("srgb", [1, 0, 0], [0, 0, 1], 0.5)), "alpha"),
    ("color-mix(in srgb, red, transparent)", "hex", "FF0000", "alpha"),
    ("color-mix(in srgb, red, currentcolor)", "hex", None, "current"),
    # calc() in any function.
    ("rgb(calc(10 + 2) calc(68 / 2) calc((50 + 6) * 1))", "hex", "0C2238", ""),
    ("rgb(calc(100% - 50%) 0 0)", "hex", "800000", ""),
    ("hsl(calc(0.5turn + 30deg) 100% 50%)", "hex", ("hsl", [210, 100, 50]), ""),
    ("oklch(calc(50% + 0.1) min(0.1, 0.2) max(30, 60))", "hex", ("oklch", [0.6, 0.1, 60]), ""),
    ("lab(clamp(0, 150, 100) 0 0)", "hex", "FFFFFF", ""),
    # The ends of OKLab lightness are white and black, whatever the chroma.
    ("oklab(none none -0.054)", "hex", ("oklab", [0, 0, -0.054]), ""),
    ("oklab(0 0.1 0.1)", "hex", ("oklab", [0, 0.1, 0.1]), ""),
    ("oklch(1 0.4 140)", "hex", ("oklch", [1, 0.4, 140]), ""),
    ("oklch(100% 0.02 250)", "hex", ("oklch", [1, 0.02, 250]), ""),
    ("oklch(120% 0.1 30 / 0.5)", "hex", ("oklch", [1.2, 0.1, 30]), "alpha"),
    ("oklch(-5% 0.2 30)", "hex", ("oklch", [-0.05, 0.2, 30]), ""),
    ("oklch(from #0c2238 1 c h)", "hex", ("oklch", [1] + in_space("oklch", "0C2238")[1:]), ""),
    ("color-mix(in oklab, oklab(0 0.1 0.1), oklab(0 -0.1 0.1))", "hex", ("oklab", [0, 0, 0.1]), ""),
    ("--ink: oklab(0 0 -0.054);", "hex", ("oklab", [0, 0, -0.054]), ""),
    # Numbers of any length read as their exact value would.
    ("rgb(0." + "0" * 323 + "1 0 0)", "hex", "000000", ""),
    ("rgb(1" + "0" * 400 + "e-1 0 0)", "hex", "FF0000", ""),
    ("rgb(0.5" + "0" * 400 + "1e2 0 0)", "hex", "320000", ""),
    ("rgb(1e-999999999999999999999 0 0)", "hex", "000000", ""),
    ("rgb(0.0000000000000000000000000000000000000001e40 0 0)", "hex", "010000", ""),
]


def pasted():
    print("// Made by css_reference.py --pasted; do not edit.")
    print("// text, how digits alone read, colour (0xRRGGBB), flags.")
    for text, bare, colour, flags in PASTED:
        if isinstance(colour, tuple):
            colour, mapped = rgb8(*colour)
            if mapped and "mapped" not in flags:
                flags = (flags + " mapped").strip()
        value = "0x" + colour if colour else "0x000000"
        text = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
        print('{"%s", "%s", %s, "%s"},' % (text, bare, value, flags))


def main():
    if sys.argv[1:] == ["--pasted"]:
        pasted()
        return
    print("// Made by css_reference.py; do not edit. colour (0xRRGGBB), notation, components.")
    for rgb8_ in colours():
        for key, values in spaces(rgb8_).items():
            hexcode = "0x%02X%02X%02X" % rgb8_
            print("{%s, \"%s\", {%s}}," % (hexcode, key, ", ".join(repr(float(v)) for v in values)))


if __name__ == "__main__":
    main()
