// Checks the program's float elementary functions (src/numeric/) against a
// higher-precision reference: the C library's long double functions, and
// libquadmath's __float128 ones where the long double value lies too near
// the midway point between two floats to tell the rounding.
//
//   g++ -std=c++20 -O2 -ffp-contract=off -Isrc tools/elementary/check.cpp \
//       src/numeric/elementary.cpp -lquadmath -o build/elementary-check
//   build/elementary-check atanf 0 inf        every float from 0 to infinity
//   build/elementary-check sinf 0 64 [STEP]   every STEP-th float from 0 to 64
//   build/elementary-check powf SEED COUNT    random pairs
//   build/elementary-check same sinf 0 64 [STEP]   (or same powf SEED COUNT)
//       the functions' double fast path against their exact two-double
//       path, bit for bit, instead of against the reference
//
// Prints the arguments checked, how many needed __float128, and every
// argument whose float is not the correctly rounded value (exit status 1).
#include <quadmath.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "numeric/elementary.h"

namespace {

float float_of(uint32_t b) {
  float x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

uint32_t bits_of(float x) {
  uint32_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// Whether v lies within 2^-58 (relative) of a midway point between floats.
bool near_midpoint(long double v) {
  const float f = float(v);
  if (std::isinf(f) || f == 0) return false;
  const long double lo = ((long double)f + std::nextafter(f, -INFINITY)) / 2;
  const long double hi = ((long double)f + std::nextafter(f, INFINITY)) / 2;
  const long double d = std::fmin(std::fabs(v - lo), std::fabs(v - hi));
  return d <= std::fabs(v) * 0x1p-58L;
}

long quad_used = 0;

float reference1(const std::string& fn, float x) {
  long double v;
  if (fn == "atanf") v = atanl(x);
  else if (fn == "sinf") v = sinl(x);
  else if (fn == "cosf") v = cosl(x);
  else v = logl(x);
  if (!near_midpoint(v)) return float(v);
  ++quad_used;
  __float128 q = x;
  if (fn == "atanf") q = atanq(q);
  else if (fn == "sinf") q = sinq(q);
  else if (fn == "cosf") q = cosq(q);
  else q = logq(q);
  return float(q);
}

float mine1(const std::string& fn, float x) {
  namespace e = colstr::elementary;
  if (fn == "atanf") return e::atanf(x);
  if (fn == "sinf") return e::sinf(x);
  if (fn == "cosf") return e::cosf(x);
  return e::logf(x);
}

float exact1(const std::string& fn, float x) {
  namespace e = colstr::elementary::exact;
  if (fn == "atanf") return e::atanf(x);
  if (fn == "sinf") return e::sinf(x);
  if (fn == "cosf") return e::cosf(x);
  return e::logf(x);
}

bool same(float a, float b) { return bits_of(a) == bits_of(b) || (a != a && b != b); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: elementary-check FUNCTION FROM TO [STEP] | powf SEED COUNT\n");
    return 2;
  }
  // "same": the fast path against the exact path rather than the reference.
  const bool against_exact = std::string(argv[1]) == "same";
  if (against_exact) {
    ++argv;
    --argc;
    if (argc < 4) return 2;
  }
  const std::string fn = argv[1];
  long checked = 0, wrong = 0;
  if (fn == "powf") {
    std::mt19937_64 rng(std::strtoull(argv[2], nullptr, 10));
    const long count = std::strtol(argv[3], nullptr, 10);
    // Bases and exponents as the biaxial contour makes them: ratios of
    // moments (0 to a few) to exponents of 1 to 3 and their inverses, and
    // then any positive float to moderate exponents.
    std::uniform_real_distribution<float> ratio(0.0f, 4.0f), expo(0.3f, 3.5f);
    for (long i = 0; i < count; ++i) {
      float x, y;
      if (i % 2) {
        x = ratio(rng), y = expo(rng);
      } else {
        x = float_of(uint32_t(rng() % 0x7f800000u));
        y = std::uniform_real_distribution<float>(-8.0f, 8.0f)(rng);
      }
      long double v = powl(x, y);
      float ref;
      if (against_exact) {
        ref = colstr::elementary::exact::powf(x, y);
      } else if (near_midpoint(v)) {
        ++quad_used;
        ref = float(powq(x, y));
      } else {
        ref = float(v);
      }
      const float got = colstr::elementary::powf(x, y);
      ++checked;
      if (!same(got, ref) && wrong++ < 20)
        std::printf("powf(%a, %a): %a, correctly rounded %a\n", x, y, got, ref);
    }
  } else {
    const float from = std::strtof(argv[2], nullptr), to = std::strtof(argv[3], nullptr);
    const uint32_t step = argc > 4 ? uint32_t(std::strtoul(argv[4], nullptr, 10)) : 1;
    for (uint64_t b = bits_of(from); b <= bits_of(to); b += step) {
      const float x = float_of(uint32_t(b));
      const float got = mine1(fn, x), ref = against_exact ? exact1(fn, x) : reference1(fn, x);
      ++checked;
      if (!same(got, ref) && wrong++ < 20) std::printf("%s(%a): %a, correctly rounded %a\n", fn.c_str(), x, got, ref);
    }
  }
  std::printf("%s: %ld arguments, %ld decided by __float128, %ld not correctly rounded\n", fn.c_str(),
              checked, quad_used, wrong);
  return wrong ? 1 : 0;
}
