#!/usr/bin/env python3
"""Independent Python reference of colstr's investigation side.

Written from the definition of the program and its decisions (README),
independently of the C++ sources, for the differential test.
Every real is an IEEE single; every operation is rounded to single at once.

Usage: colref.py DECK REPORT   (exit 0 normal, 1 run-time failure,
                                3 deck outside the reference's scope)
"""
import math
import re
import sys
from fractions import Fraction

from f32 import R, D, SQRT, SINF, COSF, ATANF, LOGF, POWF, INF, NAN, \
    round_fraction32

DATE = '02-JUL-08'
TIME = '12:00:00'

# float32 constants
K0_1 = R(0.1)
K0_85 = R(0.85)
K0_5 = 0.5
K0_05 = R(0.05)
K0_005 = R(0.005)
K0_25 = 0.25
K1E30 = R(1e-30)
K57 = R(57.619)
KPI = R(3.141593)
KPI2 = R(3.1415925)
KHPI = R(1.5707963)
KR2 = R(0.7071068)
K2PI = R(6.2831855)
K1_5 = 1.5
K0_003 = R(0.003)
K0_75 = R(0.75)
K0_70 = R(0.70)
K0_90 = R(0.90)
K0_01 = R(0.01)
K0_08 = R(0.08)
K4E5 = R(4e-5)
K0_99 = R(0.99)
K0_083333 = R(0.083333)
KF_ROUND = R(0.004166667)
KF_TIED = R(0.0083333)

BARDIA = [0.0, 0.0, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0, 1.128, 1.27,
          1.41, 1.693, 2.257]
BARAREA = [0.0, 0.0, 0.05, 0.11, 0.2, 0.31, 0.44, 0.6, 0.79, 1.0, 1.27,
           1.56, 2.25, 4.0]
BARDIA = [R(x) for x in BARDIA]
BARAREA = [R(x) for x in BARAREA]


class Failure(Exception):
    pass


class InputError(Exception):
    pass


class OutOfScope(Exception):
    pass


# ---------------------------------------------------------------- fields

_INT_RE = re.compile(r'[+-]?\d+\Z')
_REAL_RE = re.compile(
    r'([+-]?)(\d*)(?:(\.)(\d*))?(?:[EeDd]([+-]?\d+)|([+-]\d+))?\Z')


def read_I(s):
    t = s.replace(' ', '')
    if t == '':
        return 0
    if not _INT_RE.match(t):
        raise Failure('input conversion error')
    v = int(t)
    if v < -2**31 or v > 2**31 - 1:
        raise Failure('input conversion error')
    return v


def read_F(s, d):
    t = s.replace(' ', '')
    if t == '':
        return 0.0
    m = _REAL_RE.match(t)
    if not m:
        raise Failure('input conversion error')
    sign, ip, pt, fp, e1, e2 = m.groups()
    fp = fp or ''
    if ip == '' and fp == '':
        raise Failure('input conversion error')
    if pt:
        val = Fraction(int((ip + fp) or '0'), 10 ** len(fp))
    else:
        val = Fraction(int(ip), 10 ** d)
    ex = e1 if e1 is not None else e2
    if ex is not None:
        ev = int(ex)
        if val != 0:
            if ev > 400:
                raise Failure('input conversion error')
            if ev < -400:
                val = Fraction(0)
            else:
                val = val * Fraction(10) ** ev
    v = round_fraction32(val)
    if v == INF:
        raise Failure('input conversion error')
    if sign == '-':
        v = -v
    return v


# ---------------------------------------------------------------- writing

def fmtI(n, w):
    s = str(n)
    if len(s) > w:
        return '*' * w
    return s.rjust(w)


def fmtF(x, w, d):
    if x != x:
        s = 'NaN'
        return s.rjust(w) if len(s) <= w else '*' * w
    if x == INF or x == -INF:
        s = 'Inf' if x > 0 else '-Inf'
        return s.rjust(w) if len(s) <= w else '*' * w
    if x == 0.0:
        x = 0.0
    s = '%.*f' % (d, x)
    neg = s.startswith('-')
    body = s[1:] if neg else s
    if d == 0:
        ip, fp = body, ''
    else:
        ip, fp = body.split('.')
    if ip == '0':
        ip = ''
    sg = '-' if neg else ''
    core = sg + ip + '.' + fp
    if len(core) > w:
        return '*' * w
    if ip == '' and len(core) < w:
        core = sg + '0.' + fp
    return core.rjust(w)


class Report:
    def __init__(self):
        self.buf = bytearray()
        self.owed = False

    def line(self, s):
        if s == '':
            cc, t = ' ', ''
        else:
            cc, t = s[0], s[1:]
        b = t.encode('latin-1')
        if cc == '1':
            self.buf += b'\x0c' + b + b'\r'
        elif cc == '0':
            if self.owed:
                self.buf += b'\n'
            self.buf += b'\n' + b + b'\r'
        elif cc == '+':
            self.buf += b + b'\r'
        else:
            if self.owed:
                self.buf += b'\n'
            self.buf += b + b'\r'
        self.owed = True

    def close(self):
        if self.owed:
            self.buf += b'\n'
            self.owed = False


def layout(items, vals):
    """Tiny writer for one line: items are ('t', text), ('x', n), ('I', w),
    ('F', w, d); stops at the first field without a value; trailing skips
    are not written."""
    out = []
    pend = 0
    vi = 0
    for it in items:
        k = it[0]
        if k == 'x':
            pend += it[1]
            continue
        if k in 'IF':
            if vi >= len(vals):
                break
            v = vals[vi]
            vi += 1
            s = fmtI(v, it[1]) if k == 'I' else fmtF(v, it[1], it[2])
        else:
            s = it[1]
        if pend:
            out.append(' ' * pend)
            pend = 0
        out.append(s)
    return ''.join(out)


# ---------------------------------------------------------------- deck

class Deck:
    def __init__(self, data):
        # a UTF-8 byte-order mark before the first card is skipped
        if data.startswith(b'\xef\xbb\xbf'):
            data = data[3:]
        text = data.decode('latin-1')
        lines = text.split('\n')
        if lines and lines[-1] == '':
            lines.pop()
        self.lines = [l[:-1] if l.endswith('\r') else l for l in lines]
        self.pos = 0

    def next(self):
        if self.pos >= len(self.lines):
            return None
        l = self.lines[self.pos]
        self.pos += 1
        return (l + ' ' * 80)[:80]

    def need(self):
        c = self.next()
        if c is None:
            raise Failure('end-of-file during read')
        return c


# ---------------------------------------------------------------- state

class Prob:
    pass


def table_rec(i, ap, amx, amy):
    """Store a load case as record i of the process-wide load-case table
    (slots 4 to 8 and the note cleared) and return the record."""
    rec = S.table[i]
    rec[:] = [ap, amx, amy, 0.0, 0.0, 0.0, 0.0, 0.0]
    S.tmarks[i] = ''
    return rec


class CP:
    def __init__(self):
        self.CPZ = self.PZ = self.MPZ = 0.0
        self.CB = self.PB = self.MB = 0.0
        self.CMZ = self.PMZ = self.MZ = 0.0
        self.PBR = self.MBR = 0.0
        self.notconv = False


class State:
    pass


S = State()      # everything process-wide
S.CP = [None, CP(), CP(), CP()]
S.cpmode = False
S.HI = (0.0, 0.0, 0.0)
S.LO = (0.0, 0.0, 0.0)
S.OLD = (0.0, 0.0, 0.0)
S.SF = (0.0, 0.0, 0.0, 0.0)
S.case_notconv = False
S.case_straight = False
S.loads = []
S.NB12 = 0
S.NB34 = 0
S.BEST = None


# ---------------------------------------------------------------- section

def setup_section(p):
    """Copy problem values into fast module globals."""
    g = globals()
    for k in ('FCC', 'EPS0', 'ECU', 'EPS0R', 'ES', 'FY', 'B', 'T', 'HB', 'HT',
              'DIAG', 'RR', 'AG', 'PHIC', 'KTYPE'):
        g['g_' + k] = getattr(p, k)
    g['g_PHIB'] = p.PHIB
    g['g_NEGFY'] = -p.FY
    g['g_PT'] = D(D(R(R(K0_1 * p.FCC) * p.AG), p.PHIC), K0_85)


def bars_global(AB, X, Y, Z):
    g = globals()
    g['g_AB'] = AB
    g['g_X'] = X
    g['g_Y'] = Y
    g['g_Z'] = Z


def uncpm(C, h, b):
    r = g_EPS0R
    FCC = g_FCC
    if R(C - h) <= 0:
        fbc = R(R(FCC * b) * C)
        Fc = R(fbc * R(1.0 - D(r, 3.0)))
        t1 = D(R(h - C), 2.0)
        t2 = R(D(h, 2.0) - R(R(1.0 - D(r, 4.0)) * C))
        t2 = D(R(t2 * r), 3.0)
        Mc = R(fbc * R(t1 - t2))
        return Fc, Mc
    xb = R(D(D(R(C - h), C), r) - 1.0)
    if xb >= 0:
        return R(R(FCC * b) * h), 0.0
    d = R(R(1.0 - r) * C)
    dl = R(D(R(h - d), 3.0) * R(xb * xb))
    Fc = R(R(FCC * b) * R(h - dl))
    Mc = D(R(R(R(FCC * b) * dl) * R(h + d)), 4.0)
    return Fc, Mc


