// The shortest text of a float that reads back as the same float, as
// std::to_chars(first, last, float) gives it: the fewest significant digits
// that round-trip, written fixed or with an exponent, whichever is shorter
// (fixed on a tie), as printf would write them.
//
// Emscripten 3.1.6's libc++ (13) has no floating-point to_chars; the page's
// build includes this header before every source (-include), which adds the
// overload the core calls.  The native build never sees it.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace colstr_web {

// Precondition: first..last has room for the text (48 bytes always do).
inline std::to_chars_result shortest_float(char* first, char* last, float v) {
  char out[64];
  int n = 0;
  if (std::signbit(v)) out[n++] = '-';
  if (std::isnan(v) || std::isinf(v)) {
    std::memcpy(out + n, std::isnan(v) ? "nan" : "inf", 3);
    n += 3;
  } else if (v == 0) {
    out[n++] = '0';
  } else {
    // The fewest digits that round-trip: printf's %.*e is exact, so the
    // P-digit decimal nearest v is tried for P = 1..9 (9 always suffice).
    char e[32];
    for (int p = 0; p < 9; ++p) {
      std::snprintf(e, sizeof e, "%.*e", p, double(std::fabs(v)));
      if (std::strtof(e, nullptr) == std::fabs(v)) break;
    }
    char digits[16];
    int nd = 0;
    const char* c = e;
    for (; *c != 'e'; ++c)
      if (*c != '.') digits[nd++] = *c;
    const int x = std::atoi(c + 1);
    while (nd > 1 && digits[nd - 1] == '0') --nd;
    // Lengths of the two forms, without the sign.
    const int fixed = x >= nd - 1 ? x + 1 : x >= 0 ? nd + 1 : 1 - x + nd;
    const int ax = x < 0 ? -x : x;
    const int sci = nd + (nd > 1) + 2 + (ax >= 100 ? 3 : 2);
    if (fixed <= sci) {
      if (x >= nd - 1) {
        // A whole number is written exactly, every digit (as %.0f would),
        // not its shortest digits padded with zeros.
        n += std::snprintf(out + n, sizeof out - n, "%.0f", double(std::fabs(v)));
      } else if (x >= 0) {
        std::memcpy(out + n, digits, x + 1), n += x + 1;
        out[n++] = '.';
        std::memcpy(out + n, digits + x + 1, nd - x - 1), n += nd - x - 1;
      } else {
        out[n++] = '0', out[n++] = '.';
        for (int k = 1; k < -x; ++k) out[n++] = '0';
        std::memcpy(out + n, digits, nd), n += nd;
      }
    } else {
      out[n++] = digits[0];
      if (nd > 1) {
        out[n++] = '.';
        std::memcpy(out + n, digits + 1, nd - 1), n += nd - 1;
      }
      n += std::snprintf(out + n, sizeof out - n, "e%c%02d", x < 0 ? '-' : '+', ax);
    }
  }
  if (last - first < n) return {last, std::errc::value_too_large};
  std::memcpy(first, out, n);
  return {first + n, std::errc()};
}

}  // namespace colstr_web

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, float v) {
  return colstr_web::shortest_float(first, last, v);
}
}  // namespace std
#endif
