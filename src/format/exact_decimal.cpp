#include "format/exact_decimal.h"

#include <cstdint>
#include <cstring>

#ifdef __SIZEOF_INT128__

namespace colstr {

namespace {

using u128 = unsigned __int128;

// v = (-1)^negative * m * 2^e with m odd, or m = 0; false for NaN and
// infinities.
bool decompose(double v, bool& negative, uint64_t& m, int& e) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  negative = b >> 63;
  const int be = int((b >> 52) & 0x7ff);
  m = b & 0x000fffffffffffffULL;
  if (be == 0x7ff) return false;
  if (be == 0) {
    e = -1074;
  } else {
    m |= 1ULL << 52;
    e = be - 1075;
  }
  if (m == 0) {
    e = 0;
    return true;
  }
  const int z = __builtin_ctzll(m);
  m >>= z;
  e += z;
  return true;
}

struct Powers {
  u128 ten[39];   // 10^0 .. 10^38, the last below 2^128
  u128 five[41];  // 5^0 .. 5^40
  constexpr Powers() : ten(), five() {
    ten[0] = five[0] = 1;
    for (int i = 1; i < 39; ++i) ten[i] = ten[i - 1] * 10;
    for (int i = 1; i < 41; ++i) five[i] = five[i - 1] * 5;
  }
};
constexpr Powers POWERS;

u128 power_of_ten(int n) { return POWERS.ten[n]; }

// The number of decimal digits of n > 0.
int digit_count(u128 n) {
  const uint64_t hi = uint64_t(n >> 64);
  const int bits = hi ? 128 - __builtin_clzll(hi) : 64 - __builtin_clzll(uint64_t(n));
  // t = floor(bits * log10 2) (1233 / 4096 just below log10 2): n lies
  // between 10^(t-1) and 10^(t+1).
  const int t = (bits * 1233) >> 12;
  return n >= POWERS.ten[t] ? t + 1 : t;
}

constexpr char PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal digits of q, at least `width` of them with leading
// zeros; returns their count.
int write_digits(char* out, uint64_t q, int width) {
  int n = 1;
  for (uint64_t p = 10; n < 20 && q >= p; p *= 10) ++n;
  if (n < width) n = width;
  char* at = out + n;
  while (q >= 100) {
    at -= 2;
    std::memcpy(at, PAIRS + 2 * (q % 100), 2);
    q /= 100;
  }
  if (q >= 10) {
    at -= 2;
    std::memcpy(at, PAIRS + 2 * q, 2);
  } else {
    *--at = char('0' + q);
  }
  while (at > out) *--at = '0';
  return n;
}

// q rounded from the exact quotient n / 2^s, ties to even.
u128 shift_rounded(u128 n, int s) {
  if (s == 0) return n;
  if (s >= 128) return 0;  // n < 2^127 here, so below one half
  const u128 q = n >> s, rem = n - (q << s), half = u128(1) << (s - 1);
  return rem > half || (rem == half && (q & 1)) ? q + 1 : q;
}

// q rounded from the exact quotient n / d, ties to even.
u128 divide_rounded(u128 n, u128 d) {
  const u128 q = n / d, rem = n - q * d;
  return rem * 2 > d || (rem * 2 == d && (q & 1)) ? q + 1 : q;
}

// The exact product a * b as hi + lo (Dekker; no fused multiply-add).
void exact_product(double a, double b, double& hi, double& lo) {
  auto split = [](double x, double& h, double& l) {
    const double c = 134217729.0 * x;  // 2^27 + 1
    h = c - (c - x);
    l = x - h;
  };
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  hi = a * b;
  lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
}

// The powers of ten a double holds exactly.
constexpr double EXACT_TEN[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// |v| * 10^k rounded to an integer, ties to even, for a v of at most 24
// significant bits and 0 <= k <= 22: the product is exact as hi + lo, and
// lo decides where hi lies exactly midway.
double scaled_rounded(double av, int k) {
  double hi, lo;
  exact_product(av, EXACT_TEN[k], hi, lo);
  const double q = (hi + 0x1p52) - 0x1p52;  // nearest, ties to even (hi < 2^52)
  const double frac = hi - q;
  if ((frac == 0.5 || frac == -0.5) && lo != 0) return lo > 0 ? hi + 0.5 : hi - 0.5;
  return q;
}

// The first `precision` (at most 14) significant digits of |v|, rounded,
// and the decimal exponent of the first, for a v of at most 24 significant
// bits from about 1e-13 to 1e8; false outside that range.
bool digits_in_double(double av, int b2, int precision, uint64_t& q, int& X) {
  // b2 = floor(log2 |v|), so the exponent X is X0 or X0 + 1.
  const int X0 = (b2 * 1233) >> 12;  // floor(b2 * log10 2), b2 >= 0 or < 0 alike
  const int k = precision - 1 - X0;
  if (k < 1 || k > 22) return false;
  double s = scaled_rounded(av, k);
  X = X0;
  if (s >= EXACT_TEN[precision]) {
    // One digit too many: the exponent is X0 + 1.
    s = scaled_rounded(av, k - 1);
    X = X0 + 1;
  }
  if (s >= EXACT_TEN[precision]) {  // rounded up to 10^precision
    s = EXACT_TEN[precision - 1];
    ++X;
  }
  q = uint64_t(s);
  return true;
}

// The first `precision` significant digits of m * 2^e (m < 2^24, e >= -40,
// below 2^128), rounded, and the decimal exponent of the first: |v| = N *
// 10^-k exactly with N an integer below 2^128.
void exact_digits(uint64_t m, int e, int precision, u128& q, int& X) {
  u128 N;
  int k;
  if (e >= 0) {
    N = u128(m) << e;
    k = 0;
  } else {
    N = u128(m) * POWERS.five[-e];
    k = -e;
  }
  const int D = digit_count(N);
  X = D - 1 - k;
  if (D > precision) {
    q = divide_rounded(N, power_of_ten(D - precision));
    if (q == power_of_ten(precision)) {
      q /= 10;
      ++X;
    }
  } else {
    q = N * power_of_ten(precision - D);
  }
}

// Writes exactly n decimal digits of q < 10^n, with leading zeros.
void write_counted(char* out, uint64_t q, int n) {
  char* at = out + n;
  for (; n >= 2; n -= 2) {
    at -= 2;
    std::memcpy(at, PAIRS + 2 * (q % 100), 2);
    q /= 100;
  }
  if (n) *--at = char('0' + q);
}

// Writes the nine digits of q < 10^9 from one product: y = q * STEP / 2^57
// is q / 10^8 with the first digit above the point, and each product of
// the fraction by 100 brings the next two digits above it.  STEP is 0.25
// above 2^57 / 10^8, so y runs at most q * 0.25 / 2^57 < 1.8e-9 over q /
// 10^8; after j products by 100 that is below 1.8e-9 * 100^j, while the
// exact fraction then is a multiple of 100^j / 10^8 and so at least that
// far below the next whole number: every digit is the exact one.
void write_nine(char* out, uint32_t q) {
  constexpr uint64_t STEP = 1441151881;  // ceil(2^57 / 10^8)
  constexpr uint64_t FRACTION = (uint64_t(1) << 57) - 1;
  uint64_t y = uint64_t(q) * STEP;
  out[0] = char('0' + (y >> 57));
  y = (y & FRACTION) * 100;
  std::memcpy(out + 1, PAIRS + 2 * (y >> 57), 2);
  y = (y & FRACTION) * 100;
  std::memcpy(out + 3, PAIRS + 2 * (y >> 57), 2);
  y = (y & FRACTION) * 100;
  std::memcpy(out + 5, PAIRS + 2 * (y >> 57), 2);
  y = (y & FRACTION) * 100;
  std::memcpy(out + 7, PAIRS + 2 * (y >> 57), 2);
}

// n * 2^e rounded to an integer, ties to even (n < 2^(bits - 1)).
template <class U>
U times_power_of_two(U n, int e) {
  if (e >= 0) return n << e;
  const int s = -e;
  if (s >= int(sizeof(U) * 8)) return 0;  // below one half
  const U q = n >> s, rem = n - (q << s), half = U(1) << (s - 1);
  return rem > half || (rem == half && (q & 1)) ? q + 1 : q;
}

// The digits of |v| = m * 2^e (m < 2^24) to `precision` <= 9 significant
// places, rounded, and the decimal exponent of the first, from |v| * 10^k
// made exactly in integers (64-bit ones for the usual magnitudes, from
// about 1e-3 up); false where 10^k would not fit (|v| at or above
// 10^(precision - 1) or below about 1e-22).
bool digits_in_integers(uint64_t m, int e, int b2, int precision, uint64_t& q, int& X) {
  const int X0 = (b2 * 1233) >> 12;  // floor(b2 * log10 2): X is X0 or X0 + 1
  int k = precision - 1 - X0;
  if (k < 1 || k > 31) return false;
  // m * 10^k < 2^24 * 10^11 < 2^61, or < 2^24 * 10^31 < 2^128; the product
  // by 2^e is below 10^(precision + 1).
  auto scaled = [&](int kk) -> uint64_t {
    if (kk <= 11) return times_power_of_two<uint64_t>(m * uint64_t(POWERS.ten[kk]), e);
    return uint64_t(times_power_of_two<u128>(u128(m) * POWERS.ten[kk], e));
  };
  const uint64_t limit = uint64_t(POWERS.ten[precision]);
  uint64_t s = scaled(k);
  X = X0;
  if (s >= limit) {
    s = scaled(--k);
    X = X0 + 1;
  }
  if (s >= limit) {  // rounded up to 10^precision
    s = limit / 10;
    ++X;
  }
  q = s;
  return true;
}

}  // namespace

int exact_fixed(char* out, double v, int precision) {
  if (precision < 0 || precision > 6) return -1;
  bool negative;
  uint64_t m;
  int e;
  if (!decompose(v, negative, m, e)) return -1;
  if (m != 0 && 64 - __builtin_clzll(m) + e > 40) return -1;  // |v| >= 2^40
  // v * 10^precision = m * 10^precision * 2^e, rounded to an integer.
  u128 q = u128(m) * power_of_ten(precision);
  q = e >= 0 ? q << e : shift_rounded(q, -e);
  int n = 0;
  if (negative) out[n++] = '-';
  char digits[48];
  const int nd = write_digits(digits, uint64_t(q), precision + 1);  // q < 2^61
  std::memcpy(out + n, digits, size_t(nd - precision));
  n += nd - precision;
  if (precision > 0) {
    out[n++] = '.';
    std::memcpy(out + n, digits + nd - precision, size_t(precision));
    n += precision;
  }
  return n;
}

namespace {

// %g's text of the digits q (exactly `precision` of them, the first of
// exponent X) after the n bytes (the sign) already in out.  The digits are
// written once, where most of them stay: after "0.000" for a small fixed
// value, else one place on, for the leading digits (or the first) to move
// back over the point.
[[gnu::always_inline]] inline int place_general(char* out, int n, uint64_t q, int X, int precision) {
  const bool scientific = X < -4 || X >= precision;
  const int first = !scientific && X < 0 ? n + 1 - X : n + 1;
  char* const digits = out + first;
  if (precision == 9) {
    write_nine(digits, uint32_t(q));
  } else {
    write_counted(digits, q, precision);
  }
  // %g drops the zeros that end the fraction, and a point left bare.
  int nd = precision;
  while (nd > 1 && digits[nd - 1] == '0') --nd;

  if (!scientific && X < 0) {
    out[n] = '0';
    out[n + 1] = '.';
    for (int i = n + 2; i < first; ++i) out[i] = '0';
    return first + nd;
  }
  // X + 1 digits before the point (1 in scientific form).
  const int lead = scientific ? 1 : X + 1;
  for (int i = 0; i < lead; ++i) out[n + i] = digits[i];
  int end = n + lead;
  if (nd > lead) {
    out[end] = '.';
    end = first + nd;
  }
  if (scientific) {
    out[end++] = 'e';
    out[end++] = X < 0 ? '-' : '+';
    const int ax = X < 0 ? -X : X;
    if (ax >= 100) out[end++] = char('0' + ax / 100);
    out[end++] = char('0' + ax / 10 % 10);
    out[end++] = char('0' + ax % 10);
  }
  return end;
}

// Every value the common way does not cover: more than 24 significant
// bits, more than 9 digits, the smallest and the largest magnitudes.
[[gnu::noinline]] int general_other(char* out, int n, double v, int precision) {
  bool negative;
  uint64_t m;
  int e;
  if (!decompose(v, negative, m, e) || m >= (1ULL << 24)) return -1;
  const int b2 = 63 - __builtin_clzll(m) + e;  // floor(log2 |v|)
  uint64_t q;
  int X;
  if (precision <= 14 && digits_in_double(negative ? -v : v, b2, precision, q, X)) {
    return place_general(out, n, q, X, precision);
  }
  if (e < -40 || b2 >= 128) return -1;
  u128 q128;
  exact_digits(m, e, precision, q128, X);
  return place_general(out, n, uint64_t(q128), X, precision);  // below 10^17
}

}  // namespace

int exact_general(char* out, double v, int precision) {
  if (precision < 1 || precision > 17) return -1;
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int be = int((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & 0x000fffffffffffffULL;
  int n = 0;
  if (bits >> 63) out[n++] = '-';
  if (be == 0 && fraction == 0) {
    out[n++] = '0';
    return n;
  }
  // The common case: a normal value of at most 24 significant bits (a
  // float) to at most 9 digits.
  constexpr uint64_t BELOW_24_BITS = (uint64_t(1) << 29) - 1;
  uint64_t q;
  int X;
  if (precision <= 9 && be != 0 && be != 0x7ff && (fraction & BELOW_24_BITS) == 0 &&
      digits_in_integers((fraction | (uint64_t(1) << 52)) >> 29, be - 1075 + 29, be - 1023,
                         precision, q, X)) {
    return place_general(out, n, q, X, precision);
  }
  return general_other(out, n, v, precision);
}

}  // namespace colstr

#else

namespace colstr {

// Without 128-bit integers every value is left to the general way.
int exact_fixed(char*, double, int) { return -1; }
int exact_general(char*, double, int) { return -1; }

}  // namespace colstr

#endif