def atyx(y, x):
    if y == 0:
        return 0.0
    if y > 0:
        if R(x - y) >= 0:
            return ATANF(D(y, x))
        return R(KHPI - ATANF(D(x, y)))
    if R(x + y) >= 0:
        return ATANF(D(y, x))
    return R(-KHPI - ATANF(D(x, y)))


def crcpm(C):
    k = D(R(2.0 * C), g_T)
    un = R(1.0 - k)
    k0 = R(k * g_EPS0R)
    u0 = R(un + k0)
    if R(u0 + 1.0) <= 0:
        F = KPI2
        M = 0.0
    else:
        w0 = SQRT(R(1.0 - R(u0 * u0)))
        a0 = atyx(u0, w0)
        if R(un + 1.0) > 0:
            wn = SQRT(R(1.0 - R(un * un)))
            an = atyx(un, wn)
        else:
            un = -1.0
            wn = 0.0
            an = -KHPI
        L = D(R(4.0 * u0), 3.0)
        N = R(u0 * u0)
        c1 = R(N + K0_25)
        c2 = D(R(R(5.0 * N) - 1.0), 15.0)
        c3 = D(u0, 4.0)
        c4 = D(R(R(5.0 * N) + 2.0), 15.0)
        u02 = D(u0, 2.0)

        def G(u, w, a):
            t = R(u * R(D(u, 2.0) - L))
            t = R(R(t + N) - K0_25)
            t = R(R(u * t) + L)
            return R(R(w * t) + R(a * c1))

        def H(u, w, a):
            t = R(D(u, 5.0) - u02)
            t = R(R(u * t) + c2)
            t = R(R(u * t) + c3)
            t = R(R(u * t) - c4)
            return R(R(R(2.0 * w) * t) - D(R(a * u0), 2.0))

        kk = R(k0 * k0)
        F = R(R(R(KHPI - an) - R(wn * un)) -
              D(R(G(u0, w0, a0) - G(un, wn, an)), kk))
        M = R(D(R(R(wn * wn) * wn), K1_5) -
              D(R(H(u0, w0, a0) - H(un, wn, an)), kk))
    r2f = R(R(g_RR * g_RR) * g_FCC)
    Fc = R(r2f * F)
    Mc = R(R(r2f * M) * g_RR)
    return Fc, Mc


def bicpm(C):
    Rr = g_RR
    yn = R(Rr - C)
    k0 = R(C * g_EPS0R)
    y0 = R(yn + k0)
    SC = D(R(g_DIAG * g_FCC), Rr)
    R2 = R(2.0 * Rr)
    if C <= Rr:
        cc2 = D(R(C * C), 2.0)
        A = cc2
        Q = R(cc2 * R(Rr - D(C, K1_5)))
        l = yn
    elif C < R2:
        ry = R(Rr + yn)
        ry2 = D(R(ry * ry), 2.0)
        A = R(R(Rr * Rr) - ry2)
        Q = D(R(-ry2 * R(Rr - R(2.0 * C))), 3.0)
        l = yn
    else:
        A = R(Rr * Rr)
        Q = 0.0
        if R(y0 + Rr) <= 0:
            return R(SC * A), 0.0, 0.0
        l = -Rr

    def P1(Dd):
        return R(Dd * R(R(R(y0 - Dd) * y0) + D(R(Dd * Dd), 3.0)))

    def P2(Dd):
        return R(R(Dd * Dd) * R(R(R(D(y0, 2.0) - D(Dd, K1_5)) * y0) +
                                 D(R(Dd * Dd), 4.0)))

    def P3(Dd):
        return R(R(R(Dd * Dd) * Dd) * R(R(R(D(y0, 3.0) - D(Dd, 2.0)) * y0) +
                                         D(R(Dd * Dd), 5.0)))

    def Phi(Dd):
        if Dd >= 0:
            return R(R(Rr * P1(Dd)) - P2(Dd))
        return R(R(Rr * P1(Dd)) + P2(Dd))

    def Psi(Dd):
        if Dd >= 0:
            return R(R(Rr * P2(Dd)) - P3(Dd))
        return R(R(Rr * P2(Dd)) + P3(Dd))

    kk = R(k0 * k0)
    dA = D(R(Phi(y0) - Phi(l)), kk)
    dQ = D(R(Psi(y0) - Psi(l)), kk)
    Fc = R(SC * R(A - dA))
    Mz = R(SC * R(Q - dQ))
    MXc = D(R(Mz * g_DIAG), R(2.0 * g_B))
    MYc = D(R(Mz * g_DIAG), R(2.0 * g_T))
    return Fc, MXc, MYc


def unspm(C, h, s):
    sn = R(h - C)
    kap = D(g_ECU, C)
    ES = g_ES
    FY = g_FY
    NFY = g_NEGFY
    EPS0 = g_EPS0
    FCC = g_FCC
    AB = g_AB
    Fs = 0.0
    Ms = 0.0
    for i in range(len(AB)):
        si = s[i]
        eps = R(kap * R(si - sn))
        sig = R(ES * eps)
        if sig > 0:
            if sig > FY:
                sig = FY
            if eps >= EPS0:
                sig = R(sig - FCC)
            else:
                x = D(eps, EPS0)
                sig = R(sig - R(R(FCC * R(2.0 - x)) * x))
        elif sig < 0:
            if sig < NFY:
                sig = NFY
        f = R(AB[i] * sig)
        Fs = R(Fs + f)
        Ms = R(Ms + R(f * si))
    return Fs, Ms


def bispm(C):
    sn = R(g_RR - C)
    kap = D(g_ECU, C)
    ES = g_ES
    FY = g_FY
    NFY = g_NEGFY
    EPS0 = g_EPS0
    FCC = g_FCC
    AB = g_AB
    X = g_X
    Y = g_Y
    Z = g_Z
    Fs = 0.0
    Msx = 0.0
    Msy = 0.0
    for i in range(len(AB)):
        eps = R(kap * R(Z[i] - sn))
        sig = R(ES * eps)
        if sig > 0:
            if sig > FY:
                sig = FY
            if eps >= EPS0:
                sig = R(sig - FCC)
            else:
                x = D(eps, EPS0)
                sig = R(sig - R(R(FCC * R(2.0 - x)) * x))
        elif sig < 0:
            if sig < NFY:
                sig = NFY
        f = R(AB[i] * sig)
        Fs = R(Fs + f)
        Msx = R(Msx + R(f * Y[i]))
        Msy = R(Msy + R(f * X[i]))
    return Fs, Msx, Msy


def phi(P, MX, MY, Fs, Msx, Msy):
    Pn = R(P + Fs)
    PT = g_PT
    PHIB = S.PHIB
    PHIC = g_PHIC
    if Pn > PT:
        ph = PHIC
    elif Pn > 0:
        ph = R(PHIB - D(R(R(PHIB - PHIC) * Pn), PT))
    else:
        ph = PHIB
    P = R(Pn * ph)
    MX = D(R(R(MX + Msx) * ph), 12.0)
    MY = D(R(R(MY + Msy) * ph), 12.0)
    MR = SQRT(R(R(MX * MX) + R(MY * MY)))
    if MX < 0 or MY < 0:
        MR = -MR
    S.SF = (P, MX, MY, MR)
    return S.SF


def recx(C):
    if g_KTYPE == 1:
        P, MX = crcpm(C)
    else:
        P, MX = uncpm(C, g_T, g_B)
    Fs, Ms = unspm(C, g_HT, g_Y)
    return phi(P, MX, 0.0, Fs, Ms, 0.0)


def recy(C):
    if g_KTYPE == 1:
        P, MY = crcpm(C)
    else:
        P, MY = uncpm(C, g_B, g_T)
    Fs, Ms = unspm(C, g_HB, g_X)
    return phi(P, 0.0, MY, Fs, 0.0, Ms)


def recz(C):
    if g_KTYPE == 1:
        P, M = crcpm(C)
        MX = MY = R(M * KR2)
    else:
        P, MX, MY = bicpm(C)
    Fs, Msx, Msy = bispm(C)
    return phi(P, MX, MY, Fs, Msx, Msy)


ROUT = {1: recx, 2: recy, 3: recz}


# ---------------------------------------------------------------- searches

def FIX(x1, y1, x2, y2, y):
    if R(abs(R(y2 - y1)) - K1E30) > 0:
        return R(x1 + D(R(R(x2 - x1) * R(y - y1)), R(y2 - y1)))
    PATHS['fix_eq'] += 1
    return R(R(x1 + x2) * 0.5)


def FIY(x1, y1, x2, y2, e):
    dx = R(x2 - x1)
    dy = R(y2 - y1)
    den = R(dx - R(dy * e))
    if den == 0:
        PATHS['fiy_den0'] += 1
        return R(R(y1 + y2) * 0.5)
    return D(R(R(y1 * dx) - R(x1 * dy)), den)


def RST(a, b):
    return SQRT(R(R(a * a) + R(b * b)))


CAP = 5000
import collections
PATHS = collections.Counter()
VARIANT = {}


