/*
 * Writes and reads text records laid out by a layout string of quoted text, nX skips, slashes, $,
 * I/F/A fields and counted groups in brackets. LayoutCursor turns the string into one element at a
 * time. layout_write pairs the elements with values, edits each field into a LineBuf and hands
 * every finished line to a callback for a report file or the console. LayoutReader moves a column
 * along lines from a LineSource by the same elements and parses fields into int, float or text
 * targets, keeping the last field's span and the failure kind. Output and input share one rule:
 * when the layout ends with work left, a new line starts and the layout reverts to its last
 * top-level group.
 */
#include "format/layout.h"

#include "format/exact_decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "format/report_file.h"

namespace colstr {

// ---- Failures -----------------------------------------------------------

void runtime_failure(Console& con, Failure kind, int unit, const char* file,
                     const char* where) {
  const char* what = "";
  switch (kind) {
    case Failure::FILE_NOT_FOUND: what = "file not found"; break;
    case Failure::OPEN_FAILURE: what = "open failure"; break;
    case Failure::PERMISSION_DENIED:
      what = "permission to access file denied";
      break;
    case Failure::END_OF_FILE: what = "end-of-file during read"; break;
    case Failure::CONVERSION: what = "input conversion error"; break;
    case Failure::TYPE_MISMATCH: what = "format/variable-type mismatch"; break;
    case Failure::WRITE_FAILURE: what = "write failure"; break;
  }
  // The message goes to the error stream when the console has one, else to its output; with
  // neither, nothing is printed.
  std::FILE* f = con.err ? con.err : con.out;
  if (!f) return;
  std::fprintf(f, "colstr: run ended: %s, unit %d, file %s\n", what, unit,
               file);
  // The second line is written only for a non-empty where.
  if (where && *where) std::fprintf(f, "colstr: %s\n", where);
  std::fflush(f);
}

// ---- Layout cursor ------------------------------------------------------

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
}  // namespace

LayoutCursor::LayoutCursor(const char* layout) : s_(layout) {
  // Find where a reversion starts: the last repeat group at the top level.
  int depth = 0;
  // depth counts brackets outside quoted text, and the outer bracket brings it to 1, so a '(' met
  // at depth 1 is a group directly inside it. Each such group overwrites revert_, leaving the last
  // one, pointed at its repeat count: in "(I2, 3(I4), 2(F6.1))" revert_ is the position of
  // "2(F6.1)".
  for (int p = 0; s_[p]; ++p) {
    char c = s_[p];
    if (c == '\'') {
      for (++p; s_[p]; ++p) {
        if (s_[p] == '\'') {
          // A doubled quote inside text stands for one quote and does not end the text.
          if (s_[p + 1] == '\'') ++p;
          else break;
        }
      }
      // An unclosed quote ends the scan.
      if (!s_[p]) break;
      continue;
    }
    if (c == '(') {
      if (depth == 1) {
        int q = p;
        while (q > 0 && is_digit(s_[q - 1])) --q;
        revert_ = q;
      }
      ++depth;
    } else if (c == ')') {
      --depth;
    }
  }
}

void LayoutCursor::revert() {
  rep_left_ = 0;
  depth_ = 1;
  // Restarting at the count's digits makes next() read the count and push the group again; with no
  // inner group the layout restarts just after the outer '('. depth_ 1 keeps the outer frame, so
  // its ')' still ends the layout.
  p_ = revert_ >= 0 ? revert_ : 1;
}

