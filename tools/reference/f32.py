"""Exact IEEE single-precision arithmetic helpers.

Every operation is computed in double and rounded to float32 at once; for
float32 operands this is the correctly rounded single result.
"""
import decimal
import math
import struct
from fractions import Fraction

_S = struct.Struct('f')
_pk = _S.pack
_up = _S.unpack

INF = float('inf')
NAN = float('nan')


def R(x):
    """Round a Python float (double) to the nearest float32."""
    return _up(_pk(x))[0]


def D(a, b):
    """IEEE float32 division a/b (a, b already float32)."""
    try:
        return _up(_pk(a / b))[0]
    except ZeroDivisionError:
        if a != a or a == 0.0:
            return NAN
        s = math.copysign(1.0, a) * math.copysign(1.0, b)
        return INF if s > 0 else -INF


def SQRT(x):
    if x != x:
        return NAN
    if x < 0:
        return NAN
    if x == INF:
        return INF
    return _up(_pk(math.sqrt(x)))[0]


# ---- correctly rounded elementary functions ----
#
# Each is Python's double function (within an ulp of double precision)
# rounded to float32.  Where that double lies so near the midway point
# between two floats that its last bits could decide the rounding, the value
# is computed again with 60 decimal digits (decimal module) and rounded
# exactly.  The result is the correctly rounded float32 of the exact value.

_CTX = decimal.Context(prec=60)


def _near_midpoint(v):
    f = R(v)
    if f == 0 or f in (INF, -INF):
        return False
    d = min(abs(v - (f + _next32(f, False)) / 2), abs(v - (f + _next32(f, True)) / 2))
    return d <= abs(v) * 2.0 ** -46


def _round(v, precise):
    """float32 of the value whose double approximation is v; precise() gives
    it as a Decimal of 60 digits when v cannot tell."""
    if v != v:
        return NAN
    if abs(v) >= 2.0 ** 128:
        return math.copysign(INF, v)
    if not _near_midpoint(v):
        return R(v)
    return round_fraction32(Fraction(precise()))


def _pi():
    with decimal.localcontext(_CTX) as c:
        c.prec = 70
        # Machin: pi = 16 atan(1/5) - 4 atan(1/239)
        def at(inv):
            x = decimal.Decimal(1) / inv
            x2, term, s, k = x * x, x, x, 1
            while True:
                term *= -x2
                k += 2
                t = term / k
                if abs(t) < decimal.Decimal(10) ** -75:
                    return s
                s += t
        return 16 * at(5) - 4 * at(239)


_PI = None


def _sin_cos_dec(x, want_sin):
    global _PI
    if _PI is None:
        _PI = _pi()
    with decimal.localcontext(_CTX) as c:
        c.prec = 70
        r = decimal.Decimal(x)
        r -= 2 * _PI * (r / (2 * _PI)).to_integral_value()
        term = r if want_sin else decimal.Decimal(1)
        s, k = term, 1 if want_sin else 0
        while abs(term) > decimal.Decimal(10) ** -80:
            term = -term * r * r / ((k + 1) * (k + 2))
            k += 2
            s += term
        return s


def _atan_dec(x):
    global _PI
    if _PI is None:
        _PI = _pi()
    with decimal.localcontext(_CTX) as c:
        c.prec = 70
        v = decimal.Decimal(x)
        neg = v < 0
        v = abs(v)
        flip = v > 1
        if flip:
            v = 1 / v
        halvings = 0
        while v > decimal.Decimal('0.01'):  # atan v = 2 atan(v / (1 + sqrt(1 + v^2)))
            v = v / (1 + (1 + v * v).sqrt())
            halvings += 1
        term, s, k = v, v, 1
        while abs(term) > decimal.Decimal(10) ** -80:
            term *= -v * v
            k += 2
            s += term / k
        s *= 2 ** halvings
        if flip:
            s = _PI / 2 - s
        return -s if neg else s


def SINF(x):
    if x != x or x in (INF, -INF):
        return NAN
    if x == 0:
        return x
    return _round(math.sin(x), lambda: _sin_cos_dec(x, True))


def COSF(x):
    if x != x or x in (INF, -INF):
        return NAN
    return _round(math.cos(x), lambda: _sin_cos_dec(x, False))


def ATANF(x):
    if x != x or x == 0:
        return x
    return _round(math.atan(x), lambda: _atan_dec(x))


def LOGF(x):
    if x != x or x == INF:
        return x
    if x < 0:
        return NAN
    if x == 0:
        return -INF
    return _round(math.log(x), lambda: _CTX.ln(decimal.Decimal(x)))


def _pow_positive(x, y):
    try:
        v = math.pow(x, y)
    except OverflowError:
        return INF
    return _round(v, lambda: _CTX.power(decimal.Decimal(x), decimal.Decimal(y)))


def POWF(x, y):
    """powf with the C library's rules for NaN, infinities, zeros and
    negative bases."""
    if y == 0 or x == 1:
        return 1.0
    if x != x or y != y:
        return NAN
    integer = y in (INF, -INF) or y == math.floor(y)
    odd = integer and abs(y) < 2.0 ** 53 and int(y) % 2 == 1
    if y in (INF, -INF):
        if abs(x) == 1:
            return 1.0
        return INF if (abs(x) > 1) == (y > 0) else 0.0
    if x == 0:
        negzero = math.copysign(1.0, x) < 0
        if y < 0:
            return -INF if odd and negzero else INF
        return x if odd else 0.0
    if x in (INF, -INF):
        r = INF if y > 0 else 0.0
        return -r if x < 0 and odd else r
    if x < 0:
        if not integer:
            return NAN
        r = _pow_positive(-x, y)
        return -r if odd else r
    return _pow_positive(x, y)


def C(x):
    """A float32 constant from its decimal text (rounded to single)."""
    return R(float(x))


def _next32(x, up):
    """Next float32 after x toward +inf (up) or -inf."""
    if x != x:
        return x
    if x == 0.0:
        tiny = _up(struct.pack('<I', 1))[0]
        return tiny if up else -tiny
    bits = struct.unpack('<I', struct.pack('<f', x))[0]
    if (x > 0) == up:
        bits += 1
    else:
        bits -= 1
    return struct.unpack('<f', struct.pack('<I', bits & 0xffffffff))[0]


FLT_MAX = _up(struct.pack('<I', 0x7f7fffff))[0]


def round_fraction32(fr):
    """Correctly rounded float32 of an exact rational; returns +-inf on overflow."""
    if fr == 0:
        return 0.0
    neg = fr < 0
    a = -fr if neg else fr
    # overflow threshold: FLT_MAX + half ulp = 2^128 - 2^103
    if a >= Fraction(2**128 - 2**103):
        return -INF if neg else INF
    d = float(a)
    cand = R(d)
    best = None
    for c in (cand, _next32(cand, True), _next32(cand, False)):
        if c == INF or c < 0:
            continue
        err = abs(Fraction(c) - a)
        if best is None or err < best[0]:
            best = (err, c)
        elif err == best[0]:
            # tie: even significand
            bc = struct.unpack('<I', struct.pack('<f', best[1]))[0]
            cc = struct.unpack('<I', struct.pack('<f', c))[0]
            if cc % 2 == 0 and bc % 2 == 1:
                best = (err, c)
    v = best[1]
    return -v if neg else v