def findm(Pt, ax, rout):
    """Returns nothing; leaves S.SF and S.C."""
    tol = K0_05
    if S.cpmode:
        HI = S.HI
        LO = S.LO
        blo, bhi = LO[0], HI[0]
    else:
        cp = S.CP[ax]
        if R(Pt - cp.PZ) >= 0:
            S.C = cp.CPZ
            rout(cp.CPZ)
            return
        if R(Pt - cp.PMZ) <= 0:
            S.C = cp.CMZ
            rout(cp.CMZ)
            return
        tol = K0_5
        A = (cp.CPZ, cp.PZ, cp.MPZ)
        Bp = (cp.CB, cp.PB, cp.MB)
        Zp = (cp.CMZ, cp.PMZ, cp.MZ)
        BR = (cp.CB, cp.PBR, cp.MBR)
        if Pt > cp.PB:
            HI, LO = A, Bp
            if R(R(cp.PBR - Pt) - K0_5) >= 0:
                HI, LO = BR, Zp
                PATHS['findm_pbr_hi'] += 1
        else:
            HI, LO = Bp, Zp
            if R(R(Pt - cp.PBR) - K0_5) >= 0:
                HI, LO = A, BR
                PATHS['findm_pbr_lo'] += 1
        blo, bhi = cp.CMZ, cp.CPZ
    OLD = S.OLD

    def conv(P):
        return R(abs(R(P - Pt)) - tol) < 0

    C = FIX(LO[0], LO[1], HI[0], HI[1], Pt)
    P, MX, MY, MR = rout(C)
    evals = 1
    seen = set()
    try:
        if conv(P):
            return
        while True:
            if evals >= CAP:
                break
            st = (C, P, MR, HI, LO, OLD)
            if st in seen:
                break
            seen.add(st)
            if P > Pt:
                OLD = HI
                HI = (C, P, MR)
                C = FIX(OLD[0], OLD[1], HI[0], HI[1], Pt)
            elif P < Pt:
                OLD = LO
                LO = (C, P, MR)
                C = FIX(LO[0], LO[1], OLD[0], OLD[1], Pt)
            if C >= HI[0] or C <= LO[0]:
                C = FIX(LO[0], LO[1], HI[0], HI[1], Pt)
                P, MX, MY, MR = rout(C)
                evals += 1
                if conv(P):
                    return
                continue
            P, MX, MY, MR = rout(C)
            evals += 1
            if conv(P):
                return
            if P > Pt:
                HI = (C, P, MR)
            elif P < Pt:
                LO = (C, P, MR)
            C = FIX(LO[0], LO[1], HI[0], HI[1], Pt)
            P, MX, MY, MR = rout(C)
            evals += 1
            if conv(P):
                return
        # stalled: plain bisection of the depth
        S.stalls += 1
        S.total_stalls += 1
        lo, hi = blo, bhi
        tlo = thi = None
        for _ in range(200):
            mid = R(R(lo + hi) / 2.0)
            if not (lo < mid < hi):
                break
            C = mid
            P, MX, MY, MR = rout(mid)
            if conv(P):
                return
            if P < Pt:
                lo = mid
                tlo = (mid, P, MR)
            else:
                hi = mid
                thi = (mid, P, MR)
        # rule of the program: a search that misses only by the rounding
        # noise of the section forces has found its answer
        noise = R(R(K4E5 * g_FCC) * g_AG)
        lim = R(tol + noise)

        def miss(t):
            return abs(R(t[1] - Pt))
        best = None
        if tlo is not None and miss(tlo) < lim:
            best = tlo
        if thi is not None and miss(thi) < lim and \
                (best is None or miss(thi) < miss(tlo)):
            best = thi
        if best is not None and VARIANT.get('noise') != 'off':
            C = best[0]
            rout(C)
            PATHS['noise_accept_findm'] += 1
            return
        S.case_notconv = True
        S.search_notconv = True
    finally:
        S.HI, S.LO, S.OLD = HI, LO, OLD
        S.C = C


def ecc(P, M):
    if P <= 0 and M > 0:
        return INF
    return D(M, P)


def finde(Pa, Ma, ax, rout):
    if ax == 2:
        Dd = g_B
    elif ax == 3:
        Dd = g_DIAG
    else:
        Dd = g_T
    cp = S.CP[ax]
    if R(R(Pa * Dd) - Ma) <= 0:
        S.C = cp.CMZ
        rout(cp.CMZ)
        return
    e = D(Ma, Pa)
    if e <= 0:
        S.C = cp.CPZ
        rout(cp.CPZ)
        return
    if cp.PZ > 0 and cp.MPZ > 0:
        eA = D(cp.MPZ, cp.PZ)
        if R(eA - e) > 0 and R(D(R(eA - e), e) - K0_005) >= 0:
            PATHS['finde_ea'] += 1
            S.C = cp.CPZ
            rout(cp.CPZ)
            return
    A = (cp.CPZ, cp.PZ, cp.MPZ)
    Bp = (cp.CB, cp.PB, cp.MB)
    Zp = (cp.CMZ, cp.PMZ, cp.MZ)
    if cp.PB > 0 and R(e - D(cp.MB, cp.PB)) > 0:
        HI, LO = Bp, Zp
    else:
        HI, LO = A, Bp
        if not cp.PB > 0:
            PATHS['finde_pb_nonpos'] += 1
    OLD = S.OLD

    def conv(ep):
        return R(D(abs(R(ep - e)), e) - K0_005) < 0

    evals = 0
    seen = set()
    kind = 0   # 0 chord, 1 secant
    step = 5
    Ps = 0.0
    C = 0.0
    try:
        while True:
            if step == 5:
                kind = 0
                Ps = FIY(LO[2], LO[1], HI[2], HI[1], e)
                step = 6
            if step == 6:
                C = FIX(LO[0], LO[1], HI[0], HI[1], Ps)
                if C >= HI[0] or C <= LO[0]:
                    PATHS['finde_outside_bisect'] += 1
                    C = R(R(LO[0] + HI[0]) / 2.0)
            # step 7
            if evals >= CAP:
                break
            st = (C, kind, HI, LO, OLD)
            if st in seen:
                break
            seen.add(st)
            P, MX, MY, MR = rout(C)
            evals += 1
            ep = ecc(P, MR)
            if conv(ep):
                return
            trial = (C, P, MR)
            if ep > e:
                if P > LO[1]:
                    OLD = LO
                    LO = trial
                    if kind == 0:
                        Ps = FIY(OLD[2], OLD[1], LO[2], LO[1], e)
                        kind = 1
                        step = 6
                    else:
                        step = 5
                elif P < LO[1]:
                    PATHS['finde_beyond_LO'] += 1
                    OLD = trial
                    Ps = FIY(OLD[2], OLD[1], LO[2], LO[1], e)
                    kind = 1
                    step = 6
                else:
                    PATHS['finde_eqLO'] += 1
                    C = R(R(LO[0] + HI[0]) / 2.0)
                    step = 7
            elif ep < e:
                if P < HI[1]:
                    OLD = HI
                    HI = trial
                    if kind == 0:
                        Ps = FIY(HI[2], HI[1], OLD[2], OLD[1], e)
                        kind = 1
                        step = 6
                    else:
                        step = 5
                elif P > HI[1]:
                    PATHS['finde_beyond_HI'] += 1
                    OLD = trial
                    Ps = FIY(HI[2], HI[1], OLD[2], OLD[1], e)
                    kind = 1
                    step = 6
                else:
                    PATHS['finde_eqHI'] += 1
                    C = R(R(LO[0] + HI[0]) / 2.0)
                    step = 7
            else:
                PATHS['finde_nan'] += 1
                C = R(R(LO[0] + HI[0]) / 2.0)
                step = 7
        S.stalls += 1
        S.total_stalls += 1
        lo, hi = cp.CMZ, cp.CPZ
        tlo = thi = None
        for _ in range(200):
            mid = R(R(lo + hi) / 2.0)
            if not (lo < mid < hi):
                break
            C = mid
            P, MX, MY, MR = rout(mid)
            ep = ecc(P, MR)
            if conv(ep):
                return
            if R(ep - e) > 0:
                lo = mid
                tlo = (mid, P, MR)
            else:
                hi = mid
                thi = (mid, P, MR)
        noise = R(R(K4E5 * g_FCC) * g_AG)
        H = D(Dd, 2.0)
        eh = R(R(e + D(H, 12.0)) * noise)

        def miss(t):
            return abs(R(t[2] - R(e * t[1])))

        def near(t):
            return t[1] > 0 and miss(t) < R(R(R(K0_005 * e) * t[1]) + eh)
        best = None
        if tlo is not None and near(tlo):
            best = tlo
        if thi is not None and near(thi) and \
                (best is None or miss(thi) < miss(tlo)):
            best = thi
        if best is not None and VARIANT.get('noise') != 'off':
            C = best[0]
            rout(C)
            PATHS['noise_accept_finde'] += 1
            return
        S.case_notconv = True
    finally:
        S.HI, S.LO, S.OLD = HI, LO, OLD
        S.C = C