LayoutCursor::Elem LayoutCursor::next() {
  // A counted field such as 3I5 is parsed once and then returned k - 1 more times from rep_
  // without rescanning.
  if (rep_left_ > 0) {
    --rep_left_;
    return rep_;
  }
  for (;;) {
    char c = s_[p_];
    if (c == ' ' || c == ',') {
      ++p_;
      continue;
    }
    Elem e;
    if (c == '\0') return e;  // END (a layout without its closing bracket)
    if (c == ')') {
      // The outer bracket never repeats: its ')' reports END, and the writer or reader decides
      // whether to revert.
      if (depth_ <= 1) return e;  // END: the layout is exhausted
      Frame& f = fr_[depth_ - 1];
      // Example: 2(I3) pushes a frame with left = 2; the first ')' drops it to 1 and jumps back to
      // the body, the second pops the frame and moves past the bracket.
      if (--f.left > 0) {
        p_ = f.body;
      } else {
        --depth_;
        ++p_;
      }
      continue;
    }
    if (c == '\'') {
      e.k = Elem::TEXT;
      // t points into the layout just after the opening quote; the text still holds its doubled
      // quotes and runs to the closing quote, and each_text_char is given that pointer.
      e.t = s_ + p_ + 1;
      for (++p_; s_[p_]; ++p_) {
        if (s_[p_] == '\'') {
          if (s_[p_ + 1] == '\'') ++p_;
          else break;
        }
      }
      if (s_[p_]) ++p_;
      return e;
    }
    if (c == '/') {
      ++p_;
      e.k = Elem::SLASH;
      return e;
    }
    if (c == '$') {
      ++p_;
      e.k = Elem::DOLLAR;
      return e;
    }
    // A number before a letter or '(' is a repeat count, except for X, where it is the width: 5X
    // skips five columns and a bare X one.
    int k = 1;
    bool counted = false;
    if (is_digit(c)) {
      k = 0;
      while (is_digit(s_[p_])) k = k * 10 + (s_[p_++] - '0');
      counted = true;
      c = s_[p_];
    }
    if (c == '(') {
      // At most 8 frames; a group nested deeper or with a count of 0 ends the layout.
      if (depth_ >= 8 || k <= 0) return e;  // malformed: END
      fr_[depth_++] = Frame{p_ + 1, k};
      ++p_;
      continue;
    }
    char u = upper(c);
    if (u == 'X') {
      ++p_;
      e.k = Elem::X;
      e.w = k;
      return e;
    }
    if (u == 'I' || u == 'F' || u == 'A') {
      ++p_;
      e.k = u == 'I' ? Elem::I : u == 'F' ? Elem::F : Elem::A;
      e.w = 0;
      while (is_digit(s_[p_])) e.w = e.w * 10 + (s_[p_++] - '0');
      if (s_[p_] == '.') {
        ++p_;
        while (is_digit(s_[p_])) e.d = e.d * 10 + (s_[p_++] - '0');
      }
      if (counted && k > 1) {
        rep_ = e;
        rep_left_ = k - 1;
      }
      return e;
    }
    // Any other character ends the layout as its closing bracket would.
    return Elem{};  // malformed: END
  }
}

// ---- Editing of single fields --------------------------------------------

void edit_I(int32_t v, int w, char* out) {
  char tmp[16];
  // Example: v = -42 gives "  -42" for w = 5 and "**" for w = 2.
  int n = std::snprintf(tmp, sizeof tmp, "%d", v);
  if (n > w) {
    std::memset(out, '*', size_t(w));
    return;
  }
  std::memset(out, ' ', size_t(w - n));
  std::memcpy(out + (w - n), tmp, size_t(n));
}

void edit_F(float v, int w, int d, char* out) {
  // A width of 0 or less writes nothing.
  if (w <= 0) return;
  if (d < 0) d = 0;
  if (d > 60) d = 60;
  const char* special = nullptr;
  if (std::isnan(v)) special = "NaN";
  else if (std::isinf(v)) special = v < 0 ? "-Inf" : "Inf";
  if (special) {
    int n = int(std::strlen(special));
    if (n > w) {
      std::memset(out, '*', size_t(w));
    } else {
      std::memset(out, ' ', size_t(w - n));
      std::memcpy(out + (w - n), special, size_t(n));
    }
    return;
  }
  // -0.0 is written without a minus.
  bool neg = std::signbit(v) && v != 0.0f;
  // The exact stored value rounded to d decimals, ties to even.
  char digits[128];
  // The buffer fits every float: the largest has 39 integer digits, which with the point and 60
  // decimals stays below 128 bytes. exact_fixed answers for d up to 6 and |v| below 2^40;
  // everything else takes snprintf.
  const int exact = exact_fixed(digits, std::fabs(double(v)), d);  // printf's bytes, faster
  if (exact >= 0) digits[exact] = '\0';
  else std::snprintf(digits, sizeof digits, "%.*f", d, std::fabs(double(v)));
  // "%.0f" prints no point, so for d = 0 the whole text is the integer part and 3.0 in F2.0
  // becomes "3.".
  const char* point = std::strchr(digits, '.');
  int nint = point ? int(point - digits) : int(std::strlen(digits));
  const char* frac = point ? point + 1 : "";
  bool int_zero = (nint == 1 && digits[0] == '0');
  // A zero integer part is dropped first when room is short: 0.5 with w = 4, d = 2 has need 3 and
  // becomes "0.50", with w = 3 ".50".
  int need = (neg ? 1 : 0) + (int_zero ? 0 : nint) + 1 + d;
  if (need > w) {
    std::memset(out, '*', size_t(w));
    return;
  }
  bool lead_zero = int_zero && need < w;
  int total = need + (lead_zero ? 1 : 0);
  char* o = out;
  for (int i = 0; i < w - total; ++i) *o++ = ' ';
  if (neg) *o++ = '-';
  if (!int_zero) {
    std::memcpy(o, digits, size_t(nint));
    o += nint;
  } else if (lead_zero) {
    *o++ = '0';
  }
  *o++ = '.';
  std::memcpy(o, frac, size_t(d));
}

