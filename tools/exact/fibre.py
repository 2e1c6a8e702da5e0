"""Exact strain-compatibility analysis of a column section, in double precision.

A section state is a plane strain profile: the extreme compression fibre at
the ultimate strain, the neutral axis at any angle and depth.  The concrete is
integrated in strips parallel to the neutral axis (Gauss-Legendre nodes on
every piece of the section where the strip width and the stress law are
smooth), each bar acts at its centre.  Nothing here knows colstr's closed
forms: the section, the material law and the strength reduction rule are
separate pieces, so another stress law (an equivalent rectangular block) or
another reduction rule drops in without touching the integration.

Units: inches, square inches, ksi, kips; moments in kip-inches.  Axial force
is positive in compression; Mx = sum of force * y, My = sum of force * x.
"""
import math

# ---------------------------------------------------------------- quadrature


def gauss_legendre(n):
    """Nodes and weights of n-point Gauss-Legendre quadrature on [-1, 1]."""
    nodes, weights = [], []
    for i in range(1, n + 1):
        x = math.cos(math.pi * (i - 0.25) / (n + 0.5))
        for _ in range(100):
            p0, p1 = 1.0, x
            for k in range(2, n + 1):
                p0, p1 = p1, ((2 * k - 1) * x * p1 - (k - 1) * p0) / k
            dp = n * (x * p1 - p0) / (x * x - 1.0)
            dx = p1 / dp
            x -= dx
            if abs(dx) < 1e-16:
                break
        nodes.append(x)
        weights.append(2.0 / ((1.0 - x * x) * dp * dp))
    return list(zip(nodes, weights))


GL = gauss_legendre(8)

# ---------------------------------------------------------------- sections
#
# A section answers, for a unit direction u (toward the compression), the
# range of s = u . p over its area, and strips: quadrature nodes (s, dA, x, y)
# for the band s_lo <= s <= s_hi, where x, y is the centroid of the strip
# through s (its contribution to the moments).


class Rectangle:
    """Width b along x, depth t along y, centred on the origin."""

    def __init__(self, b, t):
        self.b, self.t = float(b), float(t)
        self.area = self.b * self.t

    def extent(self, u):
        r = abs(u[0]) * self.b / 2 + abs(u[1]) * self.t / 2
        return -r, r

    def _chord(self, u, s):
        # Points s u + w v, v perpendicular to u: the interval of w inside.
        v = (-u[1], u[0])
        lo, hi = -math.inf, math.inf
        for pc, vc, half in ((s * u[0], v[0], self.b / 2), (s * u[1], v[1], self.t / 2)):
            if abs(vc) < 1e-15:
                if abs(pc) > half:
                    return 0.0, 0.0, 0.0
                continue
            w1, w2 = (-half - pc) / vc, (half - pc) / vc
            lo, hi = max(lo, min(w1, w2)), min(hi, max(w1, w2))
        if hi <= lo:
            return 0.0, 0.0, 0.0
        wm = (lo + hi) / 2
        return hi - lo, s * u[0] + wm * v[0], s * u[1] + wm * v[1]

    def strips(self, u, s_lo, s_hi):
        # The width is linear between the corners' projections.
        cuts = sorted({s_lo, s_hi} | {sx * u[0] * self.b / 2 + sy * u[1] * self.t / 2
                                      for sx in (-1, 1) for sy in (-1, 1)
                                      if s_lo < sx * u[0] * self.b / 2 + sy * u[1] * self.t / 2 < s_hi})
        for a, c in zip(cuts, cuts[1:]):
            mid, half = (a + c) / 2, (c - a) / 2
            for x, w in GL:
                s = mid + half * x
                width, cx, cy = self._chord(u, s)
                yield s, w * half * width, cx, cy


