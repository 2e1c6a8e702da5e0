// Prints a digest of the bits the program's elementary functions give over
// millions of arguments: every 997th float (both signs, all exponents) and
// arguments as the program makes them.  Built natively and for node by
// Emscripten (tests/web/same_elementary_bits.sh); the two must print the
// same.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "numeric/elementary.h"

namespace {

namespace e = colstr::elementary;

struct Digest {
  uint64_t h = 1469598103934665603ULL;
  long n = 0;
  void add(uint64_t bits) {
    for (int k = 0; k < 8; ++k) {
      h ^= (bits >> (8 * k)) & 0xff;
      h *= 1099511628211ULL;
    }
    ++n;
  }
  // A NaN counts as one value: WebAssembly does not keep NaN payloads and
  // signs as x86 does, and the program prints every NaN alike.
  void add(float v) {
    if (v != v) v = __builtin_nanf("");
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    add(uint64_t(b));
  }
  void add(double v) {
    if (v != v) v = __builtin_nan("");
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    add(b);
  }
  void print(const char* name) const {
    std::printf("%-7s %9ld arguments  %016llx\n", name, n, (unsigned long long)h);
  }
};

float float_of(uint32_t b) {
  float x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// A small generator of its own, the same on every platform.
uint32_t next(uint64_t& s) {
  s = s * 6364136223846793005ULL + 1442695040888963407ULL;
  return uint32_t(s >> 33);
}

}  // namespace

int main() {
  Digest atan, sin, cos, log, pow, atan2, hypot, dsin, dcos, dpow, dlog10;
  for (uint64_t b = 0; b < 0x100000000ULL; b += 997) {
    const float x = float_of(uint32_t(b));
    atan.add(e::atanf(x));
    sin.add(e::sinf(x));
    cos.add(e::cosf(x));
    log.add(e::logf(x));
  }
  uint64_t s = 22;
  for (int i = 0; i < 2000000; ++i) {
    // Angles of bar layouts and drawings, ratios of moments, exponents of
    // the biaxial contour, and any two floats.
    const float angle = float(next(s) % 100000) * 0.0000628f, ratio = float(next(s)) * 0x1p-30f;
    const float expo = 0.3f + float(next(s)) * 0x1p-32f * 3.2f;
    const float any1 = float_of(next(s) ^ (next(s) << 1)), any2 = float_of(next(s) ^ (next(s) << 1));
    sin.add(e::sinf(angle));
    cos.add(e::cosf(angle));
    atan.add(e::atanf(ratio));
    pow.add(e::powf(ratio, expo));
    pow.add(e::powf(any1, any2));
    atan2.add(e::atan2f(any1, any2));
    hypot.add(e::hypotf(any1, any2));
    const double t = double(angle), x = double(ratio) * 1000.0 + 1e-3;
    dsin.add(e::sin(t));
    dcos.add(e::cos(t));
    dpow.add(e::pow(double(ratio), double(expo)));
    dpow.add(e::pow(x, -1.0 / double(expo)));
    dlog10.add(e::log10(x));
  }
  atan.print("atanf");
  sin.print("sinf");
  cos.print("cosf");
  log.print("logf");
  pow.print("powf");
  atan2.print("atan2f");
  hypot.print("hypotf");
  dsin.print("sin");
  dcos.print("cos");
  dpow.print("pow");
  dlog10.print("log10");
  return 0;
}