void edit_A(const char* s, int n, int w, char* out) {
  // A longer text keeps its first w characters; a shorter one is right-justified.
  if (w > n) {
    std::memset(out, ' ', size_t(w - n));
    std::memcpy(out + (w - n), s, size_t(n));
  } else {
    std::memcpy(out, s, size_t(w));
  }
}

// ---- Writing --------------------------------------------------------------

namespace {

// One line under construction.  Columns passed over by nX become blanks only
// when something is written behind them.
struct LineBuf {
  char b[MAXLINE];
  int pos = 0, len = 0;
  void put(char c) {
    // Characters past MAXLINE are dropped.
    if (pos >= MAXLINE) return;
    while (len < pos) b[len++] = ' ';
    b[pos++] = c;
    if (pos > len) len = pos;
  }
  void put(const char* s, int n) {
    for (int i = 0; i < n; ++i) put(s[i]);
  }
  void skip(int n) {
    pos += n;
    if (pos > MAXLINE) pos = MAXLINE;
  }
  void reset() { pos = len = 0; }
};

void write_field(LineBuf& lb, const LayoutCursor::Elem& e, const Val& v) {
  char tmp[MAXLINE];
  int w = e.w;
  if (w > MAXLINE) w = MAXLINE;
  if (e.k == LayoutCursor::Elem::A) {
    // A text field given a non-text value writes nothing, though the value is still consumed.
    if (v.kind != Val::TEXT) return;
    if (w == 0) w = v.n;  // A without a width: the length of the text
    if (w > MAXLINE) w = MAXLINE;
    edit_A(v.s, v.n, w, tmp);
  } else if (e.k == LayoutCursor::Elem::I) {
    if (v.kind == Val::INT) edit_I(v.i, w, tmp);
    else std::memset(tmp, '*', size_t(w));
  } else {
    if (v.kind == Val::REAL) edit_F(v.f, w, e.d, tmp);
    else std::memset(tmp, '*', size_t(w));
  }
  lb.put(tmp, w);
}

}  // namespace

void layout_write(const char* layout, const Val* vals, int nvals, LineFn fn,
                  void* ctx) {
  LayoutCursor cur(layout);
  LineBuf lb;
  int vi = 0;
  // Example: "(2I4)" with values 1 to 5 gives "   1   2", "   3   4" and "   5", the last line
  // ending when values run out at the next I.
  bool used = false;  // a value was written since the layout (re)started
  bool open = false;
  for (;;) {
    LayoutCursor::Elem e = cur.next();
    switch (e.k) {
      case LayoutCursor::Elem::I:
      case LayoutCursor::Elem::F:
      case LayoutCursor::Elem::A:
        if (vi >= nvals) goto done;  // values run out: the line ends here
        write_field(lb, e, vals[vi++]);
        used = true;
        break;
      case LayoutCursor::Elem::X:
        lb.skip(e.w);
        break;
      case LayoutCursor::Elem::TEXT:
        LayoutCursor::each_text_char(e.t, [&](char c) { lb.put(c); });
        break;
      case LayoutCursor::Elem::SLASH:
        // A slash ends the line as a closed one.
        fn(ctx, lb.b, lb.len, false);
        lb.reset();
        break;
      case LayoutCursor::Elem::DOLLAR:
        // $ only marks the final line open; console_fn then leaves out its newline.
        open = true;
        break;
      case LayoutCursor::Elem::END:
        // Without used, a layout holding no field would revert forever while values remain.
        if (vi < nvals && used) {
          fn(ctx, lb.b, lb.len, false);
          lb.reset();
          cur.revert();
          used = false;
          break;
        }
        goto done;
    }
  }
done:
  // The last line is always handed over, even when it is empty.
  fn(ctx, lb.b, lb.len, open);
}

