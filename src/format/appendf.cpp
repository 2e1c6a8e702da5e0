#include "format/appendf.h"

#include <cstdarg>
#include <cstdio>

namespace colstr {

void appendf(std::string& out, const char* fmt, ...) {
  char buf[512];
  va_list ap;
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
