#include "driver/field_split.h"

#include <algorithm>

namespace colstr {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// A field whose value is a whole number whether a point is typed or not.
bool whole(const FieldSpan& f) { return f.kind == 'I' || f.d == 0; }

int points(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '.';
  return n;
}

char at(const std::string& t, int c) { return c >= 1 && c <= int(t.size()) ? t[size_t(c - 1)] : ' '; }

bool reads(const std::string& chars, const FieldSpan& f, double& v) {
  return read_number(chars.data(), int(chars.size()), f.kind, f.d, v);
}

// Whether a run split between field f (L, the characters of f, which end in
// its last column) and field g (R, those of g, which begin in its first)
// says something other than the two fields read.  r_fills: R reaches g's
// last column.
bool changes_meaning(const std::string& L, const FieldSpan& f, const std::string& R,
                     const FieldSpan& g, bool r_fills) {
  if (f.kind == 'A' || g.kind == 'A') return false;
  double v = 0;
  if (!reads(L, f, v) || !reads(R, g, v)) return true;
  const int pl = points(L), pr = points(R);
  const char r0 = R.front(), l1 = L.back();
  if (r0 == '.') return pl == 0;  // L's point stands in g's first column
  if (!digit(r0) || !(digit(l1) || l1 == '.')) return false;  // a sign starts a number
  if (pr == 1 && (pl == 1 || whole(f))) return false;  // two numbers, each complete
  if (f.kind == 'I' && g.kind == 'I') return false;     // codes and counts side by side
  // full-width whole numbers side by side ("1000012000")
  if (pr == 0 && r_fills && whole(g) && (pl == 1 || whole(f))) return false;
  return true;  // a digit run cut, or a point left behind ("20.|0")
}

struct Group {
  int owner;  // the field, or -1 for columns no field reads
  int first, last;
};

std::string chars(const std::string& t, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s += at(t, c);
  return s;
}

// The part of a run that lies in field f, or, when that part is no number
// by itself (the point of "1 ."), the characters of the whole field.
std::string part(const std::string& t, int first, int last, const FieldSpan& f) {
  std::string s = chars(t, first, last);
  double v = 0;
  if (reads(s, f, v)) return s;
  s.clear();
  for (int c = f.first; c <= f.last; ++c)
    if (at(t, c) != ' ') s += at(t, c);
  return s;
}

// Judges one run by the groups of columns it falls into; at most one fault.
void judge_run(const std::string& t, const FieldSpan* fields, int a, int b,
               const std::vector<Group>& g, std::vector<SplitFault>& out) {
  for (size_t i = 0; i + 1 < g.size(); ++i) {
    const Group& p = g[i];
    const Group& q = g[i + 1];
    SplitFault f;
    f.first = a;
    f.last = b;
    if (p.owner >= 0 && q.owner >= 0) {
      const FieldSpan& fp = fields[p.owner];
      const FieldSpan& fq = fields[q.owner];
      if (!changes_meaning(part(t, p.first, p.last, fp), fp, part(t, q.first, q.last, fq), fq,
                           at(t, fq.last) != ' '))
        continue;
      f.kind = SplitFault::ACROSS;
      f.field = p.owner;
      f.other = q.owner;
    } else if ((p.owner < 0) != (q.owner < 0)) {
      const Group& o = p.owner < 0 ? p : q;
      const Group& in = p.owner < 0 ? q : p;
      const FieldSpan& fs = fields[in.owner];
      const std::string part = chars(t, in.first, in.last);
      const std::string joined = chars(t, std::min(o.first, in.first), std::max(o.last, in.last));
      double v1 = 0, v2 = 0;
      if (reads(part, fs, v1) && reads(joined, fs, v2) && v1 == v2) continue;
      const std::string head = chars(t, o.first, o.last);
      f.kind = p.owner < 0 && i == 0 && head.find_first_not_of("+-") == std::string::npos
                   ? SplitFault::SIGN
                   : SplitFault::SPILL;
      f.field = in.owner;
      f.outside_first = o.first;
      f.outside_last = o.last;
    } else {
      continue;
    }
    out.push_back(f);
    return;
  }
}

// A non-blank column that no field reads.
bool stray(const std::string& text, int c, const FieldSpan* fields, int n) {
  bool outside = at(text, c) != ' ';
  for (int k = 0; outside && k < n; ++k) outside = c < fields[k].first || c > fields[k].last;
  return outside;
}

// The run faults and the stretches of stray text.
int fault_count(const std::string& text, const FieldSpan* fields, int n) {
  int stretches = 0;
  bool before = false;  // column 0 holds no text
  for (int c = 1; c <= int(text.size()); ++c) {
    const bool here = stray(text, c, fields, n);
    stretches += here && !before;
    before = here;
  }
  return int(split_faults(text, fields, n).size()) + stretches;
}

}  // namespace