namespace {
// Report lines ignore the open flag.
void report_fn(void* ctx, const char* text, int len, bool) {
  report_line(*static_cast<ReportFile*>(ctx), text, len);
}
void console_fn(void* ctx, const char* text, int len, bool open) {
  std::FILE* f = static_cast<Console*>(ctx)->out;
  if (!f) return;
  std::fwrite(text, 1, size_t(len), f);
  if (!open) std::fputc('\n', f);
  std::fflush(f);
}
}  // namespace

void write_layout(ReportFile& rep, const char* layout,
              std::initializer_list<Val> vals) {
  layout_write(layout, vals.begin(), int(vals.size()), report_fn, &rep);
}

void write_layout(Console& con, const char* layout,
              std::initializer_list<Val> vals) {
  layout_write(layout, vals.begin(), int(vals.size()), console_fn, &con);
}

void write_free_line(Console& con, std::initializer_list<const char*> texts) {
  if (!con.out) return;
  std::fputc(' ', con.out);
  for (const char* t : texts) std::fputs(t, con.out);
  std::fputc('\n', con.out);
  std::fflush(con.out);
}

// ---- Reading ----------------------------------------------------------------

bool read_line(LineSource& src, char* line, int& len) {
  len = 0;
  if (src.f) {
    // End of input before any character means no line; a last line without a newline still counts.
    int c = std::getc(src.f);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
      // Characters past MAXCOL are read and dropped, so the next call starts on the next line;
      // line needs MAXCOL + 1 bytes for the terminator.
      if (len < MAXCOL) line[len++] = char(c);
      c = std::getc(src.f);
    }
  } else {
    if (!src.data || src.pos >= src.size) return false;
    while (src.pos < src.size) {
      const char c = src.data[src.pos++];
      if (c == '\n') break;
      if (len < MAXCOL) line[len++] = c;
    }
  }
  // The carriage return of a CRLF ending is removed only when the line was not cut at MAXCOL.
  if (len > 0 && len < MAXCOL && line[len - 1] == '\r') --len;
  // A UTF-8 byte order mark is removed, and only from the source's first line.
  if (src.line_no == 0 && len >= 3 && line[0] == '\xEF' && line[1] == '\xBB' &&
      line[2] == '\xBF') {
    std::memmove(line, line + 3, size_t(len - 3));
    len -= 3;
  }
  line[len] = '\0';
  ++src.line_no;
  return true;
}

LayoutReader::LayoutReader(Console& con, LineSource& src, const char* layout,
                           bool eof_fails)
    : con_(con), src_(src), cur_(layout), eof_fails_(eof_fails) {}

Rd LayoutReader::next_line() {
  col_ = 0;
  if (read_line(src_, line_, len_)) return Rd::OK;
  len_ = 0;
  line_[0] = '\0';
  // With eof_fails the end of input is a reported END_OF_FILE failure; otherwise it is a plain END
  // and nothing is printed.
  if (eof_fails_) {
    failure_ = Failure::END_OF_FILE;
    runtime_failure(con_, Failure::END_OF_FILE, src_.unit, src_.name);
    return Rd::FAIL;
  }
  return Rd::END;
}

Rd LayoutReader::start() { return next_line(); }

Rd LayoutReader::fail(Failure kind, int w) {
  failure_ = kind;
  last_.line = src_.line_no;
  // Columns are 1-based; a width of 0 marks a single column.
  last_.first = col_ + 1;
  last_.last = col_ + (w > 0 ? w : 1);
  runtime_failure(con_, kind, src_.unit, src_.name);
  return Rd::FAIL;
}

