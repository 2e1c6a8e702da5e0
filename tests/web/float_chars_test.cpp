// The page's to_chars of a float (web/float_chars.h, for Emscripten's
// libc++, which lacks one) against the native library's: the same text for
// every 997th bit pattern of a float -- normal, subnormal, whole numbers
// beyond 2^24, both signs, infinities and NaNs -- and for values a deck holds.
#include "float_chars.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

int main() {
  long checked = 0, differ = 0;
  auto check = [&](float v) {
    char a[64], b[64];
    const auto ra = std::to_chars(a, a + sizeof a, v);
    const auto rb = colstr_web::shortest_float(b, b + sizeof b, v);
    const std::string sa(a, ra.ptr), sb(b, rb.ptr);
    ++checked;
    if (sa != sb && ++differ <= 10) std::printf("%s: library \"%s\", page \"%s\"\n", sa.c_str(),
                                                sa.c_str(), sb.c_str());
  };
  for (uint64_t u = 0; u <= 0xFFFFFFFFu; u += 997) {
    const uint32_t bits = uint32_t(u);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    check(v);
  }
  for (float v : {0.0f, -0.0f, 1.0f, 0.1f, 20.0f, 4.0f, 60.0f, 0.003f, 3644.1455f, 29000.0f,
                  1e10f, 1.5e10f, 123456789.0f, 16777217.0f, 1e-5f, 1e-45f, 3.4028235e38f})
    check(v);
  std::printf("%ld floats, %ld written differently\n", checked, differ);
  return differ == 0 ? 0 : 1;
}