def fcpm(H, coords, ax, rout):
    cp = S.CP[ax]
    cp.notconv = False
    s = coords[0]
    for c in coords:
        if c < s:
            s = c
    d = R(H - s)
    if R(1.0 - g_EPS0R) > 0:
        C = D(R(H + H), R(1.0 - g_EPS0R))
    else:
        C = R(10.0 * H)
    if R(1.0 - g_EPSYR) > 0:
        cy = D(d, R(1.0 - g_EPSYR))
        if C < cy:
            C = cy
    else:
        C = R(2.0 * C)
    phib = S.PHIB
    S.PHIB = g_PHIC
    S.cpmode = True
    S.search_notconv = False
    P, MX, MY, MR = rout(C)
    cp.CPZ, cp.PZ, cp.MPZ = C, P, MR
    C = D(d, R(1.0 + g_EPSYR))
    P, MX, MY, MR = rout(C)
    cp.CB, cp.PB, cp.MB = C, P, MR
    if P <= 0:
        PATHS['fcpm_pb_nonpos'] += 1
        S.PHIB = phib
        P, MX, MY, MR = rout(C)
        cp.PBR, cp.MBR = P, MR
    else:
        S.HI = (C, P, MR)
        S.PHIB = phib
        P, MX, MY, MR = rout(C)
        cp.PBR, cp.MBR = P, MR
        if R(P - D(cp.PB, 100.0)) > 0:
            go9 = True
        else:
            PATHS['fcpm_override'] += 1
            S.PHIB = g_PHIC
            go9 = False
        nhalf = 0
        while True:
            if go9:
                S.HI = (C, P, MR)
            C = D(C, 2.0)
            P, MX, MY, MR = rout(C)
            if P > 0:
                nhalf += 1
                if nhalf >= 100:
                    cp.notconv = True
                    S.total_fcpm_cap += 1
                    break
                go9 = True
                continue
            break
        if P == 0:
            PATHS['fcpm_p_exact0'] += 1
        if P < 0:
            S.LO = (C, P, MR)
            findm(0.0, ax, rout)
            C = S.C
            P, MX, MY, MR = S.SF
        if S.PHIB == g_PHIC:
            S.PHIB = phib
            P, MX, MY, MR = rout(C)
        S.PHIB = phib
    cp.CMZ, cp.PMZ, cp.MZ = C, P, MR
    S.cpmode = False
    if S.search_notconv:
        cp.notconv = True
    S.C = C


def findb(Pa):
    findm(Pa, 1, recx)
    MX0 = S.SF[1]
    findm(Pa, 2, recy)
    MY0 = S.SF[2]
    findm(Pa, 3, recz)
    P, MX, MY, MR = S.SF
    a = D(MX, MX0)
    b = D(MY, MY0)
    q = R(R(a - b) * R(a - b))
    BETA = D(D(R(R(a + b) - q), R(1.0 - q)), 2.0)
    BETAEXP = -D(LOGF(2.0), LOGF(BETA))
    return MX0, MY0, BETA, BETAEXP


def fumxy(Pa, AMX, AMY, ascomputed=False):
    # S.nocontour: this call met no load contour (MX0 or MY0 not positive,
    # or BETA outside (0, 1)).  With ascomputed the relation is evaluated as
    # it stands there; otherwise the stand-ins are used and S.case_straight
    # tells whether this call used the straight line.
    S.nocontour = False
    S.case_straight = False
    if R(Pa - g_PMAX) >= 0:
        return 0.0, 0.0
    if AMY <= 0:
        findm(Pa, 1, recx)
        return S.SF[1], S.SF[2]
    if AMX <= 0:
        findm(Pa, 2, recy)
        return S.SF[1], S.SF[2]
    MX0, MY0, BETA, BE = findb(Pa)
    S.nocontour = not (MX0 > 0) or not (MY0 > 0) or not (BE > 0) or BE == INF
    if S.nocontour and ascomputed:
        PATHS['fumxy_as_computed'] += 1
    elif not (MX0 > 0) or not (MY0 > 0):
        PATHS['fumxy_m0_nonpos'] += 1
        return 0.0, 0.0
    elif not (BE > 0) or BE == INF:
        BETA = 0.5
        BE = 1.0
        S.case_straight = True
    a = D(AMX, MX0)
    b = D(AMY, MY0)
    if a > b:
        UMX = D(MX0, POWF(R(1.0 + POWF(D(b, a), BE)), D(1.0, BE)))
        UMY = D(R(UMX * AMY), AMX)
    elif a < b:
        UMY = D(MY0, POWF(R(1.0 + POWF(D(a, b), BE)), D(1.0, BE)))
        UMX = D(R(UMY * AMX), AMY)
    else:
        PATHS['fumxy_a_eq_b'] += 1
        UMX = R(BETA * MX0)
        UMY = R(BETA * MY0)
    return UMX, UMY


def fbbuc(AP, AMX, AMY):
    # first the load contours as computed; again with the stand-ins only when
    # that search met a missing contour and could not finish
    notconv = S.case_notconv
    res, ok = fbbuc_search(AP, AMX, AMY, True)
    if ok:
        return res
    PATHS['fbbuc_second_search'] += 1
    S.case_notconv = notconv
    res, ok = fbbuc_search(AP, AMX, AMY, False)
    return res


def fbbuc_search(AP, AMX, AMY, asc):
    missing = False
    ended = True
    mended = False
    UP = AP
    m = RST(AMX, AMY)
    PMAX = g_PMAX
    if m <= 0:
        UP = PMAX
        return (UP, 0.0, 0.0, D(UP, AP)), True
    UMX, UMY = fumxy(AP, AMX, AMY, asc)
    missing = missing or S.nocontour
    mu = RST(UMX, UMY)
    if not (AP <= 0):
        e = D(m, AP)
        eu = D(mu, AP)
        go = True
        if eu > e:
            LB = [AP, mu, eu, S.case_straight]
            LBv = True
            UB = [PMAX, 0.0, 0.0, False]
            UBv = False
            last = 'L'
        elif eu < e:
            if eu == 0:
                PATHS['fbbuc_eu0'] += 1
                UP = PMAX
            UB = [UP, mu, eu, S.case_straight]
            UBv = True
            LB = [0.0, 0.0, 0.0, False]
            LBv = False
            last = 'U'
        else:
            PATHS['fbbuc_eu_eq'] += 1
            go = False
        if go:
            SB = [0.0, 0.0, 0.0, False]
            finde(AP, AMX, 1, recx)
            PX = S.SF[0]
            finde(AP, AMY, 2, recy)
            PY = S.SF[0]
            UP = D(PMAX, R(R(D(PMAX, PX) + D(PMAX, PY)) - 1.0))
            it = 0
            while True:
                if it >= 1000 or (S.case_notconv and VARIANT.get('fbbucflag') != 'off'):
                    if not S.case_notconv:
                        S.total_fbbuc_cap += 1
                    else:
                        PATHS['fbbuc_flag_stop'] += 1
                    S.case_notconv = True
                    ended = False
                    break
                it += 1
                r = D(UP, AP)
                MXt = R(r * AMX)
                MYt = R(r * AMY)
                UMX, UMY = fumxy(UP, MXt, MYt, asc)
                missing = missing or S.nocontour
                mu = RST(UMX, UMY)
                eu = D(mu, UP)
                if asc and missing and math.isnan(eu):
                    return None, False
                if R(D(abs(R(eu - e)), e) - K0_005) <= 0:
                    break
                if eu > e:
                    this, stuck = 'L', LBv and R(eu - LB[2]) >= 0
                elif eu < e:
                    this, stuck = 'U', UBv and R(eu - UB[2]) <= 0
                else:
                    PATHS['fbbuc_nan'] += 1
                    UP = D(R(LB[0] + UB[0]), 2.0)
                    continue
                if stuck:
                    # no progress: bisect
                    PATHS['fbbuc_bisect_' + this + 'B'] += 1
                    mid = D(R(LB[0] + UB[0]), 2.0)
                    if mid == UP:
                        # the midpoint again: it narrows the bracket
                        PATHS['fbbuc_bisect_repeat'] += 1
                        mended = True
                        trial = [UP, mu, eu, S.case_straight]
                        if this == 'L':
                            SB, LB = LB, trial
                        else:
                            SB, UB = UB, trial
                        mid = D(R(LB[0] + UB[0]), 2.0)
                        if mid == UP:
                            # closed on neighbouring loads: the crossing
                            PATHS['fbbuc_crossing'] += 1
                            r = D(UP, AP)
                            UMX = R(r * AMX)
                            UMY = R(r * AMY)
                            mu = RST(UMX, UMY)
                            S.case_straight = LB[3] or UB[3]
                            break
                    UP = mid
                    continue
                if this == 'L':
                    if LBv:
                        SB = LB
                    LBv = True
                    LB = [UP, mu, eu, S.case_straight]
                else:
                    if UBv:
                        SB = UB
                    UBv = True
                    UB = [UP, mu, eu, S.case_straight]
                if this == last:
                    if this == 'L':
                        UP = FIY(SB[1], SB[0], LB[1], LB[0], e)
                    else:
                        UP = FIY(UB[1], UB[0], SB[1], SB[0], e)
                else:
                    UP = FIY(LB[1], LB[0], UB[1], UB[0], e)
                last = this
    RATIO = D(RST(UP, mu), RST(AP, m))
    ok = not missing or (ended and not mended and math.isfinite(mu))
    return (UP, UMX, UMY, RATIO), ok


# ---------------------------------------------------------------- driver