void LayoutReader::mark(const LayoutCursor::Elem& e) {
  last_.line = src_.line_no;
  last_.first = col_ + 1;
  last_.last = col_ + e.w;
  last_.kind = e.k == LayoutCursor::Elem::I ? 'I' : e.k == LayoutCursor::Elem::F ? 'F' : 'A';
  last_.w = e.w;
  last_.d = e.d;
}

std::string LayoutReader::last_text() const {
  std::string t;
  for (int c = last_.first - 1; c < last_.last && c < MAXCOL; ++c)
    t += c >= 0 && c < len_ ? line_[c] : ' ';
  return t;
}

// Performs skips, line ends and reversions up to the next field element.
Rd LayoutReader::to_field(LayoutCursor::Elem& e, Tgt::Kind want) {
  bool progressed = false;  // the layout was restarted during this call
  for (;;) {
    e = cur_.next();
    switch (e.k) {
      case LayoutCursor::Elem::I:
      case LayoutCursor::Elem::F:
      case LayoutCursor::Elem::A: {
        field_seen_ = true;
        mark(e);
        bool ok = (e.k == LayoutCursor::Elem::I && want == Tgt::INT) ||
                  (e.k == LayoutCursor::Elem::F && want == Tgt::REAL) ||
                  (e.k == LayoutCursor::Elem::A && want == Tgt::TEXT);
        if (!ok) return fail(Failure::TYPE_MISMATCH, e.w);
        return Rd::OK;
      }
      case LayoutCursor::Elem::X:
        col_ += e.w;
        if (col_ > MAXCOL) col_ = MAXCOL;
        break;
      case LayoutCursor::Elem::SLASH: {
        Rd r = next_line();
        if (r != Rd::OK) return r;
        break;
      }
      case LayoutCursor::Elem::TEXT:
      // Quoted text and $ do nothing on input, and text does not move the column.
      case LayoutCursor::Elem::DOLLAR:
        break;
      case LayoutCursor::Elem::END: {
        // field_seen_ lasts across get calls, so a layout with no field at all, or a second END
        // within one call, fails as a type mismatch instead of reading lines forever. Otherwise
        // the record ends: the next line is read and the layout reverts, as on output.
        if (!field_seen_ || progressed) return fail(Failure::TYPE_MISMATCH, 0);
        progressed = true;
        Rd r = next_line();
        if (r != Rd::OK) return r;
        cur_.revert();
        break;
      }
    }
  }
}

void LayoutReader::field(int w, char* out) const {
  for (int i = 0; i < w; ++i) {
    int c = col_ + i;
    out[i] = c < len_ ? line_[c] : ' ';
  }
}

