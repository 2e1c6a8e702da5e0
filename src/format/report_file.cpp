#include "format/report_file.h"


namespace colstr {

namespace {
constexpr char LF = 10, CR = 13, FF = 12;
}

void report_line(ReportFile& rep, const char* text, int len) {
  char control = len > 0 ? text[0] : ' ';
  const char* t = len > 0 ? text + 1 : text;
  int n = len > 0 ? len - 1 : 0;
  switch (control) {
    case '0':
      if (rep.owed) rep.text += LF;
      rep.text += LF;
      break;
    case '1':
      rep.text += FF;
      break;
    case '+':
      break;
    default:
      if (rep.owed) rep.text += LF;
      break;
  }
  rep.text.append(t, size_t(n));
  rep.text += CR;
  rep.owed = true;
}

void report_end(ReportFile& rep) {
  if (rep.owed) rep.text += LF;
  rep.owed = false;
}

}  // namespace colstr
