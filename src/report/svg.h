// Small pieces for drawing SVG by hand: text widths, escaping, round tick
// values and the placement of labels where they cover nothing else.
//
// Everything works in fixed storage: a drawing is written with fprintf as
// it goes, and nothing here allocates.
#pragma once

#include <string>

namespace colstr {

// A rectangle of the drawing, y downwards.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool boxes_overlap(const Box& a, const Box& b);

// Whether the segment (x0, y0)-(x1, y1) passes through the box.
bool segment_crosses(const Box& b, float x0, float y0, float x1, float y1);

// Estimated width of UTF-8 text at a font size, from the advance widths of
// DejaVu Sans (as wide as any common sans-serif face, so text measured this
// way also fits in the narrower ones).
float text_width(const char* s, float size, bool bold = false);

// Writes text with the characters that XML reserves escaped; bytes that
// are not printable ASCII or part of a UTF-8 sequence become '?'.
void xml_text(std::string& f, const char* s);

// Copies s into out (room n) cut with an ellipsis so that it is at most
// width wide.
void fit_text(char* out, int n, const char* s, float size, bool bold, float width);

// An axis range with round tick values: lo and hi are multiples of step,
// and step is 1, 2, 2.5 or 5 times a power of ten.
struct Scale {
  double lo = 0, hi = 1, step = 1;
  int decimals = 0;  // decimals the tick labels need
};

// The round scale that covers [lo, hi] with about `target` intervals.
// A range without width, or with an end that is not finite, gets a scale
// around what is finite.
Scale nice_scale(double lo, double hi, int target);

// A number with `decimals` decimals and a true minus sign (U+2212).
void format_number(char* out, int n, double v, int decimals);

// Finds places for labels near the points they belong to, so that they
// cover no earlier label, marker or line.  Lines and markers are entered as
// obstacles first; each placed label becomes one.
constexpr int PLACER_BOXES = 1024;
// Sides of a point a label may stand on, in the order they are tried.
enum class Side { RIGHT, UP_RIGHT, DOWN_RIGHT, UP, DOWN, LEFT, UP_LEFT, DOWN_LEFT };

constexpr int PLACER_SEGMENTS = 2048;

class LabelPlacer {
 public:
  // Labels are kept inside area.
  explicit LabelPlacer(const Box& area) : area_(area) {}
  void add_box(const Box& b);
  void add_segment(float x0, float y0, float x1, float y1);
  // A label of size w x h for the point (x, y): its box, at least `clear`
  // from the point.  *far tells whether it stands so far off that a leader
  // line should join it to the point.  When no place is free the least
  // crowded one is taken.  The side `first` is tried before the others.
  Box place(float x, float y, float clear, float w, float h, bool* far,
            Side first = Side::RIGHT);
  // As place, but only near the point (no long leaders) and only where the
  // label covers no other label or marker; false, and nothing placed,
  // when there is no such place.
  bool place_if_free(float x, float y, float clear, float w, float h, bool* far, Box* out,
                     Side first = Side::RIGHT);
  // How many boxes and segments a box would cover (boxes count most).
  float crowding(const Box& b) const;

 private:
  // The least crowded place within `rings` rings; false if none is inside
  // the area.
  bool best(float x, float y, float clear, float w, float h, Side first, int rings, Box* out,
            int* ring, float* crowd) const;
  Box area_;
  Box boxes_[PLACER_BOXES];
  int nbox_ = 0;
  float seg_[PLACER_SEGMENTS][4] = {};
  int nseg_ = 0;
};

}  // namespace colstr