namespace {

// The characters of a numeric field with every blank removed.
int squeeze(const char* f, int w, char* out) {
  // Blanks anywhere are removed, so " 1 2" reads as 12 and an all-blank field as 0.
  int n = 0;
  for (int i = 0; i < w; ++i)
    if (f[i] != ' ') out[n++] = f[i];
  out[n] = '\0';
  return n;
}

bool parse_int(const char* s, int n, int32_t& v) {
  if (n == 0) {
    v = 0;
    return true;
  }
  int i = 0;
  bool neg = false;
  if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';
  if (i == n) return false;
  int64_t a = 0;
  for (; i < n; ++i) {
    if (!is_digit(s[i])) return false;
    a = a * 10 + (s[i] - '0');
    // The bound lets -2147483648 through and stops the sum long before int64 could overflow;
    // +2147483648 is refused after the sign is applied.
    if (a > 2147483648LL) return false;
  }
  if (neg) a = -a;
  if (a > 2147483647LL) return false;
  v = int32_t(a);
  return true;
}

bool parse_real(const char* s, int n, int d, float& v) {
  if (n == 0) {
    v = 0.0f;
    return true;
  }
  int i = 0;
  bool neg = false;
  if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';
  char mant[MAXCOL + 2];
  int nm = 0, nfrac = 0;
  bool point = false;
  for (; i < n; ++i) {
    if (is_digit(s[i])) {
      mant[nm++] = s[i];
      if (point) ++nfrac;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      // A second point or any other character ends the mantissa, and what follows must be an
      // exponent.
      break;
    }
  }
  if (nm == 0) return false;
  long exp = 0;
  if (i < n) {
    char u = upper(s[i]);
    bool esign = false;
    if (u == 'E' || u == 'D') {
      ++i;
      if (i < n && (s[i] == '+' || s[i] == '-')) esign = s[i++] == '-';
    } else if (s[i] == '+' || s[i] == '-') {
      esign = s[i++] == '-';
    } else {
      return false;
    }
    if (i == n) return false;
    for (; i < n; ++i) {
      if (!is_digit(s[i])) return false;
      // The exponent stops growing at six digits, so it never overflows; too large a value is then
      // refused through strtof.
      if (exp < 100000) exp = exp * 10 + (s[i] - '0');
    }
    if (esign) exp = -exp;
  }
  // Without a point the field's last d digits are decimals: "123" read by F6.2 is 1.23. Example
  // with a point: "1.25E1" builds "125e-1", 12.5.
  if (!point) nfrac = d;
  long e10 = exp - nfrac;
  char buf[MAXCOL + 40];
  int b = 0;
  if (neg) buf[b++] = '-';
  std::memcpy(buf + b, mant, size_t(nm));
  b += nm;
  std::snprintf(buf + b, sizeof buf - size_t(b), "e%ld", e10);
  errno = 0;
  char* end = nullptr;
  // strtof rounds the decimal text once; an overflow to infinity is refused, an underflow to zero
  // or a subnormal is kept.
  float x = std::strtof(buf, &end);
  if (std::isinf(x) || std::isnan(x)) return false;
  v = x;
  return true;
}

}  // namespace

Rd LayoutReader::numeric_field(Tgt::Kind kind, LayoutCursor::Elem& e, char* sq, int& n,
                               int& w) {
  Rd r = to_field(e, kind);
  if (r != Rd::OK) return r;
  char raw[MAXCOL + 1];
  w = e.w > MAXCOL ? MAXCOL : e.w;
  field(w, raw);
  n = squeeze(raw, w, sq);
  return Rd::OK;
}

Rd LayoutReader::advance(int w) {
  col_ += w;
  if (col_ > MAXCOL) col_ = MAXCOL;
  return Rd::OK;
}

Rd LayoutReader::get(int32_t& v) {
  LayoutCursor::Elem e;
  char sq[MAXCOL + 1];
  int n = 0, w = 0;
  Rd r = numeric_field(Tgt::INT, e, sq, n, w);
  if (r != Rd::OK) return r;
  if (!parse_int(sq, n, v)) return fail(Failure::CONVERSION, w);
  // The column moves by the layout's width even where the read was clamped; advance clamps the
  // column itself.
  return advance(e.w);
}

Rd LayoutReader::get(float& v) {
  LayoutCursor::Elem e;
  char sq[MAXCOL + 1];
  int n = 0, w = 0;
  Rd r = numeric_field(Tgt::REAL, e, sq, n, w);
  if (r != Rd::OK) return r;
  if (!parse_real(sq, n, e.d, v)) return fail(Failure::CONVERSION, w);
  return advance(e.w);
}

Rd LayoutReader::get(char* text, int n) {
  LayoutCursor::Elem e;
  Rd r = to_field(e, Tgt::TEXT);
  if (r != Rd::OK) return r;
  // A without a width takes the variable's length n. A narrower field is left-justified and
  // blank-padded; a wider one keeps its rightmost n characters, so A8 into five characters takes
  // columns 4 to 8.
  int w = e.w == 0 ? n : e.w;
  if (w > MAXCOL) w = MAXCOL;
  char raw[MAXCOL + 1];
  field(w, raw);
  if (w < n) {
    std::memcpy(text, raw, size_t(w));
    std::memset(text + w, ' ', size_t(n - w));
  } else {
    std::memcpy(text, raw + (w - n), size_t(n));
  }
  return advance(w);
}

