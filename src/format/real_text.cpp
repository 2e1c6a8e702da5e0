#include "format/real_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace colstr {

std::string real_text(float v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
#else
  return real_text_by_printf(v);
#endif
}

std::string real_text_by_printf(float v) {
  std::string out;
  if (std::signbit(v)) out += '-';
  if (std::isnan(v)) return out + "nan";
  if (std::isinf(v)) return out + "inf";
  const double a = std::fabs(double(v));
  if (a == 0) return out + "0";
  // The fewest digits that give back v: printf's %.*e is exact, so the
  // P-digit decimal nearest v is tried for P = 1..9 (9 always suffice).
  char e[32];
  for (int p = 0; p < 9; ++p) {
    std::snprintf(e, sizeof e, "%.*e", p, a);
    if (std::strtof(e, nullptr) == float(a)) break;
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
  char buf[64];
  if (fixed <= sci) {
    if (x >= nd - 1) {
      // A whole number is written exactly, every digit, not its shortest
      // digits padded with zeros.
      std::snprintf(buf, sizeof buf, "%.0f", a);
      return out + buf;
    }
    if (x >= 0) {
      out.append(digits, size_t(x + 1));
      out += '.';
      out.append(digits + x + 1, size_t(nd - x - 1));
      return out;
    }
    out += "0.";
    out.append(size_t(-x - 1), '0');
    out.append(digits, size_t(nd));
    return out;
  }
  out += digits[0];
  if (nd > 1) {
    out += '.';
    out.append(digits + 1, size_t(nd - 1));
  }
  std::snprintf(buf, sizeof buf, "e%c%02d", x < 0 ? '-' : '+', ax);
  return out + buf;
}

}  // namespace colstr