bool field_value(const std::string& text, const FieldSpan& f, double& v) {
  return reads(chars(text, f.first, f.last), f, v);
}

std::vector<SplitFault> split_faults(const std::string& text, const FieldSpan* fields, int n) {
  std::vector<SplitFault> out;
  auto owner = [&](int c) {
    for (int k = 0; k < n; ++k)
      if (c >= fields[k].first && c <= fields[k].last) return k;
    return -1;
  };
  const int len = int(text.size());
  std::vector<Group> g;  // the groups of columns of the run being judged
  for (int a = 1; a <= len;) {
    if (at(text, a) == ' ') {
      ++a;
      continue;
    }
    int b = a;
    while (b < len && at(text, b + 1) != ' ') ++b;
    // A run that starts and ends in one field lies in it whole (a field is
    // one stretch of columns): one group, nothing to judge.
    const int oa = owner(a);
    if (oa >= 0 && owner(b) == oa) {
      a = b + 1;
      continue;
    }
    g.clear();
    for (int c = a; c <= b; ++c) {
      const int o = owner(c);
      if (g.empty() || g.back().owner != o) g.push_back(Group{o, c, c});
      else g.back().last = c;
    }
    judge_run(text, fields, a, b, g, out);
    a = b + 1;
  }
  return out;
}

std::string shifted(const std::string& text, int s) {
  if (s >= 0) return s >= int(text.size()) ? std::string() : text.substr(size_t(s));
  return std::string(size_t(-s), ' ') + text;
}

int card_shift(const std::string& text, const FieldSpan* fields, int n) {
  if (n == 0 || fault_count(text, fields, n) == 0) return 0;
  // The columns of the faults as the card stands: a field that reads
  // otherwise when the card is moved back must touch one of them, or the
  // move does more than mend the faults.
  std::vector<bool> faulty(text.size() + 2, false);
  for (const SplitFault& f : split_faults(text, fields, n))
    for (int c = f.first; c <= f.last; ++c) faulty[size_t(c)] = true;
  for (int c = 1; c <= int(text.size()); ++c) faulty[size_t(c)] = faulty[size_t(c)] || stray(text, c, fields, n);
  auto touches_fault = [&](const FieldSpan& f) {
    for (int c = f.first - 1; c <= f.last + 1; ++c)
      if (c >= 1 && c <= int(text.size()) && faulty[size_t(c)]) return true;
    return false;
  };
  // A card that is off as a whole is off from its first field on: text
  // stands before it, a fault touches the first field that holds text, or
  // the card's first field is blank (its text moved on to the next); a
  // number out of place further right is told by itself.
  const size_t lead = text.find_first_not_of(' ');
  if (lead == std::string::npos) return 0;
  int first = -1;
  for (int k = 0; k < n && first < 0; ++k)
    for (int c = fields[k].first; c <= fields[k].last && first < 0; ++c)
      if (at(text, c) != ' ') first = k;
  const bool off_from_the_start =
      faulty[lead + 1] || first > 0 || (first == 0 && touches_fault(fields[0]));
  if (!off_from_the_start) return 0;
  for (int s : {1, 2, 3, -1, -2, -3}) {
    if (s > 0 && lead < size_t(s)) continue;  // only blank columns may be dropped
    const std::string t = shifted(text, s);
    if (fault_count(t, fields, n) != 0) continue;
    bool fits = true;
    for (int k = 0; k < n && fits; ++k) {
      double before = 0, after = 0;
      fits = field_value(t, fields[k], after) &&
             ((field_value(text, fields[k], before) && before == after) || touches_fault(fields[k]));
    }
    if (fits) return s;
  }
  return 0;
}

}  // namespace colstr