class Run:
    def __init__(self, data):
        self.deck = Deck(data)
        self.rep = Report()
        self.p = Prob()
        self.p.AST = 0.0
        self.p.NBAR = 0
        self.p.NSZ = 0
        self.p.loads = []

    def out(self, s):
        self.rep.line(s)

    def header(self, card):
        o = self.out
        o('0' + DATE + ' ' * 13 + 'VANDREL DEPARTMENT OF TRANSPORTATION' +
          ' ' * 9 + 'PROB. NO. ' + card[2:4] + card[4:6])
        o(' ' + TIME + ' ' + 'MERIDANTHOLUME DIVISION - OFFICE OF BRIDGE &' +
          ' STRUCTURAL DESIGN')
        o(' ' + ' ' * 14 +
          'STRENGTH DESIGN OF R/F - CONCRETE COMPRESSION MEMBER')
        o(' ' * 30 + 'REVISED:  JUNE 30, 2008')

    def run(self):
        status = 0
        try:
            self._run()
        except Failure as e:
            status = 1
            self.failure = str(e)
            global LAST_FAILURE
            LAST_FAILURE = str(e)
        self.rep.close()
        return status

    def _run(self):
        deck = self.deck
        header_due = True
        card = deck.next()
        while card is not None:
            if header_due:
                self.header(card)
                self.out('0')
                header_due = False
            if card[0] == '*':
                c = ' ' + card[1:]
                n = 1
                for k in range(40, 0, -1):
                    if c[2 * k - 2:2 * k] != '  ':
                        n = k
                        break
                self.out(c[:2 * n])
                card = deck.next()
                continue
            try:
                self.problem(card)
                self.out('0 ' + DATE + '  ' + TIME)
                self.out('1')
                card = deck.next()
            except InputError:
                self.out('')
                self.out(' INPUT ERROR')
                while True:
                    card = deck.next()
                    if card is None or card[0:2] == '*B':
                        break
                header_due = True

    # ------------------------------------------------------------ problem
    def problem(self, card):
        p = self.p
        o = self.out
        c12 = card[0:2]
        if c12 == 'D ':
            p.MODE = 1
            o('')
            o(' DESIGN OF')
        elif c12 == 'I ':
            p.MODE = 2
            o('')
            o(' INVESTIGATION OF')
        else:
            raise InputError()
        c34 = card[2:4]
        if c34 == 'S ':
            p.KTYPE = 2
            o(' SPIRAL COMPRESSION MEMBERS')
        elif c34 == 'R ':
            p.KTYPE = 1
            o(' ROUND COMPRESSION MEMBERS')
        elif c34 == 'T ':
            p.KTYPE = 3
            o(' TIED COMPRESSION MEMBERS')
        else:
            raise InputError()
        self.matcard()
        if p.MODE == 1:
            self.des_reincard()
            self.loadcard()
            if p.KLOAD <= 0:
                self.reprt_design()
                return
            self.design()
            self.reprt_design()
            return
        self.reincard()
        cp_only = self.loadcard()
        self.invst()
        self.reprt()

    def matcard(self):
        p = self.p
        c = self.deck.need()
        B = read_F(c[0:6], 3)
        T = read_F(c[6:12], 3)
        FC = read_F(c[12:18], 3)
        FY = read_F(c[18:24], 3)
        PHIC = read_F(c[24:28], 2)
        PHIB = read_F(c[28:32], 2)
        p.RMIN = read_F(c[32:37], 4)
        p.RMAX = read_F(c[37:42], 4)
        p.SMIN = read_F(c[42:47], 2)
        FCC = read_F(c[47:53], 3)
        EC = read_F(c[53:59], 0)
        ES = read_F(c[59:65], 0)
        ECU = read_F(c[65:70], 4)
        if FCC <= 0:
            FCC = R(K0_85 * FC)
        if EC <= 0:
            EC = R(K57 * SQRT(R(1000.0 * FC)))
        if ES <= 0:
            ES = 29000.0
        if ECU <= 0:
            ECU = K0_003
        if PHIC <= 0:
            PHIC = [None, K0_75, K0_75, K0_70][p.KTYPE]
        if PHIB <= 0:
            PHIB = K0_90
        EPS0 = D(R(2.0 * FCC), EC)
        EPS0R = D(EPS0, ECU)
        EPSY = D(FY, ES)
        EPSYR = D(EPSY, ECU)
        if p.KTYPE == 1:
            if B > 0:
                T = B
            elif B == 0:
                B = T
            else:
                raise InputError()
            if T <= 0:
                raise InputError()
        else:
            if B <= 0 or T <= 0:
                raise InputError()
        if FC <= 0 or not (EPS0R < 1) or not (EPS0R >= K0_1):
            raise InputError()
        if PHIC > 1 or PHIB > 1:
            raise InputError()
        if not FY > 0:
            raise InputError()
        if p.KTYPE == 1:
            DIAG = T
            RR = D(DIAG, 2.0)
            AG = R(R(RR * RR) * KPI)
        else:
            DIAG = SQRT(R(R(B * B) + R(T * T)))
            AG = R(B * T)
            RR = D(AG, DIAG)
        p.B, p.T, p.FC, p.FY, p.PHIC, p.PHIB = B, T, FC, FY, PHIC, PHIB
        p.FCC, p.EC, p.ES, p.ECU = FCC, EC, ES, ECU
        p.EPS0, p.EPS0R, p.EPSY, p.EPSYR = EPS0, EPS0R, EPSY, EPSYR
        p.DIAG, p.RR, p.AG = DIAG, RR, AG
        p.HB = D(B, 2.0)
        p.HT = D(T, 2.0)
        self.out('')
        self.out(' B=' + fmtF(B, 6, 2) + '  T=' + fmtF(T, 6, 2) + '  FC=' +
                 fmtF(FC, 6, 3) + '  FY=' + fmtF(FY, 7, 3) + '  PHIC=' +
                 fmtF(PHIC, 6, 3) + '  PHIB=' + fmtF(PHIB, 6, 3))

    def reincard(self):
        p = self.p
        c = self.deck.need()
        p.KBAR = read_I(c[0:1])
        p.NBAR = read_I(c[1:3])
        p.NSZ = read_I(c[3:5])
        cover0 = read_F(c[5:10], 3)
        NROW = [0] * 4
        NSIZE = [0] * 4
        COVER = [0.0] * 4
        for i in range(4):
            b = 11 + 10 * i
            NROW[i] = read_I(c[b:b + 2])
            NSIZE[i] = read_I(c[b + 2:b + 4])
            COVER[i] = read_F(c[b + 4:b + 9], 3)
        if cover0 <= 0:
            cover0 = COVER[0]
        for i in range(4):
            if COVER[i] <= 0:
                COVER[i] = cover0
        p.NROW, p.NSIZE, p.COVER0 = NROW, NSIZE, cover0
        AST = self.reinf(COVER)
        if AST <= 0:
            raise InputError()
        PCTST = R(D(R(AST * 100.0), p.AG) + K0_005)
        o = self.out
        o('')
        o(' WITH' + fmtI(p.NBAR, 3) + ' NO.' + fmtI(p.NSZ, 2) +
          ' BARS.  AST =' + fmtF(AST, 6, 2) + ' SQ.IN. =' + fmtF(PCTST, 5, 2) +
          ' PCT.   COVER =' + fmtF(cover0, 6, 3) + ' IN.')
        if p.KBAR == 1:
            pass
        elif p.KBAR == 3:
            o(' BAR AREAS AND X,Y COORDINATES AS GIVEN')
        else:
            o('')
            o(' ' * 10 + 'ROW 1' + ' ' * 7 + 'ROW 2' + ' ' * 7 + 'ROW 3' +
              ' ' * 7 + 'ROW 4')
            o('')
            s = ' BARS'
            for i in range(4):
                s += fmtI(p.NROW[i], 5) + ' NO.' + fmtI(p.NSIZE[i], 2)
                if i < 3:
                    s += ' '
            o(s)
            s = ' COVER'
            for i in range(4):
                s += fmtF(COVER[i], 9, 3)
                if i < 3:
                    s += '   '
            o(s)

    @staticmethod
    def sizecode(n):
        if n < 2:
            return None
        if n <= 13:
            return n
        if n == 14:
            return 12
        return 13

    def reinf(self, COVER):
        p = self.p
        AB, X, Y = [], [], []
        if p.KBAR == 3:
            if p.NBAR < 1 or p.NBAR > 200:
                return 0.0
            k = 0
            c = None
            for i in range(p.NBAR):
                if k % 4 == 0:
                    c = self.deck.need()
                    k = 0
                b = 20 * k
                AB.append(read_F(c[b:b + 6], 3))
                X.append(read_F(c[b + 6:b + 13], 3))
                Y.append(read_F(c[b + 13:b + 20], 3))
                k += 1
            # a bar whose area is not positive is an input error
            if any(not a > 0 for a in AB):
                return 0.0
        else:
            if p.NSZ <= 0:
                p.NSZ = p.NSIZE[0]
            n = self.sizecode(p.NSZ)
            if n is None:
                return 0.0
            p.NSZ = n
            for i in range(4):
                if p.NSIZE[i] <= 0:
                    p.NSIZE[i] = p.NSZ
                n = self.sizecode(p.NSIZE[i])
                if n is None:
                    return 0.0
                p.NSIZE[i] = n
            NROW = p.NROW
            rows = False
            if p.KBAR == 2:
                if NROW[0] < 2 or NROW[1] < 2:
                    return 0.0
                if NROW[2] < 0 or NROW[3] < 0:
                    return 0.0
                p.NBAR = NROW[0] + NROW[1] + NROW[2] + NROW[3]
                if p.NBAR > 200:
                    return 0.0
                rows = True
            else:
                if p.NBAR < 4 or p.NBAR > 200:
                    return 0.0
                if p.KTYPE == 3:
                    if p.NBAR % 2 != 0:
                        return 0.0
                    q = p.NBAR // 4
                    r12 = q + 2 if p.NBAR - 4 * q > 0 else q + 1
                    NROW[0] = NROW[1] = r12
                    NROW[2] = NROW[3] = q - 1
                    rows = True
            if rows:
                HB, HT, Bw = p.HB, p.HT, p.B
                y1 = y2 = 0.0
                for i in range(4):
                    if i >= 2 and NROW[i] <= 0:
                        continue
                    d = BARDIA[p.NSIZE[i]]
                    a = BARAREA[p.NSIZE[i]]
                    p.NSZ = p.NSIZE[i]
                    d2 = D(d, 2.0)
                    if i < 2:
                        if i == 0:
                            y = R(R(HT - COVER[0]) - d2)
                            y1 = y
                        else:
                            y = R(R(-HT + COVER[1]) + d2)
                            y2 = y
                        x = R(R(HB - COVER[2]) - d2)
                        s = D(R(R(R(Bw - COVER[2]) - COVER[3]) - d),
                              R(float(NROW[i] - 1)))
                        x0 = x
                        for k in range(NROW[i]):
                            AB.append(a)
                            if VARIANT.get('rowx', 'mul') == 'mul':
                                x = R(x0 - R(R(float(k)) * s))
                            X.append(x)
                            Y.append(y)
                            x = R(x - s)
                    else:
                        if i == 2:
                            x = R(R(HB - COVER[2]) - d2)
                        else:
                            x = R(R(-HB + COVER[3]) + d2)
                        n1 = R(float(NROW[i] + 1))
                        dy = R(y1 - y2)
                        for k in range(1, NROW[i] + 1):
                            AB.append(a)
                            X.append(x)
                            Y.append(R(y1 - D(R(R(float(k)) * dy), n1)))
            else:
                d = BARDIA[p.NSZ]
                a = BARAREA[p.NSZ]
                h = p.HT if p.B > p.T else p.HB
                rho = R(R(h - COVER[0]) - D(d, 2.0))
                dl = D(K2PI, R(float(p.NBAR)))
                for i in range(p.NBAR):
                    ang = R(R(float(i)) * dl)
                    AB.append(a)
                    X.append(R(rho * SINF(ang)))
                    Y.append(R(rho * COSF(ang)))
        if p.KTYPE == 1:
            zx = zy = KR2
        else:
            zx = D(p.T, p.DIAG)
            zy = D(p.B, p.DIAG)
        Z = []
        AST = 0.0
        for i in range(len(AB)):
            Z.append(R(R(X[i] * zx) + R(Y[i] * zy)))
            AST = R(AST + AB[i])
        p.AB, p.X, p.Y, p.Z = AB, X, Y, Z
        p.AST = AST
        p.PMAX = R(p.PHIC * R(R(p.FCC * R(p.AG - AST)) + R(p.FY * AST)))
        return AST

    def loadcard(self):
        p = self.p
        c = self.deck.need()
        p.KLOAD = read_I(c[0:1])
        p.NLOAD = read_I(c[1:3])
        fx = read_I(c[3:4])
        fy = read_I(c[4:5])
        p.KMOM = (1 if fx != 0 else 0) + (2 if fy != 0 else 0)
        p.KAXIS = p.KMOM if p.KMOM != 0 else 3
        loads = []
        design = p.MODE == 1
        LIM = 25 if design else 128
        sumx = sumy = 0.0
        if p.KLOAD <= 0:
            p.loads = loads
            return True
        if p.KLOAD > 3:
            raise InputError()
        if p.KLOAD == 3 and design and p.KMOM > 0:
            f = KF_TIED if p.KTYPE == 3 else KF_ROUND
            EMINX = R(f * p.B)
            EMINY = R(f * p.T)
            if not EMINX > K0_083333:
                EMINX = K0_083333
            if not EMINY > K0_083333:
                EMINY = K0_083333
        for _ in range(max(p.NLOAD, 0)):
            c = self.deck.need()
            n = read_I(c[1:3])
            nv = n if p.KLOAD == 1 else 3 * n
            if nv > 15:
                # the layout restarts on the next line at the I2 field:
                # a real value meets an integer field (the line is read
                # first: a deck that ends there ends in end-of-file)
                self.deck.need()
                raise Failure('format/variable-type mismatch')
            vals = [read_F(c[5 + 5 * j:10 + 5 * j], 0) for j in range(max(nv, 0))]
            if p.KLOAD == 1:
                for v in vals:
                    if len(loads) >= LIM:
                        raise InputError()
                    loads.append(table_rec(len(loads), v, 0.0, 0.0))
            elif p.KLOAD == 2:
                for t in range(n):
                    st, en, sp = vals[3 * t:3 * t + 3]
                    if sp <= 0:
                        raise InputError()
                    P = st
                    while True:
                        if P > en:
                            P = en
                        if len(loads) >= LIM:
                            raise InputError()
                        loads.append(table_rec(len(loads), P, 0.0, 0.0))
                        if P >= en:
                            break
                        P = R(P + sp)
            else:
                for t in range(n):
                    ap, amx, amy = vals[3 * t:3 * t + 3]
                    if ap < 0 or amx < 0 or amy < 0:
                        raise InputError()
                    if R(amx + amy) == 0:
                        if ap == 0:
                            raise InputError()
                        if design and p.KMOM > 0:
                            if p.KMOM in (1, 3):
                                amx = R(ap * EMINY)
                            if p.KMOM in (2, 3):
                                amy = R(ap * EMINX)
                    sumx = R(sumx + amx)
                    sumy = R(sumy + amy)
                    if len(loads) >= LIM:
                        raise InputError()
                    loads.append(table_rec(len(loads), ap, amx, amy))
        p.loads = loads
        p.NLOAD = len(loads)
        if design:
            p.KMOM = (1 if sumx > 0 else 0) + (2 if sumy > 0 else 0)
            if p.KMOM == 0:
                raise InputError()
        return False

    # ------------------------------------------------------------ INVST
    def invst(self):
        p = self.p
        setup_section(p)
        S.PHIB = p.PHIB
        globals()['g_EPSYR'] = p.EPSYR
        globals()['g_PMAX'] = p.PMAX
        bars_global(p.AB, p.X, p.Y, p.Z)
        S.stalls = 0
        S.case_notconv = False
        if p.KAXIS == 1:
            fcpm(p.HT, p.Y, 1, recx)
            axes = [1]
        elif p.KAXIS == 2:
            fcpm(p.HB, p.X, 2, recy)
            axes = [2]
        else:
            fcpm(p.RR, p.Z, 3, recz)
            fcpm(p.HB, p.X, 2, recy)
            fcpm(p.HT, p.Y, 1, recx)
            axes = [3, 2, 1]
        cpbad = any(S.CP[a].notconv for a in axes)
        if p.KLOAD <= 0:
            return
        for ci, L in enumerate(p.loads):
            AP, AMX, AMY = L[0:3]
            res = [0.0] * 5
            S.case_notconv = cpbad
            S.case_straight = False
            beta_bad = False
            if p.KLOAD == 3:
                if p.KAXIS == 3:
                    UP, UMX, UMY, RATIO = fbbuc(AP, AMX, AMY)
                    res[0:4] = [UP, UMX, UMY, RATIO]
                else:
                    if p.KAXIS == 2:
                        finde(AP, AMY, 2, recy)
                        AM = AMY
                    else:
                        finde(AP, AMX, 1, recx)
                        AM = AMX
                    P, MX, MY, MR = S.SF
                    res[0:4] = [P, MX, MY, D(RST(P, MR), RST(AP, AM))]
                L[3:8] = res
            else:
                if R(AP - p.PMAX) >= 0:
                    L[3:8] = res
                    if VARIANT.get('skipmark', 'no') == 'no':
                        S.case_notconv = False
                else:
                    if p.KAXIS == 2:
                        findm(AP, 2, recy)
                    elif p.KAXIS == 3:
                        MX0, MY0, BETA, BE = findb(AP)
                        if not (BE > 0) or BE == INF:
                            beta_bad = True
                    else:
                        findm(AP, 1, recx)
                    P, MX, MY, MR = S.SF
                    res[0:3] = [MX, MY, MR]
                    if p.KAXIS == 3:
                        res[3] = BETA
                        res[4] = BE
                        L[1] = MX0
                        L[2] = MY0
                    L[3:8] = res
            note = ''
            if S.case_notconv:
                note = 'NOT CONVERGED'
            elif S.case_straight:
                note = 'STRAIGHT-LINE LOAD CONTOUR'
            S.tmarks[ci] = note

    # ------------------------------------------------------------ design
    def des_reincard(self):
        """Reinforcement card of a design (the design steps)."""
        p = self.p
        c = self.deck.need()
        p.KBAR = read_I(c[0:1])
        p.NBAR = read_I(c[1:3])
        p.NSZ = read_I(c[3:5])
        cover0 = read_F(c[5:10], 3)
        NROW = [0] * 4
        NSIZE = [0] * 4
        COVER = [0.0] * 4
        for i in range(4):
            b = 11 + 10 * i
            NROW[i] = read_I(c[b:b + 2])
            NSIZE[i] = read_I(c[b + 2:b + 4])
            COVER[i] = read_F(c[b + 4:b + 9], 3)
        if cover0 <= 0:
            cover0 = COVER[0]
        for i in range(4):
            if COVER[i] <= 0:
                COVER[i] = cover0
        p.COVER0 = cover0
        p.FOUND = False      # an adequate trial of this problem was found
        # DESLIM
        rmin = p.RMIN if p.RMIN > 0 else K0_01
        p.ASMIN = R(rmin * p.AG)
        rmax = p.RMAX if p.RMAX > 0 else K0_08
        p.ASMAX = R(rmax * p.AG)
        p.ASBEST = R(p.ASMAX + K0_01)
        if p.SMIN <= 0:
            p.SMIN = 1.5
        # sizes
        n = NSIZE[0]
        NSIZE[0] = 5 if n < 5 else (12 if n == 14 else (13 if n >= 15 else n))
        n = NSIZE[1]
        NSIZE[1] = 11 if n < 5 else (12 if n == 14 else (13 if n >= 15 else n))
        if p.KTYPE in (1, 2):
            if NROW[0] < 6 or NROW[0] > 200:
                NROW[0] = 6
            if NROW[1] < 6 or NROW[1] > 200:
                NROW[1] = 200
            mn = p.B if p.B < p.T else p.T
            p.CORB = R(mn - R(2.0 * cover0))
            p.CORT = p.CORB
        else:
            p.CORB = R(p.B - R(2.0 * COVER[2]))
            p.CORT = R(p.T - R(2.0 * COVER[0]))
            if NROW[0] < 2:
                NROW[0] = 2
            if p.KBAR == 3:
                raise InputError()
            if p.KBAR == 2:
                if NROW[0] > 100:
                    NROW[0] = 2
                if NROW[1] > 100:
                    NROW[1] = 100
                if NROW[2] < 0 and VARIANT.get('negside') != 'keep':
                    NROW[2] = 0          # decision: a negative least side count is zero
                if NROW[2] > 98:
                    NROW[2] = 0
                if NROW[3] > 98:
                    NROW[3] = 98
                NROW[2] += 1
                NROW[3] += 1
            else:
                if NROW[0] > 51:
                    NROW[0] = 2
                if NROW[1] < 2 or NROW[1] > 51:
                    NROW[1] = 51
        p.NROW, p.NSIZE = NROW, NSIZE

    def limit(self, nbar, nsz):
        """LIMIT: returns (d, a, AST) with AST 0 for a rejected trial."""
        p = self.p
        if nbar > 200:
            p.AST = 0.0
            return 0.0, 0.0, 0.0
        d = BARDIA[nsz]
        a = BARAREA[nsz]
        AST = R(a * R(float(nbar)))
        if AST < p.ASMIN or AST >= p.ASBEST:
            AST = 0.0
        p.AST = AST          # the process-wide bar set's AST
        return d, a, AST

    @staticmethod
    def clear(sp, d, smin):
        g = R(sp - d)
        if R(g - smin) < 0:
            return R(g - smin)
        return R(g - R(1.5 * d))

    def compz(self, a, AST, X, Y, zx, zy):
        p = self.p
        AB = [a] * len(X)
        Z = [R(R(X[i] * zx) + R(Y[i] * zy)) for i in range(len(X))]
        PMAX = R(p.PHIC * R(R(p.FCC * R(p.AG - AST)) + R(p.FY * AST)))
        return AB, Z, PMAX

    def reins(self, nbar, nsz):
        p = self.p
        d, a, AST = self.limit(nbar, nsz)
        if AST <= 0:
            return None
        rho = D(R(p.CORT - d), 2.0)
        dl = D(K2PI, R(float(nbar)))
        sp = R(rho * dl)
        if self.clear(sp, d, p.SMIN) < 0:
            p.AST = 0.0
            return None
        X = []
        Y = []
        for i in range(nbar):
            ang = R(R(float(i)) * dl)
            X.append(R(rho * SINF(ang)))
            Y.append(R(rho * COSF(ang)))
        if p.KTYPE == 1:
            zx = zy = KR2
        else:
            zx = D(p.T, p.DIAG)
            zy = D(p.B, p.DIAG)
        AB, Z, PMAX = self.compz(a, AST, X, Y, zx, zy)
        return dict(NBAR=nbar, NSZ=nsz, AB=AB, X=X, Y=Y, Z=Z, AST=AST, PMAX=PMAX)

    def reint(self, nb12, nb34, nsz):
        p = self.p
        nbar = 2 * (nb12 + nb34)
        d, a, AST = self.limit(nbar, nsz)
        if AST <= 0:
            return None
        sx = D(R(p.CORB - d), R(float(nb12 - 1)))
        if self.clear(sx, d, p.SMIN) < 0:
            p.AST = 0.0
            return None
        sy = D(R(p.CORT - d), R(float(nb34 + 1)))
        if self.clear(sy, d, p.SMIN) < 0:
            p.AST = 0.0
            return None
        x1 = D(R(p.CORB - d), 2.0)
        y1 = D(R(p.CORT - d), 2.0)
        nall = 2 * nb12 + 2 * max(nb34, 0)
        X = [0.0] * nall
        Y = [0.0] * nall
        for i in range(nb12):
            x = R(x1 - R(R(float(i)) * sx))
            X[i] = x
            Y[i] = y1
            X[nb12 + i] = x
            Y[nb12 + i] = -y1
        for k in range(1, nb34 + 1):
            y = R(y1 - R(R(float(k)) * sy))
            X[2 * nb12 + k - 1] = x1
            Y[2 * nb12 + k - 1] = y
            X[2 * nb12 + nb34 + k - 1] = -x1
            Y[2 * nb12 + nb34 + k - 1] = y
        X = X[:nbar]        # only with a negative side count (VARIANT negside=keep)
        Y = Y[:nbar]
        zx = D(p.T, p.DIAG)
        zy = D(p.B, p.DIAG)
        AB, Z, PMAX = self.compz(a, AST, X, Y, zx, zy)
        return dict(NBAR=nbar, NSZ=nsz, AB=AB, X=X, Y=Y, Z=Z, AST=AST, PMAX=PMAX)

    def control_points(self, t, kmom):
        p = self.p
        if kmom == 1:
            fcpm(p.HT, t['Y'], 1, recx)
            return [1]
        if kmom == 2:
            fcpm(p.HB, t['X'], 2, recy)
            return [2]
        fcpm(p.RR, t['Z'], 3, recz)
        fcpm(p.HB, t['X'], 2, recy)
        fcpm(p.HT, t['Y'], 1, recx)
        return [3, 2, 1]

    def check(self, t, nb12, nb34):
        """CHECK of a trial laid out in t; saves BestTrial when adequate."""
        p = self.p
        self.ntested += 1
        PMAX = t['PMAX']
        for L in p.loads:
            if not (R(L[0] - PMAX) < 0):
                return
        globals()['g_PMAX'] = PMAX
        bars_global(t['AB'], t['X'], t['Y'], t['Z'])
        axes = self.control_points(t, p.KMOM)
        if any(S.CP[a].notconv for a in axes):
            PATHS['design_cp_notconv'] += 1
            if VARIANT.get('check_cp') != 'ignore':
                return
        n = len(p.loads)
        order = list(range(n))
        lf = self.lastfail
        if 0 <= lf < n:
            order.remove(lf)
            order.insert(0, lf)
        for i in order:
            AP, AMX, AMY = p.loads[i][0:3]
            m = RST(AMX, AMY)
            if m > 0:
                S.case_notconv = False
                S.case_straight = False
                UMX, UMY = fumxy(AP, AMX, AMY)
                if S.case_notconv and VARIANT.get('check_case') != 'ignore':
                    PATHS['design_case_notconv'] += 1
                    self.lastfail = i
                    return
                mu = RST(UMX, UMY)
                if S.case_straight:
                    PATHS['design_straight_judged'] += 1
                    if VARIANT.get('check_straight') == 'reject':
                        self.lastfail = i
                        return
                if not (R(D(mu, m) - K0_99) >= 0):
                    self.lastfail = i
                    return
                if S.case_straight:
                    PATHS['design_straight_passed'] += 1
        # adequate
        import copy
        BT = dict(t)
        BT['NB12'] = nb12
        BT['NB34'] = nb34
        BT['CP'] = [None] + [copy.copy(S.CP[a]) for a in (1, 2, 3)]
        S.BEST = BT
        p.ASBEST = t['AST']
        p.FOUND = True

    def design(self):
        p = self.p
        S.stalls = 0
        setup_section(p)
        S.PHIB = p.PHIB
        globals()['g_EPSYR'] = p.EPSYR
        self.lastfail = -1
        self.ntested = 0
        NROW, NSIZE = p.NROW, p.NSIZE
        if p.KTYPE != 3:
            for nbar in range(NROW[0], NROW[1] + 1):
                p.NBAR = nbar
                for nsz in range(NSIZE[0], NSIZE[1] + 1):
                    p.NSZ = nsz
                    t = self.reins(nbar, nsz)
                    if t is not None:
                        self.check(t, S.NB12, S.NB34)
        else:
            if p.KBAR == 2:
                ks = range(NROW[2], NROW[3] + 1)
            else:
                ks = [None]
            for k in ks:
                if k is not None:
                    S.NB34 = k - 1
                for nb12 in range(NROW[0], NROW[1] + 1):
                    S.NB12 = nb12
                    if k is None:
                        S.NB34 = nb12 - 2
                    for nsz in range(NSIZE[0], NSIZE[1] + 1):
                        p.NSZ = nsz
                        t = self.reint(nb12, S.NB34, nsz)
                        p.NBAR = 2 * (nb12 + S.NB34)
                        if t is not None:
                            self.check(t, nb12, S.NB34)
        self.sumry()

    def design_found(self):
        """The test of SUMRY and of the report: ASBEST - ASMAX <= 0.  The
        outcome is stated besides the mechanism: with no adequate
        trial, or with a design problem that asks for control points only,
        SUMRY does nothing and the report says the column cannot be
        reinforced.  The mechanism (ASBEST starts at ASMAX + 0.01) fails
        when ASMAX + 0.01 rounds to ASMAX (ASMAX >= 2**18 sq in); the
        reference keeps the stated outcome (VARIANT nodesign=compare: the
        comparison alone, as colstr does)."""
        p = self.p
        if not (R(p.ASBEST - p.ASMAX) <= 0):
            return False
        if VARIANT.get('nodesign', 'flag') == 'flag' and not p.FOUND:
            PATHS['design_asbest_sentinel_lost'] += 1
            return False
        return True

    def sumry(self):
        p = self.p
        if p.ASBEST < R(p.ASMAX + K0_01) and p.ASBEST > p.ASMAX:
            PATHS['design_best_above_asmax'] += 1
        if p.ASBEST == p.ASMAX:
            PATHS['design_best_equals_asmax'] += 1
        if not self.design_found():
            return
        BT = S.BEST
        p.NBAR, p.NSZ = BT['NBAR'], BT['NSZ']
        S.NB12, S.NB34 = BT['NB12'], BT['NB34']
        p.AB, p.X, p.Y, p.Z = BT['AB'], BT['X'], BT['Y'], BT['Z']
        p.AST, p.PMAX = BT['AST'], BT['PMAX']
        import copy
        for a in (1, 2, 3):
            S.CP[a] = copy.copy(BT['CP'][a])
        globals()['g_PMAX'] = p.PMAX
        bars_global(p.AB, p.X, p.Y, p.Z)
        for ci, L in enumerate(p.loads):
            AP, AMX, AMY = L[0:3]
            S.case_notconv = False
            S.case_straight = False
            if p.KMOM == 3:
                UP, UMX, UMY, RATIO = fbbuc(AP, AMX, AMY)
                res = [UP, UMX, UMY, RATIO]
            else:
                if p.KMOM == 2:
                    finde(AP, AMY, 2, recy)
                    AM = AMY
                else:
                    finde(AP, AMX, 1, recx)
                    AM = AMX
                P, MX, MY, MR = S.SF
                res = [P, MX, MY, D(RST(P, MR), RST(AP, AM))]
            L[3:8] = res + [0.0]
            note = ''
            if S.case_notconv:
                note = 'NOT CONVERGED'
            elif S.case_straight:
                note = 'STRAIGHT-LINE LOAD CONTOUR'
            S.tmarks[ci] = note

    def reprt_design(self):
        p = self.p
        o = self.out
        if not self.design_found():
            o('')
            o('')
            o(' COLUMN CAN NOT BE REINFORCED WITHIN THE GIVEN LIMITS')
            return
        PCTST = R(D(R(p.AST * 100.0), p.AG) + K0_005)
        C12 = D(R(p.T - p.CORT), 2.0)
        C34 = D(R(p.B - p.CORB), 2.0)
        CMIN = C34 if R(C12 - C34) >= 0 else C12
        o('')
        o(' USE-' + fmtI(p.NBAR, 3) + ' NO.' + fmtI(p.NSZ, 2) +
          ' BARS.  AST =' + fmtF(p.AST, 6, 2) + ' SQ.IN. =' + fmtF(PCTST, 6, 2) +
          ' PCT.   COVER =' + fmtF(CMIN, 6, 3) + ' IN.')
        if p.KTYPE not in (1, 2):
            o('')
            o(' ' + ' ' * 13 + 'ROW 1  ROW 2  ROW 3  ROW 4')
            o('')
            o(' NO. OF BARS' + fmtI(S.NB12, 5) + '  ' + fmtI(S.NB12, 5) + '  ' +
              fmtI(S.NB34, 5) + '  ' + fmtI(S.NB34, 5))
            o(' COVER' + ' ' * 6 + fmtF(C12, 7, 3) + fmtF(C12, 7, 3) +
              fmtF(C34, 7, 3) + fmtF(C34, 7, 3))
        self.std_table()

    def std_table(self):
        """Standard load table of a design: records 1..NLOAD of the
        process-wide load-case table (NLOAD as read when KLOAD <= 0)."""
        p = self.p
        o = self.out
        F70 = ('F', 7, 0)
        std = [('t', ' '), ('I', 4)] + \
              ([('x', 2), F70, F70, F70] * 2) + [('x', 2), ('F', 8, 3), ('F', 8, 3)]
        o('')
        o('')
        o(' ' + ' LOAD' + ' ' * 6 + 'APPLIED  LOADS' + ' ' * 7 +
          'COMPUTED  STRENGTH')
        o(' ' + ' CASE' + ' ' * 5 + 'AP    AMX    AMY' + ' ' * 7 +
          'UP    UMX    UMY' + ' ' * 6 + 'UP/AP')
        o('')
        for i in range(min(p.NLOAD, 128)):
            s = layout(std, [i + 1] + S.table[i][0:7])
            if S.tmarks[i]:
                s += '  ' + S.tmarks[i]
            o(s)

    # ------------------------------------------------------------ REPRT
    def reprt(self):
        p = self.p
        o = self.out
        F70 = ('F', 7, 0)
        std = [('t', ' '), ('I', 4)] + \
              ([('x', 2), F70, F70, F70] * 2) + [('x', 2), ('F', 8, 3), ('F', 8, 3)]
        if p.KLOAD <= 0:
            o('')
            o('')
            o(' ' + ' ' * 8 + 'INTERACTION CONTROL POINTS REQUESTED')
            o('')
            o(' ' + ' ' * 11 + 'PZ' + ' ' * 8 + 'PB' + ' ' * 6 + 'MB' +
              ' ' * 8 + 'MZ')
            o('')
            axes = {1: [1], 2: [2]}.get(p.KAXIS, [1, 2, 3])
            for a in axes:
                cp = S.CP[a]
                s = (' ' + 'XYZ'[a - 1] + ' -AXIS' + fmtF(cp.PZ, 8, 1) +
                     fmtF(cp.PB, 10, 1) + fmtF(cp.MB, 8, 1) +
                     fmtF(cp.MZ, 10, 1))
                if cp.notconv:
                    s += '  NOT CONVERGED'
                o(s)
            return
        if p.KLOAD == 3:
            o('')
            o('')
            o(' ' + ' LOAD' + ' ' * 6 + 'APPLIED  LOADS' + ' ' * 7 +
              'COMPUTED  STRENGTH')
            o(' ' + ' CASE' + ' ' * 5 + 'AP    AMX    AMY' + ' ' * 7 +
              'UP    UMX    UMY' + ' ' * 6 + 'UP/AP')
            o('')
            for i, L in enumerate(p.loads):
                s = layout(std, [i + 1] + L[0:7])
                if S.tmarks[i]:
                    s += '  ' + S.tmarks[i]
                o(s)
            return
        if p.KAXIS == 3:
            o('')
            o('')
            o(' ' + ' BIAXIAL INTERACTION REQUESTED')
            o('')
            o(' ' + ' LOAD' + ' ' * 5 + 'UP    UMX    UMY' + ' ' * 6 +
              'DXM    DYM    DRM' + ' ' * 6 + ' BETAEXP')
            o('')
            for i, L in enumerate(p.loads):
                s = layout(std, [i + 1] + L[0:8])
                if S.tmarks[i]:
                    s += '  ' + S.tmarks[i]
                o(s)
            return
        o('')
        o('')
        o(' ' + ' UNIAXIAL INTERACTION REQUESTED')
        o('')
        o(' ' + ' LOAD' + ' ' * 5 + ('UP    UMY' if p.KAXIS == 2 else 'UP    UMX'))
        o('')
        for i, L in enumerate(p.loads):
            v = L[4] if p.KAXIS == 2 else L[3]
            s = layout(std, [i + 1, L[0], v])
            if S.tmarks[i]:
                s += '  ' + S.tmarks[i]
            o(s)


