#include "report/plot.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "format/appendf.h"
#include "report/svg.h"

namespace colstr {

namespace {

// ---------------------------------------------------------------------------
// Page, fonts and styles.  Drawing units: the page is W wide and prints
// PRINT_MM millimetres wide, which leaves the margins of an A4 page; the
// smallest text (SMALL) then prints at 8 pt, the labels at 8.7 pt.

constexpr float W = 800;
constexpr float PRINT_MM = 175;
constexpr float MARGIN = 16;
const char* const FONT = "DejaVu Sans, Verdana, Arial, Helvetica, sans-serif";
constexpr float TEXT = 14;        // labels, tick values, legend
constexpr float SMALL = 13;       // tables, notes, dimensions
constexpr float TITLE = 16;       // the first title card
constexpr float HEADING = 15;     // the line that names the drawing
constexpr float INFO = 13.5;      // member, materials and bars
constexpr float ROW = 16;         // lines of the tables beside a drawing

// Everything that is told apart by colour is also told apart by line
// pattern or marker shape, so that the drawing reads in black and white.
const char* const LOAD_COLOUR = "#b0201c";
const char* const GRID_COLOUR = "#d9d9d9";
const char* const STYLE_CURVE =
    "fill=\"none\" stroke=\"#1b3f8f\" stroke-width=\"2.4\" stroke-linejoin=\"round\"";
const char* const STYLE_CURVE_UP =
    "fill=\"none\" stroke=\"#1b3f8f\" stroke-width=\"1.8\" stroke-dasharray=\"9 5\"";
const char* const STYLE_STRAIGHT =
    "fill=\"none\" stroke=\"#1b3f8f\" stroke-width=\"1.8\" stroke-dasharray=\"2 3\"";
const char* const STYLE_PMAX =
    "fill=\"none\" stroke=\"#000\" stroke-width=\"1.3\" stroke-dasharray=\"12 4 2 4\"";
const char* const STYLE_LOAD_LINE =
    "fill=\"none\" stroke=\"#b0201c\" stroke-width=\"1.2\" stroke-dasharray=\"6 4\"";
const char* const STYLE_LEADER =
    "fill=\"none\" stroke=\"#b0201c\" stroke-width=\"1.2\" stroke-dasharray=\"1.5 3\"";
const char* const STYLE_LABEL_LEADER = "fill=\"none\" stroke=\"#666\" stroke-width=\"0.7\"";

enum class Mark { CONTROL, LOAD, AXIAL, STRENGTH, DIAGONAL };
constexpr float MARK_HALF = 5;  // half the size of a marker

// ---------------------------------------------------------------------------
// What the load-case slots of the problem hold.

enum class Kind {
  CONTROL_ONLY,  // control points only, no load cases
  GIVEN_P,       // strength at given axial loads
  LINE,          // strength on the line of loads with moments
};

struct Analysis {
  Kind kind = Kind::CONTROL_ONLY;
  int code = 1;  // 1 about x, 2 about y, 3 biaxial
};

Analysis analysis_of(const State& st) {
  const ColumnProblem& p = st.prob;
  Analysis a;
  if (p.MODE == 2) {
    a.kind = p.KLOAD <= 0 ? Kind::CONTROL_ONLY : p.KLOAD == 3 ? Kind::LINE : Kind::GIVEN_P;
    a.code = p.KAXIS;
  } else {
    // A design is reported like loads with moments, on the axes of its moments.
    a.kind = Kind::LINE;
    a.code = p.KMOM;
  }
  if (a.code != 1 && a.code != 2) a.code = 3;
  return a;
}

bool finite(float v) { return std::isfinite(v); }

// ---------------------------------------------------------------------------
// Text output.

void num(char* out, int n, double v, int decimals) { format_number(out, n, v, decimals); }

void text(std::string& f, float x, float y, float size, const char* anchor, const char* s,
          bool bold = false, const char* extra = "") {
  appendf(f, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"%.1f\"", double(x), double(y),
               double(size));
  if (anchor && std::strcmp(anchor, "start") != 0)
    appendf(f, " text-anchor=\"%s\"", anchor);
  if (bold) f += " font-weight=\"bold\"";
  appendf(f, "%s>", extra);
  xml_text(f, s);
  f += "</text>\n";
}

// The class attribute, when there is one: it names what an element shows
// (curve, load, strength, case3, ...) for whoever reads the file.
void class_attr(std::string& f, const char* cls) {
  if (cls && *cls) appendf(f, " class=\"%s\"", cls);
}

void line(std::string& f, float x0, float y0, float x1, float y1, const char* style,
          const char* cls = nullptr) {
  f += "<line";
  class_attr(f, cls);
  appendf(f, " x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" %s/>\n", double(x0),
               double(y0), double(x1), double(y1), style);
}

// A marker centred on (x, y): a group moved to the point, holding the shape.
void marker(std::string& f, Mark m, float x, float y, const char* cls = nullptr) {
  const double h = MARK_HALF;
  f += "<g";
  class_attr(f, cls);
  appendf(f, " transform=\"translate(%.1f %.1f)\">", double(x), double(y));
  switch (m) {
    case Mark::CONTROL:  // filled diamond
      appendf(f, "<path d=\"M0 %.1fL%.1f 0L0 %.1fL%.1f 0Z\" fill=\"#000\"/>", -h - 1,
                   h + 1, h + 1, -h - 1);
      break;
    case Mark::LOAD:  // filled square
      appendf(f,
                   "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\" "
                   "stroke=\"#000\" stroke-width=\"0.8\"/>",
                   -h + 0.5, -h + 0.5, 2 * h - 1, 2 * h - 1, LOAD_COLOUR);
      break;
    case Mark::AXIAL:  // small filled square: a given axial load on the P axis
      appendf(f,
                   "<rect x=\"-3\" y=\"-3\" width=\"6\" height=\"6\" fill=\"%s\" "
                   "stroke=\"#000\" stroke-width=\"0.6\"/>",
                   LOAD_COLOUR);
      break;
    case Mark::STRENGTH:  // open circle
      appendf(f,
                   "<circle r=\"%.1f\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"1.7\"/>", h);
      break;
    case Mark::DIAGONAL:  // open triangle
      appendf(f,
                   "<path d=\"M0 %.1fL%.1f %.1fL%.1f %.1fZ\" fill=\"#fff\" stroke=\"#000\" "
                   "stroke-width=\"1.5\"/>",
                   -h - 1, h + 1, h, -h - 1, h);
      break;
  }
  f += "</g>\n";
}

Box marker_box(float x, float y) {
  return Box{x - MARK_HALF - 1, y - MARK_HALF - 1, x + MARK_HALF + 1, y + MARK_HALF + 1};
}

// A polyline through the points that are finite; a point that is not
// breaks the line.
void polyline(std::string& f, const float* xs, const float* ys, int n, const char* style,
              const char* cls = nullptr) {
  bool open = false;
  for (int i = 0; i < n; ++i) {
    if (!finite(xs[i]) || !finite(ys[i])) {
      if (open) f += "\"/>\n";
      open = false;
      continue;
    }
    if (!open) {
      f += "<polyline";
      class_attr(f, cls);
      appendf(f, " %s points=\"", style);
    }
    appendf(f, "%s%.1f,%.1f", open ? " " : "", double(xs[i]), double(ys[i]));
    open = true;
  }
  if (open) f += "\"/>\n";
}

// ---------------------------------------------------------------------------
// Notes: what the drawing leaves out or how to read it, one line each.

constexpr int MAXNOTE = 16;
constexpr int NOTELEN = 240;

struct Notes {
  char text[MAXNOTE][NOTELEN] = {};
  int n = 0;
  void add(const char* s) {
    if (n < MAXNOTE) std::snprintf(text[n++], NOTELEN, "%s", s);
  }
};

// A list of case numbers for a note ("3, 7, 9"), cut short when long.
struct CaseList {
  char s[120] = {};
  int count = 0;
  void add(int i) {
    ++count;
    size_t len = std::strlen(s);
    if (len > 90) {
      if (s[len - 1] != '.') std::snprintf(s + len, sizeof s - len, ", ...");
      return;
    }
    std::snprintf(s + len, sizeof s - len, "%s%d", count > 1 ? ", " : "", i);
  }
  // "Case 3: what" or "Cases 3, 7: what".
  void note(Notes& notes, const char* what) const {
    if (count == 0) return;
    char buf[NOTELEN];
    std::snprintf(buf, sizeof buf, "%s %s: %s", count > 1 ? "Cases" : "Case", s, what);
    notes.add(buf);
  }
};

// ---------------------------------------------------------------------------
// The heading of every drawing: the problem's title cards, the member, the
// materials, the bars, and the line that names the drawing.

constexpr int MAXHEAD = State::MAXTITLE + 3;

struct Header {
  char text[MAXHEAD][NOTELEN] = {};
  float size[MAXHEAD] = {};
  bool bold[MAXHEAD] = {};
  int n = 0;
  // A line too long for the page is set smaller, down to SMALL - 2; only
  // what is still too long then is cut.
  void add(const char* s, float sz, bool b) {
    if (n == MAXHEAD) return;
    const float room = W - 2 * MARGIN, w = text_width(s, sz, b);
    if (w > room) sz = std::fmax(SMALL - 2, sz * room / w);
    fit_text(text[n], NOTELEN, s, sz, b, room);
    size[n] = sz;
    bold[n] = b;
    ++n;
  }
  float height() const {
    float h = 10;
    for (int k = 0; k < n; ++k) h += size[k] + 6;
    return h + 16;
  }
};

const char* member_name(int ktype) {
  return ktype == 1 ? "Round" : ktype == 2 ? "Spiral" : "Tied";
}

void make_header(const State& st, const char* heading, Header& h) {
  const ColumnProblem& p = st.prob;
  char buf[NOTELEN];
  if (st.NTITLE == 0) h.add("(no title card)", TITLE, true);
  for (int k = 0; k < st.NTITLE; ++k) h.add(st.TITLE[k], k == 0 ? TITLE : INFO + 0.5f, k == 0);

  char b[16], t[16], fc[16], fy[16], pc[16], pb[16];
  num(b, sizeof b, p.B, 2);
  num(t, sizeof t, p.T, 2);
  num(fc, sizeof fc, p.FC, 3);
  num(fy, sizeof fy, p.FY, 3);
  num(pc, sizeof pc, p.PHIC, 3);
  num(pb, sizeof pb, p.PHIB, 3);
  const char* what = p.MODE == 1 ? "design" : "investigation";
  if (p.KTYPE == 1) {
    std::snprintf(buf, sizeof buf,
                  "%s column (%s), diameter %s in; f\xE2\x80\xB2" "c = %s ksi, fy = %s ksi; "
                  "\xCF\x86" "c = %s, \xCF\x86" "b = %s",
                  member_name(p.KTYPE), what, b, fc, fy, pc, pb);
  } else {
    std::snprintf(buf, sizeof buf,
                  "%s column (%s), B = %s in, T = %s in; f\xE2\x80\xB2" "c = %s ksi, fy = %s ksi; "
                  "\xCF\x86" "c = %s, \xCF\x86" "b = %s",
                  member_name(p.KTYPE), what, b, t, fc, fy, pc, pb);
  }
  h.add(buf, INFO, false);

  // The bars, as the report's echo line (investigation) or design line gives them.
  char ast[16], pct[16], cov[16];
  const float pctst = st.bars.AST * 100.0f / p.AG + 0.005f;
  num(ast, sizeof ast, st.bars.AST, 2);
  num(pct, sizeof pct, pctst, 2);
  if (p.MODE == 1) {
    const float cover12 = (p.T - p.CORT) / 2.0f, cover34 = (p.B - p.CORB) / 2.0f;
    num(cov, sizeof cov, cover12 - cover34 >= 0 ? cover34 : cover12, 3);
    int len = std::snprintf(buf, sizeof buf,
                            "Use %d No. %d bars, AST = %s sq in = %s %%, cover = %s in",
                            p.NBAR, p.NSZ, ast, pct, cov);
    if (p.KTYPE == 3 && len > 0 && len < int(sizeof buf))
      std::snprintf(buf + len, sizeof buf - size_t(len),
                    "; rows 1, 2: %d bar%s each, rows 3, 4: %d bar%s each", st.NB12,
                    st.NB12 == 1 ? "" : "s", st.NB34, st.NB34 == 1 ? "" : "s");
  } else {
    num(cov, sizeof cov, st.reinf.COVER0, 3);
    int len = std::snprintf(buf, sizeof buf,
                            "With %d No. %d bars, AST = %s sq in = %s %%, cover = %s in",
                            p.NBAR, p.NSZ, ast, pct, cov);
    if (len > 0 && len < int(sizeof buf)) {
      if (p.KBAR == 3) {
        std::snprintf(buf + len, sizeof buf - size_t(len),
                      "; bar areas and x, y coordinates as given");
      } else if (p.KBAR != 1) {
        std::snprintf(buf + len, sizeof buf - size_t(len),
                      "; rows 1-4: %d No. %d, %d No. %d, %d No. %d, %d No. %d", p.NROW[1],
                      p.NSIZE[1], p.NROW[2], p.NSIZE[2], p.NROW[3], p.NSIZE[3], p.NROW[4],
                      p.NSIZE[4]);
      }
    }
  }
  h.add(buf, INFO, false);
  h.add(heading, HEADING, true);
}

void write_header(std::string& f, const Header& h) {
  float y = 10;
  for (int k = 0; k < h.n; ++k) {
    if (k == h.n - 1) y += 4;  // the drawing's own heading stands apart
    y += h.size[k] + 4;
    text(f, MARGIN, y, h.size[k], "start", h.text[k], h.bold[k]);
    y += 2;
  }
}

// Opens the drawing: the size it prints at, the font, a white page.
void open_svg(std::string& f, float height, const char* title, float clip_left, float clip_top,
              float clip_right, float clip_bottom) {
  appendf(f,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
               "width=\"%.1fmm\" height=\"%.1fmm\" viewBox=\"0 0 %.0f %.0f\" "
               "font-family=\"%s\" fill=\"#000\">\n",
               double(PRINT_MM), double(PRINT_MM * height / W), double(W), double(height),
               FONT);
  f += "<title>";
  xml_text(f, title);
  f += "</title>\n";
  appendf(f, "<rect width=\"%.0f\" height=\"%.0f\" fill=\"#fff\"/>\n", double(W),
               double(height));
  appendf(f,
               "<defs><clipPath id=\"plotarea\"><rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" "
               "height=\"%.1f\"/></clipPath></defs>\n",
               double(clip_left), double(clip_top), double(clip_right - clip_left),
               double(clip_bottom - clip_top));
}

constexpr float NOTE_LINE = 16;

// Splits a note that is too wide into two lines at a blank: the length of
// the first line, or -1 when it fits on one.
int note_split(const char* s, float width) {
  if (text_width(s, SMALL) <= width) return -1;
  char buf[NOTELEN];
  int cut = -1;
  for (int k = 0; s[k] && k < NOTELEN - 1; ++k) {
    // never between a name, its "=" and its value
    if (s[k] != ' ' || (k > 0 && s[k - 1] == '=') || s[k + 1] == '=') continue;
    std::memcpy(buf, s, size_t(k));
    buf[k] = '\0';
    if (text_width(buf, SMALL) > width) break;
    cut = k;
  }
  return cut;
}

constexpr float NOTE_INDENT = 12;

// Lines the notes take.
int note_lines(const Notes& notes) {
  int n = 0;
  for (int k = 0; k < notes.n; ++k)
    n += note_split(notes.text[k], W - 2 * MARGIN - NOTE_INDENT) >= 0 ? 2 : 1;
  return n;
}

void write_notes(std::string& f, const Notes& notes, float y) {
  const float width = W - 2 * MARGIN - NOTE_INDENT;
  char first[NOTELEN], fitted[NOTELEN + 8];
  for (int k = 0; k < notes.n; ++k) {
    y += NOTE_LINE;
    text(f, MARGIN, y - 4, SMALL, "start", "\xE2\x80\xA2");
    const int cut = note_split(notes.text[k], width);
    if (cut < 0) {
      fit_text(fitted, sizeof fitted, notes.text[k], SMALL, false, width);
      text(f, MARGIN + NOTE_INDENT, y - 4, SMALL, "start", fitted);
      continue;
    }
    std::memcpy(first, notes.text[k], size_t(cut));
    first[cut] = '\0';
    text(f, MARGIN + NOTE_INDENT, y - 4, SMALL, "start", first);
    y += NOTE_LINE;
    fit_text(fitted, sizeof fitted, notes.text[k] + cut + 1, SMALL, false, width);
    text(f, MARGIN + NOTE_INDENT, y - 4, SMALL, "start", fitted);
  }
}

// ---------------------------------------------------------------------------
// Axes.

struct Frame {
  float left = 0, top = 0, right = 0, bottom = 0;
  Scale sx, sy;
  float X(double v) const {
    return float(left + (v - sx.lo) / (sx.hi - sx.lo) * double(right - left));
  }
  float Y(double v) const {
    return float(bottom - (v - sy.lo) / (sy.hi - sy.lo) * double(bottom - top));
  }
};

// A range that grows to take in values.
struct Range {
  double lo = INFINITY, hi = -INFINITY;
  void add(double v) {
    if (!std::isfinite(v)) return;
    if (v < lo) lo = v;
    if (v > hi) hi = v;
  }
  bool empty() const { return !(hi >= lo); }
  double span() const { return empty() || hi - lo <= 0 ? 1.0 : hi - lo; }
};

int tick_count(const Scale& s) { return int(std::lround((s.hi - s.lo) / s.step)); }

// Grid, tick values, the lines through zero, the frame and the axis titles.
void write_axes(std::string& f, const Frame& fr, const char* xtitle, const char* ytitle) {
  char buf[32];
  const int nx = tick_count(fr.sx), ny = tick_count(fr.sy);
  // Tick values far enough apart to be read: every k-th value if crowded.
  float widest = 0;
  for (int k = 0; k <= nx; ++k) {
    num(buf, sizeof buf, fr.sx.lo + k * fr.sx.step, fr.sx.decimals);
    widest = std::fmax(widest, text_width(buf, TEXT));
  }
  const float xgap = (fr.right - fr.left) / float(nx > 0 ? nx : 1);
  int xevery = 1;
  while (widest + 10 > xgap * float(xevery)) ++xevery;
  const float ygap = (fr.bottom - fr.top) / float(ny > 0 ? ny : 1);
  int yevery = 1;
  while (TEXT + 6 > ygap * float(yevery)) ++yevery;

  appendf(f, "<g stroke=\"%s\" stroke-width=\"0.7\">\n", GRID_COLOUR);
  for (int k = 1; k < nx; ++k) {
    float x = fr.X(fr.sx.lo + k * fr.sx.step);
    appendf(f, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n", double(x),
                 double(fr.top), double(x), double(fr.bottom));
  }
  for (int k = 1; k < ny; ++k) {
    float y = fr.Y(fr.sy.lo + k * fr.sy.step);
    appendf(f, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\"/>\n",
                 double(fr.left), double(y), double(fr.right), double(y));
  }
  f += "</g>\n";
  // The lines through zero.
  if (fr.sx.lo < 0 && fr.sx.hi > 0)
    line(f, fr.X(0), fr.top, fr.X(0), fr.bottom, "stroke=\"#000\" stroke-width=\"0.9\"");
  if (fr.sy.lo < 0 && fr.sy.hi > 0)
    line(f, fr.left, fr.Y(0), fr.right, fr.Y(0), "stroke=\"#000\" stroke-width=\"0.9\"");
  appendf(f,
               "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
               "stroke=\"#000\" stroke-width=\"1\"/>\n",
               double(fr.left), double(fr.top), double(fr.right - fr.left),
               double(fr.bottom - fr.top));
  for (int k = 0; k <= nx; ++k) {
    float x = fr.X(fr.sx.lo + k * fr.sx.step);
    line(f, x, fr.bottom, x, fr.bottom + 5, "stroke=\"#000\" stroke-width=\"1\"");
    if (k % xevery) continue;
    num(buf, sizeof buf, fr.sx.lo + k * fr.sx.step, fr.sx.decimals);
    text(f, x, fr.bottom + 19, TEXT, "middle", buf);
  }
  for (int k = 0; k <= ny; ++k) {
    float y = fr.Y(fr.sy.lo + k * fr.sy.step);
    line(f, fr.left - 5, y, fr.left, y, "stroke=\"#000\" stroke-width=\"1\"");
    if (k % yevery) continue;
    num(buf, sizeof buf, fr.sy.lo + k * fr.sy.step, fr.sy.decimals);
    text(f, fr.left - 8, y + 4.5f, TEXT, "end", buf);
  }
  text(f, (fr.left + fr.right) / 2, fr.bottom + 42, TEXT + 1, "middle", xtitle);
  char rot[96];
  const float ty = (fr.top + fr.bottom) / 2, tx = fr.left - 58;
  std::snprintf(rot, sizeof rot, " transform=\"rotate(-90 %.1f %.1f)\"", double(tx), double(ty));
  text(f, tx, ty, TEXT + 1, "middle", ytitle, false, rot);
}

// ---------------------------------------------------------------------------
// Labels: text of one or two lines, placed where it covers nothing.

struct Label {
  char line1[96] = {};
  char line2[96] = {};
  char cls[24] = {};  // what the label names, for whoever reads the file
  float size = TEXT;
  bool bold = false;
  bool far = false;
  float ax = 0, ay = 0;  // the point it belongs to
  Box box;
};

void set_label(Label& l, float size, bool bold, const char* l1, const char* l2 = "") {
  std::snprintf(l.line1, sizeof l.line1, "%s", l1);
  std::snprintf(l.line2, sizeof l.line2, "%s", l2);
  l.size = size;
  l.bold = bold;
}

// The side of a point that the direction (dx, dy) (y down) points to.
Side side_toward(float dx, float dy) {
  const float deg = std::atan2(-dy, dx) * 180.0f / 3.14159265f;
  if (deg > 157.5f || deg <= -157.5f) return Side::LEFT;
  if (deg > 112.5f) return Side::UP_LEFT;
  if (deg > 67.5f) return Side::UP;
  if (deg > 22.5f) return Side::UP_RIGHT;
  if (deg > -22.5f) return Side::RIGHT;
  if (deg > -67.5f) return Side::DOWN_RIGHT;
  if (deg > -112.5f) return Side::DOWN;
  return Side::DOWN_LEFT;
}

void place_label(LabelPlacer& placer, Label& l, float x, float y, float clear,
                 Side first = Side::RIGHT) {
  const float w = std::fmax(text_width(l.line1, l.size, l.bold),
                            text_width(l.line2, l.size, l.bold)) +
                  2;
  const float h = l.size * (l.line2[0] ? 2.2f : 1.1f);
  l.ax = x;
  l.ay = y;
  l.box = placer.place(x, y, clear, w, h, &l.far, first);
}

void write_label(std::string& f, const Label& l) {
  if (l.far) {
    // A leader from the point to the nearest side of the label.
    float lx = std::fmin(std::fmax(l.ax, l.box.x0), l.box.x1);
    float ly = std::fmin(std::fmax(l.ay, l.box.y0), l.box.y1);
    line(f, l.ax, l.ay, lx, ly, STYLE_LABEL_LEADER);
  }
  // A white ground keeps the text readable where it meets a grid line.
  appendf(f,
               "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#fff\" "
               "fill-opacity=\"0.85\"/>\n",
               double(l.box.x0), double(l.box.y0), double(l.box.x1 - l.box.x0),
               double(l.box.y1 - l.box.y0));
  char cls[48] = "";
  if (l.cls[0]) std::snprintf(cls, sizeof cls, " class=\"%s\"", l.cls);
  const float base = l.box.y0 + l.size * 0.9f;
  text(f, l.box.x0 + 1, base, l.size, "start", l.line1, l.bold, cls);
  if (l.line2[0]) text(f, l.box.x0 + 1, base + l.size * 1.1f, l.size, "start", l.line2, l.bold, cls);
}

// ---------------------------------------------------------------------------
// Legend and the side panel.

enum class Sample {
  CURVE, CURVE_UP, STRAIGHT, PMAX, LOAD_LINE, LEADER, CONTROL, LOAD, AXIAL, STRENGTH, DIAGONAL
};

struct Legend {
  static constexpr int MAX = 10;
  Sample sample[MAX] = {};
  char text[MAX][64] = {};
  int n = 0;
  void add(Sample s, const char* t) {
    if (n == MAX) return;
    sample[n] = s;
    std::snprintf(text[n], sizeof text[n], "%s", t);
    ++n;
  }
};

void write_sample(std::string& f, Sample s, float x, float y) {
  const float x1 = x + 30, xm = x + 15;
  switch (s) {
    case Sample::CURVE: line(f, x, y, x1, y, STYLE_CURVE); break;
    case Sample::CURVE_UP: line(f, x, y, x1, y, STYLE_CURVE_UP); break;
    case Sample::STRAIGHT: line(f, x, y, x1, y, STYLE_STRAIGHT); break;
    case Sample::PMAX: line(f, x, y, x1, y, STYLE_PMAX); break;
    case Sample::LOAD_LINE: line(f, x, y, x1, y, STYLE_LOAD_LINE); break;
    case Sample::LEADER: line(f, x, y, x1, y, STYLE_LEADER); break;
    case Sample::CONTROL: marker(f, Mark::CONTROL, xm, y); break;
    case Sample::LOAD: marker(f, Mark::LOAD, xm, y); break;
    case Sample::AXIAL: marker(f, Mark::AXIAL, xm, y); break;
    case Sample::STRENGTH: marker(f, Mark::STRENGTH, xm, y); break;
    case Sample::DIAGONAL: marker(f, Mark::DIAGONAL, xm, y); break;
  }
}

// The legend under the drawing: three entries to a row.
constexpr int LEGEND_COLUMNS = 3;
constexpr float LEGEND_ROW = 20;

float legend_height(const Legend& lg) {
  return LEGEND_ROW * float((lg.n + LEGEND_COLUMNS - 1) / LEGEND_COLUMNS);
}

// Where the legend and the notes stand below the frame.
struct PageBottom {
  float legend_y, notes_y;
};

// Opens the drawing and writes its heading.  The height of the page is
// known only once the notes are, so this comes after the notes are made.
PageBottom open_page(std::string& f, const State& st, const char* heading, const Header& head,
                     const Frame& fr, const Legend& lg, const Notes& notes) {
  PageBottom page;
  page.legend_y = fr.bottom + 56;
  page.notes_y = page.legend_y + legend_height(lg) + 14;
  const float height = page.notes_y + NOTE_LINE * float(note_lines(notes)) + 6;
  char title[NOTELEN + 64];
  std::snprintf(title, sizeof title, "colstr problem %d, %s", st.problem_number, heading);
  open_svg(f, height, title, fr.left, fr.top, fr.right, fr.bottom);
  write_header(f, head);
  return page;
}

void write_legend(std::string& f, const Legend& lg, float y) {
  const float colw = (W - 2 * MARGIN) / LEGEND_COLUMNS;
  for (int k = 0; k < lg.n; ++k) {
    const float x = MARGIN + colw * float(k % LEGEND_COLUMNS);
    const float yy = y + LEGEND_ROW * float(k / LEGEND_COLUMNS);
    char fitted[96];
    fit_text(fitted, sizeof fitted, lg.text[k], SMALL, false, colw - 44);
    write_sample(f, lg.sample[k], x, yy + 8);
    text(f, x + 38, yy + 12, SMALL, "start", fitted);
  }
}

// ---------------------------------------------------------------------------
// The section to scale, with its bars and dimensions, in the box given.

void dimension_text(char* out, int n, float v) {
  if (std::fabs(v - std::round(v)) < 0.005f) num(out, n, v, 0);
  else num(out, n, v, 2);
  size_t len = std::strlen(out);
  std::snprintf(out + len, size_t(n) - len, " in");
}

// Returns the y below the drawing.
float write_section(std::string& f, const State& st, int r, float x0, float y0, float w, float h) {
  const ColumnProblem& p = st.prob;
  const BarSet& bars = st.bars;
  text(f, x0, y0 + 12, TEXT, "start", "Section to scale", true);
  const float caption = 16;
  const float top = y0 + 28, bottom = y0 + h - caption;
  // Room: dimension lines at the left and below, axis names at the right and above.
  const float room_x = w - 36 - 14, room_y = bottom - top - 36 - 12;
  float ex = p.HB, ey = p.HT;
  for (int i = 1; i <= p.NBAR; ++i) {
    float rb = finite(bars.AB[i]) && bars.AB[i] > 0 ? std::sqrt(bars.AB[i] / 3.14159265f) : 0;
    if (finite(bars.X[i])) ex = std::fmax(ex, std::fabs(bars.X[i]) + rb);
    if (finite(bars.Y[i])) ey = std::fmax(ey, std::fabs(bars.Y[i]) + rb);
  }
  if (!(ex > 0) || !(ey > 0) || !finite(ex) || !finite(ey)) return y0 + h;
  const float s = std::fmin(room_x / (2 * ex), room_y / (2 * ey));
  const float cx = x0 + 36 + room_x / 2, cy = top + 12 + room_y / 2;
  const float hb = p.HB * s, ht = p.HT * s;
  // Concrete.
  if (p.KTYPE == 1) {
    appendf(f,
                 "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#e6e6e6\" stroke=\"#000\" "
                 "stroke-width=\"1.2\"/>\n",
                 double(cx), double(cy), double(hb));
  } else {
    appendf(f,
                 "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#e6e6e6\" "
                 "stroke=\"#000\" stroke-width=\"1.2\"/>\n",
                 double(cx - hb), double(cy - ht), double(2 * hb), double(2 * ht));
  }
  // The axes through the centre; the one this drawing bends about is heavier.
  const char* axis_light = "stroke=\"#000\" stroke-width=\"0.6\" stroke-dasharray=\"8 3 2 3\"";
  const char* axis_bold = "stroke=\"#000\" stroke-width=\"1.6\" stroke-dasharray=\"8 3 2 3\"";
  const float ext = 8;
  line(f, cx - hb - ext, cy, cx + hb + ext, cy, r == 1 ? axis_bold : axis_light);
  line(f, cx, cy + ht + ext, cx, cy - ht - ext, r == 2 ? axis_bold : axis_light);
  text(f, cx + hb + ext + 3, cy + 4, SMALL, "start", "x", false, " font-style=\"italic\"");
  text(f, cx, cy - ht - ext - 3, SMALL, "middle", "y", false, " font-style=\"italic\"");
  if (r == 3) {
    // Bending across the diagonal: the neutral axis lies along the other
    // diagonal, the corner at +x, +y is compressed.
    float dx = hb, dy = ht;
    if (p.KTYPE == 1) dx = dy = hb * 0.7071068f;
    line(f, cx - dx - 4, cy - dy - 4 * dy / dx, cx + dx + 4, cy + dy + 4 * dy / dx, axis_bold);
  }
  // Bars, each as large as its area.
  for (int i = 1; i <= p.NBAR; ++i) {
    if (!finite(bars.X[i]) || !finite(bars.Y[i])) continue;
    float rb = finite(bars.AB[i]) && bars.AB[i] > 0 ? std::sqrt(bars.AB[i] / 3.14159265f) * s : 0;
    if (rb < 1.6f) rb = 1.6f;
    appendf(f, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#000\"/>\n",
                 double(cx + bars.X[i] * s), double(cy - bars.Y[i] * s), double(rb));
  }
  // Dimensions.
  char dim[32];
  const char* dimstyle = "stroke=\"#000\" stroke-width=\"0.8\"";
  const float yd = cy + ey * s + 12;
  line(f, cx - hb, yd, cx + hb, yd, dimstyle);
  line(f, cx - hb, yd - 4, cx - hb, yd + 4, dimstyle);
  line(f, cx + hb, yd - 4, cx + hb, yd + 4, dimstyle);
  dimension_text(dim, sizeof dim, p.B);
  if (p.KTYPE == 1) {
    char d2[48];
    std::snprintf(d2, sizeof d2, "diameter %s", dim);
    text(f, cx, yd + 15, SMALL, "middle", d2);
  } else {
    text(f, cx, yd + 15, SMALL, "middle", dim);
    const float xd = cx - ex * s - 12;
    line(f, xd, cy - ht, xd, cy + ht, dimstyle);
    line(f, xd - 4, cy - ht, xd + 4, cy - ht, dimstyle);
    line(f, xd - 4, cy + ht, xd + 4, cy + ht, dimstyle);
    dimension_text(dim, sizeof dim, p.T);
    char rot[80];
    std::snprintf(rot, sizeof rot, " transform=\"rotate(-90 %.1f %.1f)\"", double(xd - 6),
                  double(cy));
    text(f, xd - 6, cy, SMALL, "middle", dim, false, rot);
  }
  const char* comp = r == 1   ? "Compression face: top (+y)"
                     : r == 2 ? "Compression face: right (+x)"
                              : "Compression corner: +x, +y";
  text(f, x0, y0 + h - 2, SMALL, "start", comp);
  return y0 + h;
}

// ---------------------------------------------------------------------------
// The uniaxial drawing.

// One load case on the P-M drawing.
struct Item {
  int i = 0;
  float lm = 0, lp = 0;    // the load: moment, axial load
  float sm = 0, sp = 0;    // the strength the report prints
  bool has_strength = false;
  bool line = false;       // the load line from the origin through the load
  bool leader = false;     // a given axial load: from the P axis to the strength
  bool load_ok = false, strength_ok = false;  // drawn
};

const char* axis_letter(int r) { return r == 1 ? "x" : r == 2 ? "y" : "z"; }

float moment_of(const CurvePoint& q, int r) { return r == 1 ? q.MX : r == 2 ? q.MY : q.MR; }

// The load cases of the problem as they show on the drawing of axis r.
int items_of(const State& st, const Analysis& a, int r, Item* items, Notes& notes) {
  const ColumnProblem& p = st.prob;
  int n = 0;
  if (a.kind == Kind::CONTROL_ONLY) return 0;
  if (a.kind == Kind::LINE && a.code == 3 && r == 3) return 0;
  CaseList skipped, no_load;
  for (int i = 1; i <= p.NLOAD && i <= MAXLOAD; ++i) {
    const LoadCase& L = st.loads.L[i];
    Item& it = items[n++];
    it = Item{};
    it.i = i;
    it.lp = L.AP;
    if (a.kind == Kind::LINE) {
      it.lm = r == 1 ? L.AMX : L.AMY;
      if (a.code != 3) {
        it.sm = r == 1 ? L.UMX : L.UMY;
        it.sp = L.UP;
        it.has_strength = true;
        it.line = true;
        if (it.lm == 0 && it.lp == 0) no_load.add(i);
      }
    } else {
      // A given axial load: the moment strength at it is in the slot that
      // the axis code chose.
      it.lm = 0;
      it.leader = true;
      if (L.AP - st.bars.PMAX >= 0) {
        skipped.add(i);
        continue;
      }
      it.sp = L.AP;
      it.has_strength = true;
      if (a.code == 1) it.sm = L.UP;
      else if (a.code == 2) it.sm = L.UMX;
      else it.sm = r == 1 ? L.AMX : r == 2 ? L.AMY : L.UMY;
    }
  }
  skipped.note(notes, "axial load at or above PMAX, no moment strength (the load is shown on the P axis)");
  no_load.note(notes, "no load on this axis (at the origin), so UP/AP has no finite value");
  return n;
}

void capped_note(const State& st, Notes& notes) {
  CaseList capped;
  for (int i = 1; i <= st.prob.NLOAD && i <= MAXLOAD; ++i)
    if (st.loads.NOTES[i] & NOTE_CAPPED) capped.add(i);
  capped.note(notes, "a search did not converge (NOT CONVERGED in the report); the point is the last state tried");
}

}  // namespace

void plot_axis(const State& st, std::string& f, int r) {
  const Analysis a = analysis_of(st);
  const ControlPoints& cp = st.CP[r];
  const float PMAX = st.bars.PMAX;
  Notes notes;

  // The curve of the curve file, compression on the positive side.
  const InteractionCurve& curve = st.results.CURVE[r];
  const CurvePoint* pts = curve.PTS[int(Face::POS)];
  const int n = curve.N[int(Face::POS)];
  float cm[CURVE_MAX_POINTS + 1], cpv[CURVE_MAX_POINTS + 1];
  Range curve_m, curve_p;
  int not_finite = 0;
  for (int k = 0; k < n; ++k) {
    cm[k] = moment_of(pts[k], r);
    cpv[k] = pts[k].P;
    if (finite(cm[k]) && finite(cpv[k])) {
      curve_m.add(cm[k]);
      curve_p.add(cpv[k]);
    } else {
      ++not_finite;
    }
  }
  const bool cp_ok[3] = {finite(cp.PZ) && finite(cp.MPZ), finite(cp.PB) && finite(cp.MB),
                         finite(cp.PMZ) && finite(cp.MZ)};
  if (cp_ok[0]) { curve_m.add(cp.MPZ); curve_p.add(cp.PZ); }
  if (cp_ok[1]) { curve_m.add(cp.MB); curve_p.add(cp.PB); }
  if (cp_ok[2]) { curve_m.add(cp.MZ); curve_p.add(cp.PMZ); }
  if (not_finite > 0) {
    char buf[NOTELEN];
    std::snprintf(buf, sizeof buf, "%d of %d points of the curve are not finite numbers and are left out",
                  not_finite, n);
    notes.add(buf);
  }
  if (curve_m.empty()) {
    notes.add("The interaction curve has no finite point: there is nothing to draw");
    curve_m.add(0);
    curve_m.add(1);
    curve_p.add(0);
    curve_p.add(1);
  }
  for (int k = 0; k < 3; ++k)
    if (!cp_ok[k]) {
      notes.add("A control point is not a finite number and is left out");
      break;
    }

  // Loads and strengths: drawn when finite and not far outside the curve.
  Item items[MAXLOAD + 1];
  const int nitem = items_of(st, a, r, items, notes);
  const double ms = curve_m.span(), ps = curve_p.span();
  auto near_curve = [&](float m, float P) {
    return finite(m) && finite(P) && m >= curve_m.lo - 1.0 * ms && m <= curve_m.hi + 1.5 * ms &&
           P >= curve_p.lo - 0.5 * ps && P <= curve_p.hi + 1.0 * ps;
  };
  CaseList load_bad, load_far, strength_bad, strength_far;
  Range xr = curve_m, yr = curve_p;
  xr.add(0);
  yr.add(0);
  for (int k = 0; k < nitem; ++k) {
    Item& it = items[k];
    it.load_ok = near_curve(it.lm, it.lp);
    if (!it.load_ok) (finite(it.lm) && finite(it.lp) ? load_far : load_bad).add(it.i);
    if (it.has_strength) {
      it.strength_ok = near_curve(it.sm, it.sp);
      if (!it.strength_ok) (finite(it.sm) && finite(it.sp) ? strength_far : strength_bad).add(it.i);
    }
    if (it.load_ok) { xr.add(it.lm); yr.add(it.lp); }
    if (it.strength_ok) { xr.add(it.sm); yr.add(it.sp); }
  }
  load_bad.note(notes, "the load is not a finite number and is left out");
  load_far.note(notes, "the load lies far outside the diagram and is left out (see the report)");
  strength_bad.note(notes, "the strength is not a finite number and is left out");
  strength_far.note(notes, "the strength lies far outside the diagram and is left out (see the report)");
  const bool pmax_ok = near_curve(0, PMAX);
  if (!pmax_ok) notes.add("PMAX is not a finite number or lies far outside the diagram: no cap drawn");
  if (pmax_ok) yr.add(PMAX);
  if (a.kind == Kind::LINE && a.code == 3 && r != 3) {
    char buf[NOTELEN];
    std::snprintf(buf, sizeof buf,
                  "Biaxial loads: each load is shown by its moment about %s; the strengths are on the "
                  "load-contour drawings %d-case*.svg",
                  axis_letter(r), st.problem_number);
    notes.add(buf);
  }
  if (a.kind == Kind::LINE && a.code == 3 && r == 3)
    notes.add("The diagonal analysis sets the load-contour exponent; the loads are on the x, y and contour drawings");
  capped_note(st, notes);
  if (cp_ok[1] && finite(cp.PBR) && finite(cp.MBR) &&
      (std::fabs(cp.PBR - cp.PB) > 0.005 * ps || std::fabs(cp.MBR - cp.MB) > 0.005 * ms)) {
    char pb[32], mb[32], buf[NOTELEN];
    num(pb, sizeof pb, cp.PBR, 1);
    num(mb, sizeof mb, cp.MBR, 1);
    std::snprintf(buf, sizeof buf,
                  "PB, MB are factored by PHIC, as the report prints them; under the curve's reduction "
                  "rule the balanced state is P = %s k, M = %s k-ft", pb, mb);
    notes.add(buf);
  }

  // Scales on what is drawn; room is added below where points would crowd
  // the frame.  A moment a hair below zero (round-off near pure tension)
  // does not move the P axis off the edge.
  const double xspan = xr.hi - xr.lo;
  double xlo = xr.lo;
  if (xlo < 0 && xlo > -0.005 * xspan) xlo = 0;

  Legend lg;
  lg.add(Sample::CURVE, "Factored strength (\xCF\x86Pn, \xCF\x86Mn)");
  if (pmax_ok) lg.add(Sample::PMAX, "PMAX, greatest axial strength");
  lg.add(Sample::CONTROL, "Control points PZ, balanced, MZ");
  bool any_load = false, any_line = false, any_leader = false, any_strength = false;
  for (int k = 0; k < nitem; ++k) {
    const Item& it = items[k];
    any_load |= it.load_ok;
    any_line |= it.line && (it.load_ok || it.strength_ok);
    any_leader |= it.leader && it.strength_ok;
    any_strength |= it.strength_ok;
  }
  if (a.kind == Kind::GIVEN_P) {
    if (any_load) lg.add(Sample::AXIAL, "Given axial load (on the P axis)");
    if (any_leader) lg.add(Sample::LEADER, "Level of the given load");
    if (any_strength) lg.add(Sample::STRENGTH, "Moment strength, case number");
  } else {
    if (any_load) lg.add(Sample::LOAD, "Load, case number");
    if (any_line) lg.add(Sample::LOAD_LINE, "Load line through the origin");
    if (any_strength) lg.add(Sample::STRENGTH, "Strength on the load line");
  }

  char heading[NOTELEN];
  std::snprintf(heading, sizeof heading, "Problem %d in the deck: interaction diagram, %s",
                st.problem_number,
                r == 1 ? "bending about x" : r == 2 ? "bending about y"
                                                    : "bending across the diagonal (Z)");
  Header head;
  make_header(st, heading, head);
  Frame fr;
  fr.left = 86;
  fr.right = 560;
  fr.top = head.height();
  fr.bottom = fr.top + 420;
  fr.sx = nice_scale(xlo, xr.hi, 6);
  fr.sy = nice_scale(yr.lo, yr.hi, 8);
  // Air at the right of the curve, and room above the highest point for its
  // label; the tension end may sit on the bottom edge.
  if (fr.right - fr.X(xr.hi) < 8) fr.sx.hi += fr.sx.step;
  if (xlo < 0 && fr.X(xlo) - fr.left < 8) fr.sx.lo -= fr.sx.step;
  if (fr.Y(yr.hi) - fr.top < 32) fr.sy.hi += fr.sy.step;
  const float panel_x = 588, panel_w = W - MARGIN - panel_x;
  // Geometry in drawing units.
  float xs[CURVE_MAX_POINTS + 1], ys[CURVE_MAX_POINTS + 1];
  for (int k = 0; k < n; ++k) {
    bool ok = finite(cm[k]) && finite(cpv[k]);
    xs[k] = ok ? fr.X(cm[k]) : NAN;
    ys[k] = ok ? fr.Y(cpv[k]) : NAN;
  }
  const float ox = fr.X(0), oy = fr.Y(0);
  LabelPlacer placer(Box{fr.left + 3, fr.top + 3, fr.right - 3, fr.bottom - 3});
  for (int k = 0; k + 1 < n; ++k) placer.add_segment(xs[k], ys[k], xs[k + 1], ys[k + 1]);
  placer.add_segment(ox, fr.top, ox, fr.bottom);
  placer.add_segment(fr.left, oy, fr.right, oy);
  if (pmax_ok) placer.add_segment(fr.left, fr.Y(PMAX), fr.right, fr.Y(PMAX));
  // Where each load line ends: the farther of the load and the strength.
  float endx[MAXLOAD + 1], endy[MAXLOAD + 1];
  for (int k = 0; k < nitem; ++k) {
    const Item& it = items[k];
    endx[k] = endy[k] = NAN;
    if (it.line && (it.load_ok || it.strength_ok)) {
      float lx = fr.X(it.lm), ly = fr.Y(it.lp), sx = fr.X(it.sm), sy = fr.Y(it.sp);
      bool use_load = it.load_ok &&
                      (!it.strength_ok || std::hypot(lx - ox, ly - oy) > std::hypot(sx - ox, sy - oy));
      endx[k] = use_load ? lx : sx;
      endy[k] = use_load ? ly : sy;
    } else if (it.leader && it.strength_ok) {
      endx[k] = fr.X(it.sm);
      endy[k] = fr.Y(it.sp);
    }
    if (finite(endx[k])) placer.add_segment(it.line ? ox : fr.X(0), it.line ? oy : endy[k], endx[k], endy[k]);
    if (it.load_ok) placer.add_box(marker_box(fr.X(it.lm), fr.Y(it.lp)));
    if (it.strength_ok) placer.add_box(marker_box(fr.X(it.sm), fr.Y(it.sp)));
  }
  const float cpx[3] = {fr.X(cp.MPZ), fr.X(cp.MB), fr.X(cp.MZ)};
  const float cpy[3] = {fr.Y(cp.PZ), fr.Y(cp.PB), fr.Y(cp.PMZ)};
  for (int k = 0; k < 3; ++k)
    if (cp_ok[k]) placer.add_box(marker_box(cpx[k], cpy[k]));

  // Labels: the control points first, then PMAX, then the cases.
  Label labels[MAXLOAD + 5];
  int nlabel = 0, unlabelled = 0;
  char v1[32], v2[32], t1[96], t2[96];
  const bool pmax_is_pz = pmax_ok && cp_ok[0] &&
                          std::fabs(PMAX - cp.PZ) <= 0.001f * std::fmax(std::fabs(cp.PZ), 1.0f);
  if (cp_ok[0]) {
    num(v1, sizeof v1, cp.PZ, 1);
    std::snprintf(t1, sizeof t1, pmax_is_pz ? "PZ = PMAX = %s k" : "PZ = %s k", v1);
    t2[0] = '\0';
    if (std::fabs(cp.MPZ) >= 0.05f) {
      num(v2, sizeof v2, cp.MPZ, 1);
      std::snprintf(t2, sizeof t2, "M = %s k-ft", v2);
    }
    set_label(labels[nlabel], TEXT, false, t1, t2);
    place_label(placer, labels[nlabel++], cpx[0], cpy[0], MARK_HALF + 3);
  }
  if (cp_ok[1]) {
    num(v1, sizeof v1, cp.PB, 1);
    num(v2, sizeof v2, cp.MB, 1);
    std::snprintf(t1, sizeof t1, "PB = %s k", v1);
    std::snprintf(t2, sizeof t2, "MB = %s k-ft", v2);
    set_label(labels[nlabel], TEXT, false, t1, t2);
    place_label(placer, labels[nlabel++], cpx[1], cpy[1], MARK_HALF + 3);
  }
  if (cp_ok[2]) {
    num(v1, sizeof v1, cp.MZ, 1);
    std::snprintf(t1, sizeof t1, "MZ = %s k-ft", v1);
    t2[0] = '\0';
    if (std::fabs(cp.PMZ) >= 0.5f) {
      num(v2, sizeof v2, cp.PMZ, 1);
      std::snprintf(t2, sizeof t2, "at P = %s k", v2);
    }
    set_label(labels[nlabel], TEXT, false, t1, t2);
    place_label(placer, labels[nlabel++], cpx[2], cpy[2], MARK_HALF + 3);
  }
  if (pmax_ok && !pmax_is_pz) {
    num(v1, sizeof v1, PMAX, 1);
    std::snprintf(t1, sizeof t1, "PMAX = %s k", v1);
    set_label(labels[nlabel], TEXT, false, t1);
    place_label(placer, labels[nlabel++], fr.right - 8, fr.Y(PMAX), 4);
  }
  for (int k = 0; k < nitem; ++k) {
    const Item& it = items[k];
    float x, y;
    if (it.leader && it.strength_ok) {
      x = fr.X(it.sm);
      y = fr.Y(it.sp);
    } else if (it.load_ok) {
      x = fr.X(it.lm);
      y = fr.Y(it.lp);
    } else if (it.strength_ok) {
      x = fr.X(it.sm);
      y = fr.Y(it.sp);
    } else {
      continue;
    }
    // A case number is left out rather than put over another label.
    std::snprintf(t1, sizeof t1, "%d", it.i);
    Label& l = labels[nlabel];
    set_label(l, TEXT, true, t1);
    std::snprintf(l.cls, sizeof l.cls, "label case%d", it.i);
    l.ax = x;
    l.ay = y;
    if (placer.place_if_free(x, y, MARK_HALF + 2, text_width(t1, TEXT, true) + 2, TEXT * 1.1f,
                             &l.far, &l.box))
      ++nlabel;
    else
      ++unlabelled;
  }
  if (unlabelled > 0)
    notes.add(a.kind == Kind::GIVEN_P
                  ? "Some case numbers are left out for room: the cases follow their axial loads (table)"
                  : "Some case numbers are left out for room: see the table of cases");

  // Only now is it known what the notes say, and so how tall the page is.
  const PageBottom page = open_page(f, st, heading, head, fr, lg, notes);
  const float legend_y = page.legend_y, notes_y = page.notes_y;

  char xtitle[96];
  if (r == 3) std::snprintf(xtitle, sizeof xtitle, "Moment across the diagonal, MR (kip-ft)");
  else std::snprintf(xtitle, sizeof xtitle, "Moment about %s, M%s (kip-ft)", axis_letter(r), axis_letter(r));
  write_axes(f, fr, xtitle, "Axial load P (kips), compression +");


  // The drawing: PMAX, curve, lines, markers, labels.
  f += "<g clip-path=\"url(#plotarea)\">\n";
  if (pmax_ok) line(f, fr.left, fr.Y(PMAX), fr.right, fr.Y(PMAX), STYLE_PMAX, "pmax");
  polyline(f, xs, ys, n, STYLE_CURVE, "curve");
  for (int k = 0; k < nitem; ++k) {
    const Item& it = items[k];
    if (!finite(endx[k])) continue;
    char cls[32];
    std::snprintf(cls, sizeof cls, "%s case%d", it.line ? "loadline" : "leader", it.i);
    if (it.line) line(f, ox, oy, endx[k], endy[k], STYLE_LOAD_LINE, cls);
    else line(f, fr.X(0), endy[k], endx[k], endy[k], STYLE_LEADER, cls);
  }
  f += "</g>\n";
  for (int k = 0; k < 3; ++k)
    if (cp_ok[k]) marker(f, Mark::CONTROL, cpx[k], cpy[k], k == 0 ? "control PZ" : k == 1 ? "control PB" : "control MZ");
  for (int k = 0; k < nitem; ++k) {
    const Item& it = items[k];
    char cls[32];
    std::snprintf(cls, sizeof cls, "strength case%d", it.i);
    if (it.strength_ok) marker(f, Mark::STRENGTH, fr.X(it.sm), fr.Y(it.sp), cls);
    std::snprintf(cls, sizeof cls, "load case%d", it.i);
    if (it.load_ok) marker(f, it.leader ? Mark::AXIAL : Mark::LOAD, fr.X(it.lm), fr.Y(it.lp), cls);
  }
  for (int k = 0; k < nlabel; ++k) write_label(f, labels[k]);

  // Side panel: the section and the cases; the legend and the notes below.
  float y = write_section(f, st, r, panel_x, fr.top - 4, panel_w, 236);
  write_legend(f, lg, legend_y);

  // The cases with their numbers, as many as there is room for, under the
  // report's column names.
  if (nitem > 0) {
    const float row = ROW;
    const float c0 = panel_x + 30, c1 = panel_x + 82, c2 = panel_x + 142, c3 = panel_x + panel_w;
    const bool ratio = a.kind == Kind::LINE;
    const char* mname = a.kind == Kind::LINE ? (r == 1 ? "AMX" : "AMY")
                        : a.code == 3 && r == 3 ? "DRM"
                        : r == 1 ? "UMX" : "UMY";
    y += 4;
    text(f, c0, y + 12, SMALL, "end", "Case", true);
    text(f, c1, y + 12, SMALL, "end", "AP", true);
    text(f, c2, y + 12, SMALL, "end", mname, true);
    if (ratio) text(f, c3, y + 12, SMALL, "end", "UP/AP", true);
    y += row;
    text(f, c1, y + 12, SMALL, "end", "k");
    text(f, c2, y + 12, SMALL, "end", "k-ft");
    y += row + 2;
    // The panel ends at the legend.
    const float limit = legend_y - 4;
    int rows = int((limit - y) / row);
    if (rows < 1) rows = 1;
    for (int k = 0; k < nitem; ++k) {
      if (k == rows - 1 && nitem > rows) {
        char more[64];
        std::snprintf(more, sizeof more, "%d more in the report", nitem - k);
        text(f, c0 - 22, y + 12, SMALL, "start", more);
        break;
      }
      const Item& it = items[k];
      const LoadCase& L = st.loads.L[it.i];
      char c[16], pv[32], mv[32], rv[32];
      std::snprintf(c, sizeof c, "%d", it.i);
      num(pv, sizeof pv, it.lp, 0);
      if (a.kind == Kind::GIVEN_P) {
        if (it.has_strength) num(mv, sizeof mv, it.sm, 0);
        else std::snprintf(mv, sizeof mv, "none");
      } else {
        num(mv, sizeof mv, it.lm, 0);
      }
      text(f, c0, y + 12, SMALL, "end", c);
      text(f, c1, y + 12, SMALL, "end", pv);
      text(f, c2, y + 12, SMALL, "end", mv);
      if (ratio) {
        num(rv, sizeof rv, L.RATIO, 3);
        text(f, c3, y + 12, SMALL, "end", rv);
      }
      y += row;
    }
  }
  write_notes(f, notes, notes_y);
  f += "</svg>\n";
}

namespace {

// ---------------------------------------------------------------------------
// The load-contour drawing.

constexpr int CONTOUR_POINTS = 91;

struct Contour {
  bool ok = false;
  bool straight = false;  // BETA outside (0, 1): the straight-line contour
  float P = 0, MX0 = 0, MY0 = 0, BETA = 0, BETAEXP = 0;
  float x[CONTOUR_POINTS] = {}, y[CONTOUR_POINTS] = {};
};

// Fills the contour's points from MX0, MY0 and BETAEXP:
// (Mx/MX0)^a + (My/MY0)^a = 1, one point every degree of the moment's direction.
void trace(Contour& c) {
  c.ok = finite(c.MX0) && finite(c.MY0) && c.MX0 > 0 && c.MY0 > 0;
  if (!c.ok) return;
  if (!(c.BETAEXP > 0) || !finite(c.BETAEXP)) {
    c.straight = true;
    c.BETAEXP = 1.0f;
  }
  const double a = c.BETAEXP;
  for (int k = 0; k < CONTOUR_POINTS; ++k) {
    const double t = (3.14159265358979 / 2) * k / (CONTOUR_POINTS - 1);
    const double cx = k == CONTOUR_POINTS - 1 ? 0 : std::cos(t), sy = std::sin(t);
    const double s = std::pow(cx / c.MX0, a) + std::pow(sy / c.MY0, a);
    const double rad = std::pow(s, -1.0 / a);
    c.x[k] = float(rad * cx);
    c.y[k] = float(rad * sy);
  }
}

// The contour the biaxial analysis found at an axial load.
void contour_of(const LoadContour& lc, Contour& c) {
  c = Contour{};
  c.P = lc.P;
  if (!lc.FOUND) return;
  c.MX0 = lc.MX0;
  c.MY0 = lc.MY0;
  c.BETA = lc.BETA;
  c.BETAEXP = lc.BETAEXP;
  trace(c);
}

void contour_table(std::string& f, const Contour& c, float x, float& y, const char* what) {
  char a[32], b[32], buf[96];
  num(a, sizeof a, c.P, 0);
  std::snprintf(buf, sizeof buf, "%s P = %s k", what, a);
  text(f, x, y, SMALL, "start", buf, true);
  y += ROW;
  if (!c.ok) {
    text(f, x + 8, y, SMALL, "start", "no moment strength");
    y += ROW;
    return;
  }
  num(a, sizeof a, c.MX0, 1);
  num(b, sizeof b, c.MY0, 1);
  std::snprintf(buf, sizeof buf, "MX0 = %s, MY0 = %s k-ft", a, b);
  text(f, x + 8, y, SMALL, "start", buf);
  y += ROW;
  if (c.straight) {
    num(a, sizeof a, c.BETA, 3);
    std::snprintf(buf, sizeof buf, "BETA = %s: straight line", a);
  } else {
    num(a, sizeof a, c.BETA, 3);
    num(b, sizeof b, c.BETAEXP, 3);
    std::snprintf(buf, sizeof buf, "BETA = %s, BETAEXP = %s", a, b);
  }
  text(f, x + 8, y, SMALL, "start", buf);
  y += ROW;
}

}  // namespace

void plot_contour(const State& st, std::string& f, int i) {
  const Analysis a = analysis_of(st);
  const LoadCase& L = st.loads.L[i];
  Notes notes;

  // The contours and points of the case.
  Contour c1, c2;  // at the load's axial load; at the strength's
  bool two = false;
  float lx = NAN, ly = NAN;   // applied moments
  float sx = NAN, sy = NAN;   // strength on the load line
  float zx = NAN, zy = NAN;   // diagonal analysis
  const bool skipped = a.kind == Kind::GIVEN_P && L.AP - st.bars.PMAX >= 0;
  const bool no_moment = a.kind == Kind::LINE && !(L.AMX > 0 || L.AMY > 0);
  if (a.kind == Kind::GIVEN_P) {
    c1.P = L.AP;
    if (!skipped) {
      c1.MX0 = L.AMX;
      c1.MY0 = L.AMY;
      c1.BETA = L.RATIO;
      c1.BETAEXP = L.BETAEXP;
      trace(c1);
      zx = L.UP;
      zy = L.UMX;
    }
  } else {
    contour_of(st.results.AT_AP[i], c1);
    lx = L.AMX;
    ly = L.AMY;
    sx = L.UMX;
    sy = L.UMY;
    const float tol = 0.002f * std::fmax(std::fabs(st.bars.PMAX), 1.0f);
    if (no_moment) {
      // Pure compression: the strength has no moment to draw here.
      sx = sy = NAN;
    } else if (finite(L.UP) && std::fabs(L.UP - L.AP) > tol) {
      contour_of(st.results.AT_UP[i], c2);
      two = true;
    }
  }

  // What is drawn: finite and not far outside the contours.
  Range mr;
  const Contour* both[2] = {&c1, &c2};
  for (const Contour* c : both)
    if (c->ok) {
      mr.add(c->MX0);
      mr.add(c->MY0);
    }
  const double span = mr.empty() ? 1.0 : mr.hi;
  auto drawable = [&](float x, float y) {
    return finite(x) && finite(y) && x >= -0.5 * span && y >= -0.5 * span && x <= 3 * span &&
           y <= 3 * span;
  };
  const bool load_ok = a.kind == Kind::LINE && drawable(lx, ly);
  const bool strength_ok = a.kind == Kind::LINE && !no_moment && drawable(sx, sy);
  const bool z_ok = a.kind == Kind::GIVEN_P && drawable(zx, zy);
  Range all = mr;
  all.add(0);
  if (load_ok) { all.add(lx); all.add(ly); }
  if (strength_ok) { all.add(sx); all.add(sy); }
  if (z_ok) { all.add(zx); all.add(zy); }
  if (all.hi <= 0) all.add(1);

  char v[32], buf[NOTELEN];
  if (skipped) {
    num(v, sizeof v, L.AP, 0);
    std::snprintf(buf, sizeof buf,
                  "The axial load %s k is at or above PMAX: the section has no moment strength there", v);
    notes.add(buf);
  } else if (!c1.ok) {
    notes.add(a.kind == Kind::LINE && L.AP - st.bars.PMAX >= 0
                  ? "The axial load is at or above PMAX: no load contour at it"
                  : "No moment strength about x or y at this axial load (or not a finite number): no load contour");
  }
  if (two && !c2.ok) notes.add("No load contour at the strength's axial load");
  if (c1.straight || (two && c2.straight))
    notes.add(a.kind == Kind::LINE && (st.loads.NOTES[i] & NOTE_CONTOUR)
                  ? "BETA outside 0 to 1: the straight-line contour (BETA = 0.5) is drawn, as the strength uses it"
                  : "BETA outside 0 to 1: BETAEXP has no meaning; the straight-line contour (BETA = 0.5) is drawn");
  if (a.kind == Kind::LINE && !load_ok)
    notes.add(finite(lx) && finite(ly) ? "The load lies far outside the contours and is left out (see the report)"
                                       : "The load is not a finite number and is left out");
  if (no_moment)
    notes.add("The load has no moment: its strength is pure compression, UP = PMAX, with no moment to draw");
  if (a.kind == Kind::LINE && !strength_ok && !no_moment)
    notes.add(finite(sx) && finite(sy)
                  ? "The strength lies far outside the contours and is left out (see the report)"
                  : "The strength is not a finite number and is left out");
  if (st.loads.NOTES[i] & NOTE_CAPPED)
    notes.add("A search did not converge (NOT CONVERGED in the report); the point is the last state tried");
  if (a.kind == Kind::LINE && !no_moment)
    notes.add("The strength lies on the line from the origin through the load (P, Mx, My): "
              "its moments are the load's times UP/AP");

  Legend lg;
  if (c1.ok)
    lg.add(c1.straight ? Sample::STRAIGHT : Sample::CURVE,
           a.kind == Kind::LINE ? "Contour at the load's AP" : "Load contour at the axial load");
  if (two && c2.ok)
    lg.add(c2.straight ? Sample::STRAIGHT : Sample::CURVE_UP, "Contour at the strength's UP");
  if (load_ok) lg.add(Sample::LOAD, "Load (AMX, AMY)");
  if ((load_ok || strength_ok) && !no_moment) lg.add(Sample::LOAD_LINE, "Direction of the load");
  if (strength_ok) lg.add(Sample::STRENGTH, "Strength (UMX, UMY)");
  if (z_ok) lg.add(Sample::DIAGONAL, "Diagonal analysis (DXM, DYM)");

  char heading[NOTELEN];
  num(v, sizeof v, L.AP, 0);
  std::snprintf(heading, sizeof heading,
                "Problem %d in the deck, load case %d: load contour at P = %s k (Mx\xE2\x80\x93My)",
                st.problem_number, i, v);
  Header head;
  make_header(st, heading, head);
  Frame fr;
  fr.left = 86;
  fr.right = 486;
  fr.top = head.height();
  fr.bottom = fr.top + 400;
  // Equal scales, so that directions read true.
  fr.sx = nice_scale(0, all.hi * 1.06, 8);
  fr.sy = fr.sx;
  const float panel_x = 520;
  const PageBottom page = open_page(f, st, heading, head, fr, lg, notes);
  const float legend_y = page.legend_y, notes_y = page.notes_y;
  write_axes(f, fr, "Moment about x, Mx (kip-ft)", "Moment about y, My (kip-ft)");

  LabelPlacer placer(Box{fr.left + 3, fr.top + 3, fr.right - 3, fr.bottom - 3});
  float px[2][CONTOUR_POINTS], py[2][CONTOUR_POINTS];
  const Contour* cs[2] = {&c1, &c2};
  for (int c = 0; c < 2; ++c) {
    if (!cs[c]->ok) continue;
    for (int k = 0; k < CONTOUR_POINTS; ++k) {
      px[c][k] = fr.X(cs[c]->x[k]);
      py[c][k] = fr.Y(cs[c]->y[k]);
      if (k > 0) placer.add_segment(px[c][k - 1], py[c][k - 1], px[c][k], py[c][k]);
    }
  }
  const float ox = fr.X(0), oy = fr.Y(0);
  float ex = NAN, ey = NAN;  // end of the load line
  if ((load_ok || strength_ok) && !no_moment) {
    bool use_load = load_ok && (!strength_ok || std::hypot(lx, ly) > std::hypot(sx, sy));
    ex = fr.X(use_load ? lx : sx);
    ey = fr.Y(use_load ? ly : sy);
    placer.add_segment(ox, oy, ex, ey);
  }
  if (load_ok) placer.add_box(marker_box(fr.X(lx), fr.Y(ly)));
  if (strength_ok) placer.add_box(marker_box(fr.X(sx), fr.Y(sy)));
  if (z_ok) placer.add_box(marker_box(fr.X(zx), fr.Y(zy)));

  Label labels[6];
  int nlabel = 0;
  char t1[96], a1[32], a2[32];
  // The load and the strength lie on one ray from the origin: the load's
  // label goes to the one side of the ray, the strength's to the other, so
  // that each stands by its own point and neither covers the line.
  Side load_side = Side::DOWN_RIGHT, strength_side = Side::UP_LEFT;
  {
    const float dx = (load_ok ? fr.X(lx) : fr.X(sx)) - fr.X(0);
    const float dy = (load_ok ? fr.Y(ly) : fr.Y(sy)) - fr.Y(0);
    if (finite(dx) && finite(dy) && (dx != 0 || dy != 0)) {
      load_side = side_toward(-dy, dx);     // turned clockwise on the page
      strength_side = side_toward(dy, -dx);  // turned the other way
    }
  }
  // Two contours that nearly meet where the labels go are told apart by the
  // legend and the table alone: a label would not show which line it names.
  bool close = false;
  if (c1.ok && c2.ok)
    for (int k : {30, 60})
      if (std::hypot(px[0][k] - px[1][k], py[0][k] - py[1][k]) < 6) close = true;
  // Short names by the points: their values are in the table beside.
  if (load_ok) {
    std::snprintf(t1, sizeof t1, "Load %d", i);
    set_label(labels[nlabel], TEXT, true, t1);
    place_label(placer, labels[nlabel++], fr.X(lx), fr.Y(ly), MARK_HALF + 3, load_side);
  }
  if (strength_ok) {
    set_label(labels[nlabel], TEXT, false, "Strength");
    place_label(placer, labels[nlabel++], fr.X(sx), fr.Y(sy), MARK_HALF + 3, strength_side);
  }
  if (z_ok) {
    set_label(labels[nlabel], TEXT, false, "Diagonal analysis");
    place_label(placer, labels[nlabel++], fr.X(zx), fr.Y(zy), MARK_HALF + 3);
  }

  // Each contour's value beside it: outside the outer contour, inside the
  // inner one, so that no label stands between the two lines.  The
  // directions are tried from 60 degrees (30 for the second contour) on.
  for (int c = 0; c < 2 && !close; ++c) {
    if (!cs[c]->ok) continue;
    num(a1, sizeof a1, cs[c]->P, 0);
    std::snprintf(t1, sizeof t1, "P = %s k", a1);
    Label& l = labels[nlabel++];
    set_label(l, TEXT, false, t1);
    const Contour* other = cs[1 - c];
    const bool outer = !other->ok || cs[c]->MX0 + cs[c]->MY0 >= other->MX0 + other->MY0;
    const float w = text_width(t1, TEXT) + 2, h = TEXT * 1.1f;
    static const int FROM60[] = {60, 50, 70, 40, 75, 30, 80, 20, 85, 15, 10};
    static const int FROM30[] = {30, 40, 20, 50, 15, 60, 10, 70, 75, 80, 85};
    const int* order = c == 0 ? FROM60 : FROM30;
    bool placed = false;
    Box first{};
    for (int t = 0; t < 11 && !placed; ++t) {
      const int k = order[t];
      const float th = float(k) * 3.14159265f / 180.0f;
      // A step of 10 units along the ray, out of or into the contour.
      const float gx = px[c][k] + (outer ? 10.0f : -10.0f) * std::cos(th);
      const float gy = py[c][k] - (outer ? 10.0f : -10.0f) * std::sin(th);
      const Box b = outer ? Box{gx, gy - h, gx + w, gy} : Box{gx - w, gy, gx, gy + h};
      if (t == 0) first = b;
      if (b.x0 < fr.left + 3 || b.x1 > fr.right - 3 || b.y0 < fr.top + 3 || b.y1 > fr.bottom - 3)
        continue;
      if (placer.crowding(b) > 0) continue;
      l.box = b;
      placed = true;
    }
    if (!placed) l.box = first;
    placer.add_box(l.box);
  }

  f += "<g clip-path=\"url(#plotarea)\">\n";
  for (int c = 0; c < 2; ++c) {
    if (!cs[c]->ok) continue;
    const char* style = cs[c]->straight ? STYLE_STRAIGHT : c == 0 ? STYLE_CURVE : STYLE_CURVE_UP;
    polyline(f, px[c], py[c], CONTOUR_POINTS, style, c == 0 ? "contour at-load" : "contour at-strength");
  }
  if (finite(ex)) line(f, ox, oy, ex, ey, STYLE_LOAD_LINE, "loadline");
  f += "</g>\n";
  if (z_ok) marker(f, Mark::DIAGONAL, fr.X(zx), fr.Y(zy), "diagonal");
  if (strength_ok) marker(f, Mark::STRENGTH, fr.X(sx), fr.Y(sy), "strength");
  if (load_ok) marker(f, Mark::LOAD, fr.X(lx), fr.Y(ly), "load");
  for (int k = 0; k < nlabel; ++k) write_label(f, labels[k]);

  // Side panel: the numbers of the case, then the legend.
  float y = fr.top + 8;
  char a3[32];
  if (a.kind == Kind::LINE) {
    text(f, panel_x, y, SMALL, "start", "Load", true);
    y += ROW;
    num(a1, sizeof a1, L.AP, 0);
    num(a2, sizeof a2, L.AMX, 1);
    num(a3, sizeof a3, L.AMY, 1);
    std::snprintf(buf, sizeof buf, "AP = %s k", a1);
    text(f, panel_x + 8, y, SMALL, "start", buf);
    y += ROW;
    std::snprintf(buf, sizeof buf, "AMX = %s, AMY = %s k-ft", a2, a3);
    text(f, panel_x + 8, y, SMALL, "start", buf);
    y += ROW + 6;
    contour_table(f, c1, panel_x, y, "Load contour at");
    y += 6;
    text(f, panel_x, y, SMALL, "start", "Strength on the load line", true);
    y += ROW;
    num(a1, sizeof a1, L.UP, 0);
    num(a2, sizeof a2, L.RATIO, 3);
    std::snprintf(buf, sizeof buf, "UP = %s k, UP/AP = %s", a1, a2);
    text(f, panel_x + 8, y, SMALL, "start", buf);
    y += ROW;
    num(a1, sizeof a1, L.UMX, 1);
    num(a2, sizeof a2, L.UMY, 1);
    std::snprintf(buf, sizeof buf, "UMX = %s, UMY = %s k-ft", a1, a2);
    text(f, panel_x + 8, y, SMALL, "start", buf);
    y += ROW + 6;
    if (two) {
      contour_table(f, c2, panel_x, y, "Load contour at");
      y += 6;
    }
  } else {
    if (skipped) {
      num(a1, sizeof a1, L.AP, 0);
      std::snprintf(buf, sizeof buf, "Axial load P = %s k", a1);
      text(f, panel_x, y, SMALL, "start", buf, true);
      y += ROW;
      text(f, panel_x + 8, y, SMALL, "start", "at or above PMAX");
      y += ROW + 6;
    } else {
      contour_table(f, c1, panel_x, y, "Given axial load");
      y += 6;
      text(f, panel_x, y, SMALL, "start", "Diagonal analysis", true);
      y += ROW;
      num(a1, sizeof a1, L.UP, 1);
      num(a2, sizeof a2, L.UMX, 1);
      num(a3, sizeof a3, L.UMY, 1);
      std::snprintf(buf, sizeof buf, "DXM = %s, DYM = %s", a1, a2);
      text(f, panel_x + 8, y, SMALL, "start", buf);
      y += ROW;
      std::snprintf(buf, sizeof buf, "DRM = %s k-ft", a3);
      text(f, panel_x + 8, y, SMALL, "start", buf);
      y += ROW + 6;
    }
  }
  write_legend(f, lg, legend_y);
  write_notes(f, notes, notes_y);
  f += "</svg>\n";
}

void plot_problem(const State& st, std::vector<Drawing>& out) {
  const ColumnProblem& p = st.prob;
  if (p.MODE != 1 && p.MODE != 2) return;
  // A design without an adequate trial has no section to draw.
  if (p.MODE == 1 && !st.results.DESIGNED) return;
  const Analysis a = analysis_of(st);
  const Axis* axes = st.results.AXES;
  char name[64];
  for (int k = 0; k < st.results.NAXES; ++k) {
    std::snprintf(name, sizeof name, "%d-%s.svg", st.problem_number, axis_letter(axes[k]));
    out.push_back(Drawing{name, {}});
    plot_axis(st, out.back().svg, axes[k]);
  }
  if (a.code == 3 && a.kind != Kind::CONTROL_ONLY) {
    for (int i = 1; i <= p.NLOAD && i <= MAXLOAD; ++i) {
      std::snprintf(name, sizeof name, "%d-case%d.svg", st.problem_number, i);
      out.push_back(Drawing{name, {}});
      plot_contour(st, out.back().svg, i);
    }
  }
}

}  // namespace colstr
