#include "driver/card_warnings.h"

#include <string>
#include <vector>

#include "driver/card_reader.h"
#include "format/layout.h"

namespace colstr {

namespace {

enum Cls : char { READ = 'R', SLOT = 'S', NONE = 'U' };

std::string span_text(int a, int b) {
  return a == b ? "column " + std::to_string(a)
                : "columns " + std::to_string(a) + "-" + std::to_string(b);
}

}  // namespace

void column_warnings(State& st, const CardInfo& card, const char* layout,
                     const std::string& beyond) {
  const std::string& t = card.text;
  const int len = int(t.size());
  if (len == 0) return;
  FieldSpan slots[64];
  const int nslot = layout_fields(layout, slots, 64);
  // What each column is: read by a field, in a field of the layout that was
  // not read, or in no field at all.  owner: the field read there.
  std::vector<char> cls(size_t(len) + 1, NONE);
  std::vector<int> owner(size_t(len) + 1, -1);
  for (int k = 0; k < nslot; ++k)
    for (int c = slots[k].first; c <= slots[k].last && c <= len; ++c) cls[size_t(c)] = SLOT;
  for (size_t k = 0; k < card.fields.size(); ++k) {
    const FieldInfo& f = card.fields[k];
    if (f.line != card.line) continue;
    for (int c = f.first; c <= f.last && c <= len; ++c) {
      cls[size_t(c)] = READ;
      owner[size_t(c)] = int(k);
    }
  }
  auto blank = [&](int c) { return t[size_t(c - 1)] == ' '; };
  std::vector<bool> told(size_t(len) + 1, false);

  // Numbers (runs of non-blank characters) that leave their field.
  for (int a = 1; a <= len;) {
    if (blank(a)) {
      ++a;
      continue;
    }
    int b = a;
    while (b < len && !blank(b + 1)) ++b;
    std::vector<int> fields;
    bool outside = false;
    for (int c = a; c <= b; ++c) {
      if (cls[size_t(c)] == READ) {
        if (fields.empty() || fields.back() != owner[size_t(c)]) fields.push_back(owner[size_t(c)]);
      } else {
        outside = true;
      }
    }
    const std::string word = t.substr(size_t(a - 1), size_t(b - a + 1));
    if (!fields.empty() && outside) {
      const FieldInfo& f = card.fields[size_t(fields.front())];
      int c0 = a;
      while (c0 <= b && cls[size_t(c0)] != READ) ++c0;
      const std::string head = t.substr(size_t(a - 1), size_t(c0 - a));
      std::string reason;
      if (c0 > a && head.find_first_not_of("+-") == std::string::npos && fields.size() == 1 &&
          c0 == f.first && b <= f.last) {
        reason = "the sign \"" + head + "\" in " + span_text(a, c0 - 1) +
                 " stands outside the field (" + span_text(f.first, f.last) +
                 ") and is not read: the value reads as " + f.value;
      } else {
        int o1 = 0, o2 = 0;
        for (int c = a; c <= b; ++c)
          if (cls[size_t(c)] != READ) {
            if (!o1) o1 = c;
            o2 = c;
          }
        reason = "\"" + word + "\" runs on into " + span_text(o1, o2) +
                 ", which no field reads: the field (" + span_text(f.first, f.last) +
                 ") reads " + f.value;
      }
      columns_diagnostic(st, Diagnostic::Severity::WARNING, card.line, card.kind, a, b,
                         f.name, reason);
      for (int c = a; c <= b; ++c) told[size_t(c)] = true;
    } else if (fields.size() >= 2 && word.find('.') != std::string::npos) {
      const FieldInfo& f = card.fields[size_t(fields.front())];
      const FieldInfo& g = card.fields[size_t(fields[1])];
      columns_diagnostic(st, Diagnostic::Severity::WARNING, card.line, card.kind, a, b,
                         f.name,
                         "the number \"" + word + "\" runs across into " + g.name + " (" +
                             span_text(g.first, g.last) + "); each field is read by itself: " +
                             f.name + " reads " + f.value + ", " + g.name + " reads " + g.value);
      for (int c = a; c <= b; ++c) told[size_t(c)] = true;
    }
    a = b + 1;
  }

  // Text in columns that are not read, one warning for each stretch.
  for (int a = 1; a <= len;) {
    if (cls[size_t(a)] == READ) {
      ++a;
      continue;
    }
    const char k = cls[size_t(a)];
    int b = a;
    while (b < len && cls[size_t(b + 1)] == k) ++b;
    int f0 = 0, f1 = 0;
    for (int c = a; c <= b; ++c)
      if (!blank(c) && !told[size_t(c)]) {
        if (!f0) f0 = c;
        f1 = c;
      }
    if (f0) {
      std::string reason;
      if (k == SLOT && !beyond.empty()) reason = beyond;
      else if (f0 > 80) reason = "beyond column 80, the end of a card: not read";
      else reason = "no field of this card reads them: the text is ignored";
      columns_diagnostic(st, Diagnostic::Severity::WARNING, card.line, card.kind, f0, f1,
                         span_text(f0, f1), reason);
    }
    a = b + 1;
  }
}

}  // namespace colstr