class Circle:
    """Diameter d, centred on the origin."""

    def __init__(self, d):
        self.r = float(d) / 2
        self.area = math.pi * self.r * self.r

    def extent(self, u):
        return -self.r, self.r

    def strips(self, u, s_lo, s_hi):
        # s = r sin(th): the strip width 2 r cos(th) and ds = r cos(th) dth
        # make the integrand smooth in th up to the circle's edge.
        r = self.r
        t_lo = math.asin(max(-1.0, min(1.0, s_lo / r)))
        t_hi = math.asin(max(-1.0, min(1.0, s_hi / r)))
        pieces = 4
        for k in range(pieces):
            a = t_lo + (t_hi - t_lo) * k / pieces
            c = t_lo + (t_hi - t_lo) * (k + 1) / pieces
            mid, half = (a + c) / 2, (c - a) / 2
            for x, w in GL:
                th = mid + half * x
                s = r * math.sin(th)
                yield s, w * half * 2 * r * r * math.cos(th) ** 2, s * u[0], s * u[1]

# ---------------------------------------------------------------- material laws


class ParabolaPlateau:
    """colstr's laws: concrete rising on a parabola to fcc at eps0, constant
    to ecu, no tension; bars elastic-perfectly plastic, with the stress of
    the concrete they displace deducted in compression."""

    def __init__(self, fcc, ec, es, fy, ecu):
        self.fcc, self.es, self.fy, self.ecu = fcc, es, fy, ecu
        self.eps0 = 2 * fcc / ec
        # Strains where the concrete law is not smooth.
        self.concrete_breaks = (0.0, self.eps0)

    def concrete(self, eps):
        if eps <= 0:
            return 0.0
        if eps >= self.eps0:
            return self.fcc
        x = eps / self.eps0
        return self.fcc * (2 * x - x * x)

    def bar(self, eps):
        sigma = self.es * eps
        if sigma > 0:
            return min(sigma, self.fy) - self.concrete(eps)
        return max(sigma, -self.fy)


class RectangularBlock:
    """The equivalent rectangular stress block: fcc over the depth beta1 c
    from the compression face (the strains at least ecu (1 - beta1)), no
    stress below; bars elastic-perfectly plastic, with fcc deducted for a bar
    within the block."""

    def __init__(self, fcc, beta1, es, fy, ecu):
        self.fcc, self.beta1, self.es, self.fy, self.ecu = fcc, beta1, es, fy, ecu
        self.edge = ecu * (1.0 - beta1)
        self.concrete_breaks = (self.edge,)

    def concrete(self, eps):
        return self.fcc if eps >= self.edge else 0.0

    def bar(self, eps):
        sigma = max(-self.fy, min(self.es * eps, self.fy))
        return sigma - self.concrete(eps)

# ---------------------------------------------------------------- section forces


def direction(angle):
    """The unit vector toward the compression, angle in radians from +x:
    pi/2 compresses the +y face (a moment about x), 0 the +x face."""
    return math.cos(angle), math.sin(angle)


def nominal_forces(section, bars, law, angle, depth):
    """Unfactored (P, Mx, My) of the state with the neutral axis perpendicular
    to direction(angle), depth inches from the extreme compression fibre.
    bars: (area, x, y) triples."""
    u = direction(angle)
    s_min, s_max = section.extent(u)
    s_n = s_max - depth
    k = law.ecu / depth
    cuts = sorted({max(s_n, s_min), s_max} |
                  {s_n + e / k for e in law.concrete_breaks if max(s_n, s_min) < s_n + e / k < s_max})
    p = mx = my = 0.0
    for lo, hi in zip(cuts, cuts[1:]):
        for s, da, cx, cy in section.strips(u, lo, hi):
            f = law.concrete(k * (s - s_n)) * da
            p += f
            mx += f * cy
            my += f * cx
    for a, x, y in bars:
        f = a * law.bar(k * (u[0] * x + u[1] * y - s_n))
        p += f
        mx += f * y
        my += f * x
    return p, mx, my

# ---------------------------------------------------------------- strength reduction


class AxialLoadPhi:
    """colstr's reduction rule: phic above the transition load of the nominal
    force, phib at and below zero, linear in the nominal force between."""

    def __init__(self, phic, phib, fcc, ag):
        self.phic, self.phib = phic, phib
        self.pt = 0.1 * fcc * ag / phic / 0.85

    def __call__(self, pn):
        if pn > self.pt:
            return self.phic
        if pn <= 0:
            return self.phib
        return self.phib - (self.phib - self.phic) * pn / self.pt


