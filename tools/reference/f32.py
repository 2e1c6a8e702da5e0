"""Exact IEEE single-precision arithmetic helpers.

Every operation is computed in double and rounded to float32 at once; for
float32 operands this is the correctly rounded single result.
"""
import ctypes
import ctypes.util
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


_libm = ctypes.CDLL(ctypes.util.find_library('m') or 'libm.so.6')


def _f1(name):
    fn = getattr(_libm, name)
    fn.argtypes = [ctypes.c_float]
    fn.restype = ctypes.c_float
    return fn


def _f2(name):
    fn = getattr(_libm, name)
    fn.argtypes = [ctypes.c_float, ctypes.c_float]
    fn.restype = ctypes.c_float
    return fn


SINF = _f1('sinf')
COSF = _f1('cosf')
ATANF = _f1('atanf')
LOGF = _f1('logf')
POWF = _f2('powf')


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