Rd LayoutReader::get(const Tgt& t) {
  switch (t.kind) {
    case Tgt::INT: return get(*t.i);
    case Tgt::REAL: return get(*t.f);
    case Tgt::TEXT: return get(t.s, t.n);
  }
  // A kind outside the three fails.
  return Rd::FAIL;
}

// Same rules as the reader for characters already in hand; a real is parsed as a float and then
// widened.
bool read_number(const char* chars, int w, char kind, int d, double& v) {
  if (w < 0 || w > MAXCOL) return false;
  char sq[MAXCOL + 1];
  const int n = squeeze(chars, w, sq);
  if (kind == 'I') {
    int32_t i = 0;
    if (!parse_int(sq, n, i)) return false;
    v = i;
    return true;
  }
  float f = 0;
  if (!parse_real(sq, n, d, f)) return false;
  v = f;
  return true;
}

// Lists the columns of the first record only, up to the first slash or the layout's end with no
// reversion, counting like the reader: X moves the column, text does not. Fields past max are
// counted but not stored, and the result is capped at max.
int layout_fields(const char* layout, FieldSpan* out, int max) {
  LayoutCursor cur(layout);
  int col = 0, n = 0;
  for (;;) {
    LayoutCursor::Elem e = cur.next();
    switch (e.k) {
      case LayoutCursor::Elem::I:
      case LayoutCursor::Elem::F:
      case LayoutCursor::Elem::A:
        if (n < max) {
          FieldSpan& f = out[n];
          f = FieldSpan{};
          f.first = col + 1;
          f.last = col + e.w;
          f.kind = e.k == LayoutCursor::Elem::I ? 'I' : e.k == LayoutCursor::Elem::F ? 'F' : 'A';
          f.w = e.w;
          f.d = e.d;
        }
        ++n;
        col += e.w;
        break;
      case LayoutCursor::Elem::X:
        col += e.w;
        break;
      case LayoutCursor::Elem::TEXT:
      case LayoutCursor::Elem::DOLLAR:
        break;
      case LayoutCursor::Elem::SLASH:
      case LayoutCursor::Elem::END:
        return n < max ? n : max;
    }
    if (col > MAXCOL) return n < max ? n : max;
  }
}

// Guesses why a field failed to parse from its characters: a tab answers at once, and a letter O
// outranks any other odd character. In an F field, E, D or a sign after a digit marks an exponent.
std::string number_fault(const std::string& text, char kind) {
  int points = 0, digits = 0;
  char odd = 0;
  bool exponent = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) ++digits;
    else if (c == '.') ++points;
    else if (c == ' ') continue;
    else if (c == '\t') return "a tab character: every column is one character, type blanks";
    else if ((c == 'O' || c == 'o') && !odd) odd = c;
    else if (kind == 'F' && (upper(c) == 'E' || upper(c) == 'D' ||
                             ((c == '+' || c == '-') && digits > 0)))
      exponent = true;
    else if (c != '+' && c != '-' && !odd) odd = c;
  }
  if (odd == 'O' || odd == 'o') return "the letter O where the digit 0 belongs";
  if (odd == ',') return "a comma: the decimal point is a point (\".\"), and fields need no separator";
  if (odd) {
    const unsigned char u = static_cast<unsigned char>(odd);
    if (u < 32 || u > 126) return "a character that is not part of a number";
    return std::string("\"") + odd + "\" is not part of a number";
  }
  if (kind == 'I') {
    if (points > 0) return "a decimal point in a whole-number field";
    if (digits == 0) return "a sign without digits";
    return "a sign inside the number, or a number beyond 32 bits";
  }
  if (points > 1) return "two decimal points";
  if (digits == 0) return "a sign or a point without digits";
  if (exponent) return "a value beyond single precision, or an exponent without digits";
  return "a sign inside the number";
}

Rd read_layout(Console& con, LineSource& src, const char* layout,
           std::initializer_list<Tgt> tgts, bool eof_fails) {
  LayoutReader rd(con, src, layout, eof_fails);
  // start reads the first line before any target, so even an empty target list consumes one line;
  // the first result that is not OK stops the reads and is returned.
  Rd r = rd.start();
  for (const Tgt& t : tgts) {
    if (r != Rd::OK) break;
    r = rd.get(t);
  }
  return r;
}

}  // namespace colstr
