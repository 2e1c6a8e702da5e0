#include "format/report_file.h"

#include <cstdio>

namespace colstr {

namespace {
constexpr char LF = 10, CR = 13, FF = 12;
}

void report_line(ReportFile& rep, const char* text, int len) {
  if (!rep.f) return;
  char control = len > 0 ? text[0] : ' ';
  const char* t = len > 0 ? text + 1 : text;
  int n = len > 0 ? len - 1 : 0;
  switch (control) {
    case '0':
      if (rep.owed) std::fputc(LF, rep.f);
      std::fputc(LF, rep.f);
      break;
    case '1':
      std::fputc(FF, rep.f);
      break;
    case '+':
      break;
    default:
      if (rep.owed) std::fputc(LF, rep.f);
      break;
  }
  std::fwrite(t, 1, size_t(n), rep.f);
  std::fputc(CR, rep.f);
  rep.owed = true;
}

bool report_close(ReportFile& rep) {
  if (!rep.f) return true;
  if (rep.owed) std::fputc(LF, rep.f);
  rep.owed = false;
  bool ok = !std::ferror(rep.f);
  if (std::fclose(rep.f) != 0) ok = false;
  rep.f = nullptr;
  return ok;
}

}  // namespace colstr
