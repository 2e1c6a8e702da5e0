#include "format/exact_decimal.h"

#include <charconv>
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

// Writes the decimal digits of q (q < 10^38), at least `width` of them
// with leading zeros; returns their count.
int write_digits(char* out, u128 q, int width) {
  char buf[48];
  char* end;
  // In 64-bit halves: a 128-bit division is costly.
  const uint64_t E19 = 10000000000000000000ULL;
  if ((q >> 64) == 0 && uint64_t(q) < E19) {
    end = std::to_chars(buf, buf + sizeof buf, uint64_t(q)).ptr;
  } else {
    end = std::to_chars(buf, buf + sizeof buf, uint64_t(q / E19)).ptr;
    char* lo = end;
    end = std::to_chars(lo, buf + sizeof buf, uint64_t(q % E19)).ptr;
    const int nlo = int(end - lo);
    std::memmove(lo + (19 - nlo), lo, size_t(nlo));
    std::memset(lo, '0', size_t(19 - nlo));
    end = lo + 19;
  }
  const int n = int(end - buf);
  const int pad = width > n ? width - n : 0;
  std::memset(out, '0', size_t(pad));
  std::memcpy(out + pad, buf, size_t(n));
  return n + pad;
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
  const int nd = write_digits(digits, q, precision + 1);
  std::memcpy(out + n, digits, size_t(nd - precision));
  n += nd - precision;
  if (precision > 0) {
    out[n++] = '.';
    std::memcpy(out + n, digits + nd - precision, size_t(precision));
    n += precision;
  }
  return n;
}

int exact_general(char* out, double v, int precision) {
  if (precision < 1 || precision > 17) return -1;
  bool negative;
  uint64_t m;
  int e;
  if (!decompose(v, negative, m, e)) return -1;
  int n = 0;
  if (negative) out[n++] = '-';
  if (m == 0) {
    out[n++] = '0';
    return n;
  }
  if (m >= (1ULL << 24) || e < -40 || 64 - __builtin_clzll(m) + e > 128) return -1;
  // |v| = N * 10^-k exactly, N an integer below 2^128.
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
  // The first `precision` significant digits, rounded.
  int X = D - 1 - k;  // decimal exponent of the leading digit
  u128 q;
  if (D > precision) {
    q = divide_rounded(N, power_of_ten(D - precision));
    if (q == power_of_ten(precision)) {
      q /= 10;
      ++X;
    }
  } else {
    q = N * power_of_ten(precision - D);
  }
  char digits[48];
  int nd = write_digits(digits, q, precision);
  // %g drops the zeros that end the fraction, and a point left bare.
  while (nd > 1 && digits[nd - 1] == '0') --nd;
  if (X < -4 || X >= precision) {
    out[n++] = digits[0];
    if (nd > 1) {
      out[n++] = '.';
      std::memcpy(out + n, digits + 1, size_t(nd - 1));
      n += nd - 1;
    }
    out[n++] = 'e';
    out[n++] = X < 0 ? '-' : '+';
    const int ax = X < 0 ? -X : X;
    if (ax >= 100) out[n++] = char('0' + ax / 100);
    out[n++] = char('0' + ax / 10 % 10);
    out[n++] = char('0' + ax % 10);
    return n;
  }
  if (X < 0) {
    out[n++] = '0';
    out[n++] = '.';
    for (int i = 0; i < -X - 1; ++i) out[n++] = '0';
    std::memcpy(out + n, digits, size_t(nd));
    return n + nd;
  }
  // X + 1 digits before the point (padded with zeros where %g's digits end).
  for (int i = 0; i <= X; ++i) out[n++] = i < nd ? digits[i] : '0';
  if (nd > X + 1) {
    out[n++] = '.';
    std::memcpy(out + n, digits + X + 1, size_t(nd - X - 1));
    n += nd - X - 1;
  }
  return n;
}

}  // namespace colstr

#else

namespace colstr {

// Without 128-bit integers every value is left to the general way.
int exact_fixed(char*, double, int) { return -1; }
int exact_general(char*, double, int) { return -1; }

}  // namespace colstr

#endif
