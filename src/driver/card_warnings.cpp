#include "driver/card_warnings.h"

#include <string>
#include <vector>

#include "driver/card_reader.h"
#include "driver/field_split.h"
#include "format/layout.h"

namespace colstr {

namespace {

enum Cls : char { READ = 'R', SLOT = 'S', NONE = 'U' };

std::string span_text(int a, int b) {
  return a == b ? "column " + std::to_string(a)
                : "columns " + std::to_string(a) + "-" + std::to_string(b);
}

std::string columns_word(int n) { return std::to_string(n) + (n == 1 ? " column" : " columns"); }

// The fields read on the card's own line, with their formats from the layout.
struct ReadFields {
  std::vector<FieldSpan> spans;
  std::vector<const FieldInfo*> info;
};

ReadFields fields_read(const CardInfo& card, const FieldSpan* slots, int nslot) {
  ReadFields rf;
  for (const FieldInfo& f : card.fields) {
    if (f.line != card.line) continue;
    for (int k = 0; k < nslot; ++k)
      if (slots[k].first == f.first && slots[k].last == f.last) {
        rf.spans.push_back(slots[k]);
        rf.info.push_back(&f);
        break;
      }
  }
  return rf;
}

// A field's value read from text, written as the field record writes it.
std::string value_text(const std::string& text, const FieldSpan& f) {
  double v = 0;
  if (!field_value(text, f, v)) return "?";
  return f.kind == 'I' ? std::to_string(int64_t(v)) : real_text(float(v));
}

// "B reads 0.02, T 0.02 and FC 0.004": names and values, the verb once.
std::string reads_list(const std::vector<std::string>& names, const std::vector<std::string>& vals) {
  std::string s;
  for (size_t i = 0; i < names.size(); ++i) {
    s += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
    s += names[i] + (i == 0 ? " reads " : " ") + vals[i];
  }
  return s;
}

// A tab is one column of the card, however wide an editor shows it: one
// warning for the card, with what its fields then read.
bool tab_warning(State& st, const CardInfo& card, const ReadFields& rf) {
  const size_t tab = card.text.find('\t');
  if (tab == std::string::npos) return false;
  const int col = int(tab) + 1;
  std::vector<std::string> names, vals;
  for (size_t k = 0; k < rf.spans.size() && names.size() < 6; ++k)
    if (rf.spans[k].last > col) {
      names.push_back(rf.info[k]->name);
      vals.push_back(rf.info[k]->value);
    }
  std::string reason = "a tab in " + span_text(col, col) +
                       ": every column of a card is one character, and a tab is no jump to "
                       "the next field, however wide an editor shows it; type blanks";
  if (!names.empty()) reason += " (the fields read what stands in their columns: " + reads_list(names, vals) + ")";
  columns_diagnostic(st, Diagnostic::Severity::WARNING, card.line, card.kind, col, col, "", reason);
  return true;
}

// A card whose every fault goes away when it is moved back by a few columns
// is told once, with the values that change.  True when the faults are
// explained by a shift (told, or left unsaid when nothing reads otherwise).
bool shift_warning(State& st, const CardInfo& card, const FieldSpan* slots, int nslot,
                   const ReadFields& rf) {
  const int s = card_shift(card.text, slots, nslot);
  if (s == 0) return false;
  const std::string back = shifted(card.text, s);
  std::vector<std::string> names, now, then;
  for (size_t k = 0; k < rf.spans.size(); ++k) {
    const std::string v = value_text(back, rf.spans[k]);
    if (v == rf.info[k]->value || names.size() >= 6) continue;
    names.push_back(rf.info[k]->name);
    now.push_back(rf.info[k]->value);
    then.push_back(v);
  }
  if (names.empty()) return true;  // every value reads the same
  const int n = s > 0 ? s : -s;
  std::string reason = "this card looks shifted " + columns_word(n) + (s > 0 ? " right" : " left") +
                       " of its fields: " + reads_list(names, now) + "; moved " + columns_word(n) +
                       (s > 0 ? " left" : " right") + (names.size() == 1 ? " it would read " : " they would read ");
  for (size_t i = 0; i < then.size(); ++i)
    reason += (i == 0 ? "" : i + 1 == then.size() ? " and " : ", ") + then[i];
  const size_t a = card.text.find_first_not_of(' '), b = card.text.find_last_not_of(' ');
  columns_diagnostic(st, Diagnostic::Severity::WARNING, card.line, card.kind, int(a) + 1,
                     int(b) + 1, "", reason);
  return true;
}

// The numbers that leave their field in a way that changes what they say.
void split_warnings(State& st, const CardInfo& card, const ReadFields& rf, std::vector<bool>& told) {
  const std::string& t = card.text;
  for (const SplitFault& f : split_faults(t, rf.spans.data(), int(rf.spans.size()))) {
    const FieldInfo& fi = *rf.info[size_t(f.field)];
    const std::string word = t.substr(size_t(f.first - 1), size_t(f.last - f.first + 1));
    std::string reason;
    if (f.kind == SplitFault::SIGN) {
      reason = "the sign \"" + t.substr(size_t(f.outside_first - 1), size_t(f.outside_last - f.outside_first + 1)) +
               "\" in " + span_text(f.outside_first, f.outside_last) + " stands outside the field (" +
               span_text(fi.first, fi.last) + ") and is not read: the value reads as " + fi.value;
    } else if (f.kind == SplitFault::SPILL) {
      reason = "\"" + word + "\" runs on into " + span_text(f.outside_first, f.outside_last) +
               ", which no field reads: the field (" + span_text(fi.first, fi.last) + ") reads " +
               fi.value;
    } else {
      const FieldInfo& g = *rf.info[size_t(f.other)];
      reason = "the number \"" + word + "\" runs across into " + g.name + " (" +
               span_text(g.first, g.last) + "); each field is read by itself: " + fi.name +
               " reads " + fi.value + ", " + g.name + " reads " + g.value;
    }
    columns_diagnostic(st, Diagnostic::Severity::WARNING, card.line, card.kind, f.first, f.last,
                       fi.name, reason);
    for (int c = f.first; c <= f.last && c < int(told.size()); ++c) told[size_t(c)] = true;
  }
}

// Text in columns that are not read, one warning for each stretch.
void stray_warnings(State& st, const CardInfo& card, const FieldSpan* slots, int nslot,
                    const std::string& beyond, const std::vector<bool>& told) {
  const std::string& t = card.text;
  const int len = int(t.size());
  std::vector<char> cls(size_t(len) + 1, NONE);
  for (int k = 0; k < nslot; ++k)
    for (int c = slots[k].first; c <= slots[k].last && c <= len; ++c) cls[size_t(c)] = SLOT;
  for (const FieldInfo& f : card.fields)
    if (f.line == card.line)
      for (int c = f.first; c <= f.last && c <= len; ++c) cls[size_t(c)] = READ;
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
      if (t[size_t(c - 1)] != ' ' && !told[size_t(c)]) {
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

}  // namespace

void column_warnings(State& st, const CardInfo& card, const char* layout,
                     const std::string& beyond) {
  if (card.text.empty()) return;
  FieldSpan slots[64];
  const int nslot = layout_fields(layout, slots, 64);
  const ReadFields rf = fields_read(card, slots, nslot);
  if (tab_warning(st, card, rf)) return;
  if (card.kind != CardKind::CONTROL && shift_warning(st, card, slots, nslot, rf)) return;
  std::vector<bool> told(card.text.size() + 1, false);
  split_warnings(st, card, rf, told);
  stray_warnings(st, card, slots, nslot, beyond, told);
}

}  // namespace colstr
