#include "format/appendf.h"

#include "format/exact_decimal.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace colstr {

namespace {

// std::to_chars of a double with a precision is printf's conversion, digit
// for digit, in the C locale, and costs a fraction of it; the C++ library
// of the browser build has no floating-point to_chars, so printf it is.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define COLSTR_REALS_BY_TO_CHARS 1
#endif

constexpr int MAX_PRECISION = 40;

void append_real(std::string& out, double v, int precision, char conversion) {
  // A fixed double has at most 309 digits before the point.
  char buf[309 + 2 + MAX_PRECISION + 8];
  const int exact = conversion == 'f'   ? exact_fixed(buf, v, precision)
                    : conversion == 'g' ? exact_general(buf, v, precision)
                                        : -1;
  if (exact >= 0) {
    out.append(buf, size_t(exact));
    return;
  }
#ifdef COLSTR_REALS_BY_TO_CHARS
  {
    const std::chars_format how = conversion == 'f'   ? std::chars_format::fixed
                                  : conversion == 'e' ? std::chars_format::scientific
                                                      : std::chars_format::general;
    const auto r = std::to_chars(buf, buf + sizeof buf, v, how, precision);
    if (r.ec == std::errc()) {
      out.append(buf, size_t(r.ptr - buf));
      return;
    }
  }
#endif
  const char fmt[5] = {'%', '.', '*', conversion, '\0'};
  const int n = std::snprintf(buf, sizeof buf, fmt, precision, v);
  if (n > 0) out.append(buf, size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1);
}

void append_int(std::string& out, int v) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, size_t(r.ptr - buf));
}

// The precision of a "%.N" conversion starting at fmt[i] == '%', or -1; *end
// is set past the conversion letter.
struct Conversion {
  char letter = 0;    // 0: not one this file makes
  int precision = -1;
  const char* end = nullptr;
};

Conversion read_conversion(const char* p) {
  Conversion c;
  ++p;  // '%'
  if (*p == '%' || *p == 'd' || *p == 'c' || *p == 's') {
    c.letter = *p;
    c.end = p + 1;
    return c;
  }
  if (*p != '.') return c;
  ++p;
  int precision = 0;
  int digits = 0;
  while (*p >= '0' && *p <= '9' && digits < 3) {
    precision = precision * 10 + (*p - '0');
    ++p;
    ++digits;
  }
  if (digits == 0 || precision > MAX_PRECISION) return c;
  if (*p != 'f' && *p != 'e' && *p != 'g') return c;
  c.letter = *p;
  c.precision = precision;
  c.end = p + 1;
  return c;
}

// Appends fmt with its arguments when every conversion is one
// read_conversion knows; false, with out as it was, at the first it does
// not.
bool append_known(std::string& out, const char* fmt, va_list ap) {
  const size_t start = out.size();
  const char* p = fmt;
  while (const char* q = std::strchr(p, '%')) {
    const Conversion c = read_conversion(q);
    if (!c.letter) {
      out.resize(start);
      return false;
    }
    out.append(p, size_t(q - p));
    switch (c.letter) {
      case '%': out += '%'; break;
      case 'd': append_int(out, va_arg(ap, int)); break;
      case 'c': out += char(va_arg(ap, int)); break;
      case 's': {
        const char* s = va_arg(ap, const char*);
        out += s ? s : "(null)";
        break;
      }
      default: append_real(out, va_arg(ap, double), c.precision, c.letter); break;
    }
    p = c.end;
  }
  out += p;
  return true;
}

}  // namespace

void append_fixed(std::string& out, double v, int precision) {
  append_real(out, v, precision < 0 ? 0 : precision > MAX_PRECISION ? MAX_PRECISION : precision, 'f');
}

void append_exponent(std::string& out, double v, int precision) {
  append_real(out, v, precision < 0 ? 0 : precision > MAX_PRECISION ? MAX_PRECISION : precision, 'e');
}

void append_general(std::string& out, double v, int precision) {
  append_real(out, v, precision < 0 ? 0 : precision > MAX_PRECISION ? MAX_PRECISION : precision, 'g');
}

void appendf(std::string& out, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const bool done = append_known(out, fmt, ap);
  va_end(ap);
  if (done) return;
  char buf[512];
  va_start(ap, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0) return;
  if (size_t(n) < sizeof buf) {
    out.append(buf, size_t(n));
    return;
  }
  const size_t at = out.size();
  out.resize(at + size_t(n) + 1);
  va_start(ap, fmt);
  std::vsnprintf(out.data() + at, size_t(n) + 1, fmt, ap);
  va_end(ap);
  out.resize(at + size_t(n));
}

}  // namespace colstr
