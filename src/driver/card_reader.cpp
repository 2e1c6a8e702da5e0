#include "driver/card_reader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "driver/card_info.h"
#include "driver/card_shape.h"
#include "driver/diagnostic.h"
#include "driver/card_warnings.h"
#include "driver/field_split.h"

namespace colstr {

std::string indexed(const char* name, int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s(%d)", name, i);
  return buf;
}

FieldInfo* find_field(State& st, CardKind kind, const std::string& name) {
  for (auto c = st.cards.rbegin(); c != st.cards.rend(); ++c) {
    if (c->kind != kind) continue;
    for (auto f = c->fields.rbegin(); f != c->fields.rend(); ++f)
      if (f->name == name) return &*f;
  }
  return nullptr;
}

std::string card_text(const State& st, int32_t line) {
  for (auto c = st.cards.rbegin(); c != st.cards.rend(); ++c)
    if (c->line == line) return c->text;
  return std::string();
}

namespace {

void field_diagnostic(State& st, Diagnostic::Severity sev, const FieldInfo& f,
                      std::string reason) {
  Diagnostic d;
  d.severity = sev;
  d.line = f.line;
  d.first = f.first;
  d.last = f.last;
  d.card = card_name(f.card);
  d.field = f.name;
  d.reason = std::move(reason);
  d.value = f.raw;
  d.card_text = card_text(st, f.line);
  note_diagnostic(st, std::move(d));
}

}  // namespace

bool has_warning(const State& st, const FieldInfo& f) {
  for (auto d = st.diagnostics.rbegin(); d != st.diagnostics.rend(); ++d) {
    if (d->line < st.problem_line) break;  // an earlier problem's
    if (d->severity == Diagnostic::Severity::WARNING && d->line == f.line &&
        (d->first == 0 || (d->first <= f.last && d->last >= f.first)))
      return true;
  }
  return false;
}

void field_error(State& st, const FieldInfo& f, std::string reason) {
  if (has_warning(st, f)) {
    const std::string value = f.value.substr(0, f.value.find(" -> "));
    const bool counted = f.unit.empty() || f.unit == "bars" || f.unit == "cards";
    reason = "refused: " + f.name + " = " + value + (counted ? "" : " " + f.unit) +
             " (see the warning above)";
  }
  field_diagnostic(st, Diagnostic::Severity::ERROR, f, std::move(reason));
}

std::string implied_decimals(const FieldInfo& f, int d, double least, double most) {
  std::string digits;
  for (char c : f.raw)
    if (c != ' ') digits += c;
  if (digits.empty() || digits.find_first_of(".EeDd") != std::string::npos) return "";
  const bool neg = digits[0] == '-';
  if (digits[0] == '+' || neg) digits.erase(0, 1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return "";
  const double whole = std::strtod(digits.c_str(), nullptr) * (neg ? -1 : 1);
  char read[64];
  std::snprintf(read, sizeof read, "%.*f", d, whole / std::pow(10.0, d));
  const std::string sign = neg ? "-" : "";
  std::string s = "\"";
  s += sign + digits + "\" reads " + read + (f.unit.empty() ? "" : " " + f.unit) +
       ": a number typed without a point takes the field's " + std::to_string(d) +
       " implied decimals; type the decimal point";
  for (int k = d - 1; k >= 0; --k) {
    const double v = whole / std::pow(10.0, k);
    if (v < least || v > most) continue;
    std::string t = digits;
    if (k == 0) {
      t += ".0";
    } else {
      if (int(t.size()) <= k) t.insert(0, size_t(k + 1 - int(t.size())), '0');
      t.insert(t.size() - size_t(k), ".");
    }
    return s + ", \"" + sign + t + "\"";
  }
  return s;
}

void field_warning(State& st, const FieldInfo& f, std::string reason) {
  field_diagnostic(st, Diagnostic::Severity::WARNING, f, std::move(reason));
}

void columns_diagnostic(State& st, Diagnostic::Severity sev, int32_t line, CardKind kind,
                        int first, int last, std::string field, std::string reason) {
  Diagnostic d;
  d.severity = sev;
  d.line = line;
  d.first = first;
  d.last = last;
  d.card = card_name(kind);
  d.field = std::move(field);
  d.reason = std::move(reason);
  d.card_text = card_text(st, line);
  for (int c = first; c <= last; ++c)
    d.value += c - 1 < int(d.card_text.size()) ? d.card_text[size_t(c - 1)] : ' ';
  note_diagnostic(st, std::move(d));
}

CardReader::CardReader(State& st, CardKind kind, const char* layout)
    : st_(st), kind_(kind), layout_(layout), rd_(st.con, st.deck, layout, true) {}

void CardReader::begin_card() {
  finish();
  CardInfo c;
  c.line = st_.deck.line_no;
  c.kind = kind_;
  c.text.assign(rd_.line(), size_t(rd_.length()));
  st_.cards.push_back(std::move(c));
  line_ = st_.deck.line_no;
  done_ = false;
  const Misplaced m = misplaced(st_, kind_, st_.cards.back().text);
  misplaced_ = m.why;
  misplaced_told_ = m.told;
}

void CardReader::finish() {
  if (done_) return;
  done_ = true;
  if (misplaced_told_) return;  // a warning above has told the slip
  if (!misplaced_.empty()) {  // one slip, one message: the card's look says it
    Diagnostic d;
    d.severity = Diagnostic::Severity::WARNING;
    d.line = line_;
    d.card = card_name(kind_);
    d.reason = misplaced_;
    note_diagnostic(st_, std::move(d));
    return;
  }
  for (auto c = st_.cards.rbegin(); c != st_.cards.rend(); ++c) {
    if (c->line == line_) {
      column_warnings(st_, *c, layout_, beyond_);
      break;
    }
  }
}

FieldInfo& CardReader::last() { return st_.cards.back().fields.back(); }

Step CardReader::start() {
  if (rd_.start() != Rd::OK) return failed(nullptr);
  begin_card();
  return Step::OK;
}

int CardReader::shifted_card(const std::string& text) const {
  FieldSpan slots[64];
  const int n = layout_fields(layout_, slots, 64);
  return card_shift(text, slots, n);
}

Step CardReader::failed(const FieldDef* f) {
  done_ = true;  // a card that cannot be read draws no warnings
  st_.failed_line = st_.deck.line_no;
  Diagnostic d;
  d.card = card_name(kind_);
  if (rd_.failure() == Failure::END_OF_FILE) {
    d.line = st_.deck.line_no + 1;
    st_.failed_line = d.line;
    d.reason = deck_ended(st_, kind_);
    d.card.clear();
  } else {
    const FieldSpan& s = rd_.last_field();
    d.line = s.line;
    d.first = s.first;
    d.last = s.last;
    d.value = rd_.last_text();
    d.card_text.assign(rd_.line(), size_t(rd_.length()));
    if (f) d.field = f->name;
    if (rd_.failure() == Failure::CONVERSION) {
      char form[48];
      if (s.kind == 'I') std::snprintf(form, sizeof form, " (a whole number, I%d)", s.w);
      else std::snprintf(form, sizeof form, " (a number, F%d.%d)", s.w, s.d);
      d.reason = number_fault(d.value, s.kind) + form;
      const size_t tab = d.value.find('\t');
      if (tab != std::string::npos)
        d.reason = "a tab in column " + std::to_string(s.first + int(tab)) +
                   ": every column of a card is one character, and a tab is no jump to the next "
                   "field, however wide an editor shows it; type blanks" + form;
    } else {
      d.reason = "a whole number is read here, but the value is a real";
    }
  }
  // A card that cannot be read is told by its look when that says more (a
  // title or a control card where a number is expected).
  if (!explained_ && rd_.failure() == Failure::CONVERSION) {
    std::string why = misplaced_;
    if (rd_.last_field().line != line_) {  // a further line of the layout: recorded here
      st_.cards.push_back(CardInfo{rd_.last_field().line, kind_, d.card_text, {}});
      why = misplaced(st_, kind_, d.card_text).why;
    }
    if (!why.empty()) {
      d.field.clear();
      d.reason = why;
    } else if (const int sh = shifted_card(d.card_text)) {
      const int n = sh > 0 ? sh : -sh;
      d.reason = "this card looks shifted " + std::to_string(n) + (n == 1 ? " column " : " columns ") +
                 (sh > 0 ? "right" : "left") + " of its fields, so this one holds \"" + d.value +
                 "\": " + d.reason;
    }
  }
  if (explained_) {
    Diagnostic e = explain_;
    if (e.line == 0) {
      e.line = d.line;
      e.first = d.first;
      e.last = d.last;
      e.value = d.value;
      e.card_text = d.card_text;
    }
    d = std::move(e);
  }
  note_diagnostic(st_, std::move(d));
  return Step::FAILED;
}

template <class V>
Step CardReader::take(V& v, const FieldDef& f) {
  if (rd_.get(v) != Rd::OK) return failed(&f);
  const FieldSpan& s = rd_.last_field();
  if (s.line != line_) begin_card();
  FieldInfo fi;
  fi.line = s.line;
  fi.first = s.first;
  fi.last = s.last;
  fi.card = kind_;
  fi.name = f.name;
  fi.raw = rd_.last_text();
  if constexpr (std::is_same_v<V, float>) fi.value = real_text(v);
  else fi.value = std::to_string(v);
  fi.unit = f.unit;
  fi.meaning = f.meaning;
  st_.cards.back().fields.push_back(std::move(fi));
  return Step::OK;
}

Step CardReader::get(int32_t& v, const FieldDef& f) { return take(v, f); }
Step CardReader::get(float& v, const FieldDef& f) { return take(v, f); }

Step CardReader::get(const std::vector<CardField>& fields) {
  for (const CardField& f : fields) {
    if ((f.whole ? take(*f.whole, f.def) : take(*f.real, f.def)) != Step::OK) return Step::FAILED;
  }
  return Step::OK;
}

}  // namespace colstr
