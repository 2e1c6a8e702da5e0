// Field editing: line layouts and the rules by which every card is read and
// every report or console line is written.
//
// A layout is written as a string in the layout notation, for example
//   "(' B=' F6.2 '  T=' F6.2)"
// with the elements Iw, Fw.d, Aw, nX, 'text', /, $, k(...) and kE (a field
// element repeated k times).  Quoted text uses single quotes; a quote inside
// it is written twice.  Commas and blanks between elements are optional.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "format/streams.h"

namespace colstr {

// A value handed to a layout for writing.
struct Val {
  enum Kind : uint8_t { INT, REAL, TEXT };
  Kind kind;
  int32_t i = 0;
  float f = 0;
  const char* s = nullptr;
  int n = 0;
  Val(int32_t v) : kind(INT), i(v) {}
  Val(float v) : kind(REAL), f(v) {}
  Val(const char* text, int len) : kind(TEXT), s(text), n(len) {}
  Val(double) = delete;  // every real of the program is single precision
  Val(int64_t) = delete;
};

// A place that a layout reads a value into.
struct Tgt {
  enum Kind : uint8_t { INT, REAL, TEXT };
  Kind kind;
  int32_t* i = nullptr;
  float* f = nullptr;
  char* s = nullptr;
  int n = 0;
  Tgt(int32_t& v) : kind(INT), i(&v) {}
  Tgt(float& v) : kind(REAL), f(&v) {}
  Tgt(char* text, int len) : kind(TEXT), s(text), n(len) {}
};

// Outcome of a read.
enum class Rd {
  OK,    // the values were read
  END,   // no line was left to read
  FAIL,  // a run-time failure; its message has been written to the console
};

// The run-time failures that end a run.
enum class Failure {
  FILE_NOT_FOUND,     // "file not found"
  OPEN_FAILURE,       // "open failure"
  PERMISSION_DENIED,  // "permission to access file denied"
  END_OF_FILE,        // "end-of-file during read"
  CONVERSION,         // "input conversion error"
  TYPE_MISMATCH,      // "format/variable-type mismatch"
  WRITE_FAILURE,      // the report could not be written completely
};

// Writes the failure message, with the unit number and the file name, and
// an optional second line.  Where a card failed is told by its reader.
void runtime_failure(Console& con, Failure kind, int unit, const char* file,
                     const char* where = nullptr);

// ---- Writing ------------------------------------------------------------

constexpr int MAXLINE = 512;  // longest line a layout writes

// Receives each line a layout writes.  open is true for the last line of a
// layout ending in $, which is not ended.
using LineFn = void (*)(void* ctx, const char* text, int len, bool open);

// Applies the layout to the values and hands every line to fn.
void layout_write(const char* layout, const Val* vals, int nvals, LineFn fn,
                  void* ctx);

// Writes the lines of a layout to the report file (record control applies).
// (LAYWRITE)
void write_layout(ReportFile& rep, const char* layout,
              std::initializer_list<Val> vals = {});

// Writes the lines of a layout to the console (printed as they stand).
// (LAYWRITE)
void write_layout(Console& con, const char* layout,
              std::initializer_list<Val> vals = {});

// One free-form console line: a blank, the texts one after another, a line end.
// (FREEWRITE)
void write_free_line(Console& con, std::initializer_list<const char*> texts);

// The characters of one field as written: Iw, Fw.d, Aw.  out receives w
// characters (no terminator).  Exposed for the tests and the result tables.
void edit_I(int32_t v, int w, char* out);
void edit_F(float v, int w, int d, char* out);
void edit_A(const char* s, int n, int w, char* out);

// ---- Reading ------------------------------------------------------------

constexpr int MAXCOL = 1024;  // columns of a line that are kept

// Reads the next line of src into line (without the line end); a line is cut
// at MAXCOL columns.  Returns false at the end of the input.  Lines may end
// in LF or in CR LF.  A UTF-8 byte-order mark in front of the first line is
// not part of it: editors add one unasked, and it would shift every column.
bool read_line(LineSource& src, char* line, int& len);

// Where a field of a line lies: its columns and its kind.
struct FieldSpan {
  int32_t line = 0;         // line number in the source; 0 before any field
  int first = 0, last = 0;  // columns, counted from 1
  char kind = 0;            // 'I', 'F' or 'A'
  int w = 0, d = 0;         // width and implied decimals
};

// The fields of the first line of a layout, in order, up to max of them
// (line numbers are left 0).  Returns how many there are.
int layout_fields(const char* layout, FieldSpan* out, int max);

// The value of a numeric field's characters (w of them) read by the field
// rules: blanks removed, d implied decimals when no point is typed.  kind
// is 'I' or 'F'.  False when they do not form a number of that kind.
bool read_number(const char* chars, int w, char kind, int d, double& v);

// Why the characters of a numeric field do not form a number of its kind
// ('I' or 'F'), in a few words for the person who typed them.
std::string number_fault(const std::string& text, char kind);

// Walks the elements of a layout from left to right, expanding repeat groups
// and repeated fields.  At the end of the layout it yields END; revert()
// starts again at the last repeat group that is not inside another group, or
// at the first element if there is no group.
class LayoutCursor {
 public:
  struct Elem {
    enum K : uint8_t { I, F, A, X, TEXT, SLASH, DOLLAR, END } k = END;
    int w = 0, d = 0;          // field width and decimals; X: columns
    const char* t = nullptr;   // TEXT: first character inside the quotes
  };
  explicit LayoutCursor(const char* layout);
  Elem next();
  void revert();
  // The characters of a TEXT element, with doubled quotes made single.
  template <class Put>
  static void each_text_char(const char* t, Put put) {
    for (;;) {
      if (*t == '\0') return;
      if (*t == '\'') {
        if (t[1] != '\'') return;
        ++t;
      }
      put(*t++);
    }
  }