LAST_FAILURE = ''


def run_bytes(data):
    """Returns (status, report bytes); status 3 = out of scope."""
    global LAST_FAILURE
    LAST_FAILURE = ''
    init_state()
    r = Run(data)
    try:
        st = r.run()
    except OutOfScope:
        return 3, bytes(r.rep.buf)
    return st, bytes(r.rep.buf)


def init_state():
    """The process-wide records at the start of a run."""
    S.total_stalls = 0
    S.total_fcpm_cap = 0
    S.total_fbbuc_cap = 0
    S.CP = [None, CP(), CP(), CP()]
    S.cpmode = False
    S.NB12 = S.NB34 = 0
    S.table = [[0.0] * 8 for _ in range(128)]
    S.tmarks = [''] * 128
    S.BEST = dict(NBAR=0, NSZ=0, NB12=0, NB34=0, AB=[], X=[], Y=[], Z=[],
                  AST=0.0, PMAX=0.0, CP=[None, CP(), CP(), CP()])


def main():
    deck, rep = sys.argv[1], sys.argv[2]
    with open(deck, 'rb') as f:
        data = f.read()
    st, out = run_bytes(data)
    with open(rep, 'wb') as f:
        f.write(out)
    sys.exit(st)


if __name__ == '__main__':
    main()