class NetTensileStrainPhi:
    """A reduction rule by the net tensile strain et of the bar farthest from
    the compression face (tension positive): phic up to the yield strain
    ety, phib from ety + span on, linear between."""

    by_strain = True

    def __init__(self, phic, phib, ety, span=0.003):
        self.phic, self.phib, self.ety, self.span = phic, phib, ety, span

    def of_strain(self, et):
        x = (et - self.ety) / self.span
        if x <= 0:
            return self.phic
        if x >= 1:
            return self.phib
        return self.phic + (self.phib - self.phic) * x


def net_tensile_strain(section, bars, law, angle, depth):
    """The strain of the bar farthest from the compression face, tension
    positive, for the neutral axis depth inches deep."""
    u = direction(angle)
    s_max = section.extent(u)[1]
    dt = s_max - min(u[0] * x + u[1] * y for _, x, y in bars)
    return law.ecu * (dt - depth) / depth


def factored_forces(section, bars, law, phi, angle, depth):
    """(P, Mx, My) factored by phi, moments in kip-feet."""
    p, mx, my = nominal_forces(section, bars, law, angle, depth)
    if getattr(phi, 'by_strain', False):
        f = phi.of_strain(net_tensile_strain(section, bars, law, angle, depth))
    else:
        f = phi(p)
    return p * f, mx * f / 12, my * f / 12

# ---------------------------------------------------------------- strength searches


def illinois(f, a, fa, b, fb, xtol, ftol, cap=200):
    """A root of f between a and b (fa, fb of opposite signs), by the
    Illinois variant of false position."""
    side = 0
    for _ in range(cap):
        c = b - fb * (b - a) / (fb - fa)
        fc = f(c)
        if abs(fc) <= ftol or abs(b - a) <= xtol:
            return c
        if (fc > 0) == (fb > 0):
            b, fb = c, fc
            if side == -1:
                fa /= 2
            side = -1
        else:
            a, fa = c, fc
            if side == 1:
                fb /= 2
            side = 1
    return c


def depth_for_load(section, bars, law, phi, angle, p_target):
    """The factored state at direction(angle) that carries p_target, or None
    when the section cannot carry it at any depth."""
    s_min, s_max = section.extent(direction(angle))
    size = s_max - s_min
    lo, hi = 1e-6 * size, 100.0 * size
    f = lambda c: factored_forces(section, bars, law, phi, angle, c)[0] - p_target
    flo, fhi = f(lo), f(hi)
    if fhi < 0 or flo > 0:
        return None
    c = illinois(f, lo, flo, hi, fhi, 1e-12 * size, 1e-9 * max(1.0, abs(p_target)))
    return factored_forces(section, bars, law, phi, angle, c)


def moment_strength(section, bars, law, phi, p_target, mx_dir, my_dir, guess=None):
    """The exact factored moment strength at the axial load p_target in the
    direction of the moment vector (mx_dir, my_dir), both not negative: the
    neutral-axis angle is searched until the moment vector of the state that
    carries p_target points that way.  Returns (Mx, My, angle), or None when
    no state carries the load.  guess: an angle to start from (the answer for
    a neighbouring load or direction)."""
    norm = math.hypot(mx_dir, my_dir)
    cx, cy = mx_dir / norm, my_dir / norm

    def at(angle):
        st = depth_for_load(section, bars, law, phi, angle, p_target)
        return None if st is None else (st[1], st[2])

    def cross(m):
        # Zero when the moment vector points along (cx, cy); it grows as the
        # compression turns from +x (a moment about y) to +y (about x).
        return m[0] * cy - m[1] * cx

    # Compression toward +y for a moment about x, toward +x for one about y.
    a = math.atan2(cx, cy) if guess is None else guess
    ma = at(a)
    if ma is None:
        return None
    fa = cross(ma)
    step = math.radians(5.0) if fa < 0 else -math.radians(5.0)
    for _ in range(72):
        if fa == 0:
            return ma[0], ma[1], a
        b = a + step
        mb = at(b)
        if mb is None:
            return None
        fb = cross(mb)
        if (fa > 0) != (fb > 0) and mb[0] * cx + mb[1] * cy > 0:
            g = lambda t: cross(at(t))
            t = illinois(g, a, fa, b, fb, 1e-12, 1e-10 * max(1.0, math.hypot(*mb)))
            m = at(t)
            return m[0], m[1], t
        a, ma, fa = b, mb, fb
    return None