 private:
  const char* s_;
  int p_ = 0;
  struct Frame { int body, left; } fr_[8] = {};
  int depth_ = 0;
  int rep_left_ = 0;
  Elem rep_;
  int revert_ = -1;
};

// Reads values from src by a layout, field by field.  The first line is read
// by start(); further lines are read when the layout asks for them ("/", or
// values left when the layout is exhausted).  With eof_fails the end of the
// input is a run-time failure ("end-of-file during read"); otherwise it is
// returned as Rd::END for the caller to judge.
class LayoutReader {
 public:
  LayoutReader(Console& con, LineSource& src, const char* layout,
               bool eof_fails);
  Rd start();
  Rd get(int32_t& v);
  Rd get(float& v);
  Rd get(char* text, int n);
  Rd get(const Tgt& t);
  // The line now being read.
  const char* line() const { return line_; }
  int length() const { return len_; }
  // The field last taken, or the one whose reading failed, and its
  // characters as they stand on the line (blank-padded).
  const FieldSpan& last_field() const { return last_; }
  std::string last_text() const;
  // What ended the reading when a get returned FAIL.
  Failure failure() const { return failure_; }

 private:
  Rd next_line();
  Rd to_field(LayoutCursor::Elem& e, Tgt::Kind want);
  void field(int w, char* out) const;
  Rd fail(Failure kind, int w);
  // Moves to the next numeric field of that kind and gives its characters
  // with the blanks squeezed out (n of them in sq) and its width w.
  Rd numeric_field(Tgt::Kind kind, LayoutCursor::Elem& e, char* sq, int& n, int& w);
  Rd advance(int w);
  void mark(const LayoutCursor::Elem& e);

  Console& con_;
  LineSource& src_;
  LayoutCursor cur_;
  bool eof_fails_;
  bool field_seen_ = false;
  char line_[MAXCOL + 1] = {};
  int len_ = 0;
  int col_ = 0;
  FieldSpan last_;
  Failure failure_ = Failure::END_OF_FILE;
};

// Reads one statement's values by a layout (see LayoutReader).  (LAYREAD)
Rd read_layout(Console& con, LineSource& src, const char* layout,
           std::initializer_list<Tgt> tgts, bool eof_fails);

}  // namespace colstr
