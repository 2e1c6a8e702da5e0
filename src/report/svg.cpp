#include "report/svg.h"

#include "format/appendf.h"
#include "numeric/elementary.h"

#include <cmath>
#include <cstring>

namespace colstr {

namespace {

// Advance widths of DejaVu Sans and DejaVu Sans Bold for the characters
// 32 to 126, in thousandths of the font size.
const short WIDTH[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,
    636, 636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,
    603, 787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,
    500, 613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,
    635, 635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};
const short WIDTH_BOLD[95] = {
    348, 456, 521, 838, 696, 1002, 872, 306, 457, 457, 523, 838, 380, 415, 380, 365,
    696, 696, 696, 696, 696, 696, 696, 696, 696, 696, 400, 400, 838, 838, 838, 580,
    1000, 774, 762, 734, 830, 683, 683, 821, 837, 372, 372, 775, 637, 995, 837, 850,
    733, 850, 770, 720, 682, 812, 774, 1103, 771, 724, 725, 457, 365, 457, 838, 500,
    500, 675, 716, 593, 716, 678, 435, 716, 712, 343, 343, 665, 343, 1042, 712, 687,
    716, 716, 493, 595, 478, 712, 652, 924, 645, 652, 582, 712, 365, 712, 838};

// Length of the UTF-8 sequence that starts at s, and its code point; 0 when
// the bytes are not a valid sequence.
int utf8_sequence(const unsigned char* s, unsigned* cp) {
  int len;
  unsigned c = s[0];
  if (c < 0x80) {
    *cp = c;
    return 1;
  }
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    c &= 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    c &= 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    c &= 0x07;
  } else {
    return 0;
  }
  for (int k = 1; k < len; ++k) {
    if ((s[k] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (s[k] & 0x3F);
  }
  if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  *cp = c;
  return len;
}

float char_width(unsigned cp, bool bold) {
  if (cp >= 32 && cp <= 126) return float(bold ? WIDTH_BOLD[cp - 32] : WIDTH[cp - 32]);
  switch (cp) {
    case 0x2013: return 500;   // en dash
    case 0x00B0: return 500;   // degree
    case 0x00B7: return bold ? 380 : 318;  // middle dot
    case 0x2032: return bold ? 264 : 227;  // prime
    case 0x03C6: return bold ? 782 : 660;  // phi
    case 0x03B2: return bold ? 716 : 638;  // beta
    case 0x03B1: return bold ? 687 : 659;  // alpha
    default: return bold ? 1000 : 1000 * 0.84f;
  }
}

}  // namespace

bool boxes_overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool segment_crosses(const Box& b, float x0, float y0, float x1, float y1) {
  // Liang-Barsky clipping: the part of the segment inside the box is not empty.
  float t0 = 0, t1 = 1;
  const float dx = x1 - x0, dy = y1 - y0;
  auto clip = [&](float p, float q) {
    if (p == 0) return q >= 0;
    float r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
    return true;
  };
  return clip(-dx, x0 - b.x0) && clip(dx, b.x1 - x0) && clip(-dy, y0 - b.y0) &&
         clip(dy, b.y1 - y0);
}

float text_width(const char* s, float size, bool bold) {
  float w = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    unsigned cp = '?';
    int len = utf8_sequence(p, &cp);
    if (len == 0) {
      cp = '?';
      len = 1;
    }
    w += char_width(cp, bold);
    p += len;
  }
  return w * size / 1000.0f;
}

void xml_text(std::string& f, const char* s) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    unsigned cp = 0;
    int len = utf8_sequence(p, &cp);
    if (len == 0 || cp < 0x20 || cp == 0x7F) {
      f += '?';
      p += len == 0 ? 1 : len;
      continue;
    }
    switch (cp) {
      case '&': f += "&amp;"; break;
      case '<': f += "&lt;"; break;
      case '>': f += "&gt;"; break;
      case '"': f += "&quot;"; break;
      case '\'': f += "&apos;"; break;
      default: f.append(reinterpret_cast<const char*>(p), size_t(len));
    }
    p += len;
  }
}

void fit_text(char* out, int n, const char* s, float size, bool bold, float width) {
  if (n <= 0) return;
  std::strncpy(out, s, size_t(n - 1));
  out[n - 1] = '\0';
  if (text_width(out, size, bold) <= width) return;
  static const char ELLIPSIS[] = "\xE2\x80\xA6";
  const float room = width - text_width(ELLIPSIS, size, bold);
  // Keep whole characters while they fit.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  int keep = 0;
  float w = 0;
  while (p[keep]) {
    unsigned cp = '?';
    int len = utf8_sequence(p + keep, &cp);
    if (len == 0) len = 1;
    float cw = char_width(len == 1 && p[keep] >= 0x80 ? '?' : cp, bold) * size / 1000.0f;
    if (w + cw > room || keep + len + 4 > n) break;
    w += cw;
    keep += len;
  }
  while (keep > 0 && s[keep - 1] == ' ') --keep;
  std::memcpy(out, s, size_t(keep));
  std::memcpy(out + keep, ELLIPSIS, sizeof ELLIPSIS);
}

Scale nice_scale(double lo, double hi, int target) {
  if (!std::isfinite(lo) && !std::isfinite(hi)) {
    lo = 0;
    hi = 1;
  } else if (!std::isfinite(lo)) {
    lo = hi;
  } else if (!std::isfinite(hi)) {
    hi = lo;
  }
  if (lo > hi) {
    double t = lo;
    lo = hi;
    hi = t;
  }
  const double mag_range = std::fmax(std::fabs(lo), std::fabs(hi));
  if (!(hi - lo > 1e-6 * mag_range) || hi - lo < 1e-30) {
    double d = mag_range > 0 ? 0.1 * mag_range : 1.0;
    lo -= d;
    hi += d;
  }
  if (target < 1) target = 1;
  const double raw = (hi - lo) / target;
  const double mag = elementary::pow(10.0, std::floor(elementary::log10(raw)));
  static const double MULT[] = {1, 2, 2.5, 5, 10};
  double step = 10 * mag;
  for (double m : MULT) {
    if (m * mag >= raw * (1 - 1e-9)) {
      step = m * mag;
      break;
    }
  }
  Scale s;
  s.step = step;
  s.lo = std::floor(lo / step + 1e-9) * step;
  s.hi = std::ceil(hi / step - 1e-9) * step;
  if (!(s.hi > s.lo)) s.hi = s.lo + step;
  s.decimals = 0;
  for (int d = 0; d <= 12; ++d) {
    double v = step * elementary::pow(10.0, d);
    if (std::fabs(v - std::round(v)) < 1e-6 * v) {
      s.decimals = d;
      break;
    }
  }
  return s;
}

void format_number(char* out, int n, double v, int decimals) {
  if (!std::isfinite(v)) {
    std::snprintf(out, size_t(n), "%s", std::isnan(v) ? "NaN" : v > 0 ? "Inf" : "\xE2\x88\x92Inf");
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  // A value that rounds to zero is printed without its sign.
  bool zero = true;
  for (const char* c = buf; *c; ++c)
    if (*c >= '1' && *c <= '9') zero = false;
  if (buf[0] == '-' && !zero) {
    std::snprintf(out, size_t(n), "\xE2\x88\x92%s", buf + 1);
  } else {
    std::snprintf(out, size_t(n), "%s", buf[0] == '-' ? buf + 1 : buf);
  }
}

void LabelPlacer::add_box(const Box& b) {
  if (nbox_ < PLACER_BOXES) boxes_[nbox_++] = b;
}

void LabelPlacer::add_segment(float x0, float y0, float x1, float y1) {
  if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)))
    return;
  if (nseg_ < PLACER_SEGMENTS) {
    seg_[nseg_][0] = x0;
    seg_[nseg_][1] = y0;
    seg_[nseg_][2] = x1;
    seg_[nseg_][3] = y1;
    ++nseg_;
  }
}

float LabelPlacer::crowding(const Box& b) const {
  // A little air around a label.
  const Box g{b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2};
  float c = 0;
  for (int k = 0; k < nbox_; ++k)
    if (boxes_overlap(g, boxes_[k])) c += 10;
  for (int k = 0; k < nseg_; ++k)
    if (segment_crosses(g, seg_[k][0], seg_[k][1], seg_[k][2], seg_[k][3])) c += 1;
  return c;
}

namespace {

float larger(float a, float b) { return a > b ? a : b; }
float smaller(float a, float b) { return a < b ? a : b; }
float magnitude(float a) { return a < 0 ? -a : a; }

}  // namespace

bool LabelPlacer::best(float x, float y, float clear, float w, float h, Side first, int rings,
                       Box* out, int* ring_out, float* crowd_out) const {
  // Directions in the order they are preferred: right, above right, below
  // right, above, below, left, above left, below left (y runs down).
  static const float DIR[8][2] = {{1, 0},  {1, -1}, {1, 1},   {0, -1},
                                  {0, 1},  {-1, 0}, {-1, -1}, {-1, 1}};
  static const float RING[5] = {0, 10, 22, 40, 64};
  struct Candidate {
    Box b;
    int ring, k;
  };
  Candidate cand[5 * 8];
  int ncand = 0;
  for (int ring = 0; ring < rings && ring < 5; ++ring) {
    const float d = clear + RING[ring];
    for (int k = 0; k < 8; ++k) {
      // the side asked for first, then the others in their order
      const int side = k == 0 ? int(first) : k <= int(first) ? k - 1 : k;
      const float dx = DIR[side][0], dy = DIR[side][1];
      const float diag = dx != 0 && dy != 0 ? 0.7071f : 1.0f;
      // The label's near edge or corner at distance d from the point.
      const float cx = x + dx * d * diag + dx * w / 2;
      const float cy = y + dy * d * diag + dy * h / 2;
      const Box b{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
      if (b.x0 < area_.x0 || b.x1 > area_.x1 || b.y0 < area_.y0 || b.y1 > area_.y1) continue;
      cand[ncand++] = {b, ring, k};
    }
  }
  if (ncand == 0) return false;
  // Every candidate lies in one small region around the point: the boxes
  // and lines that can touch it are gathered once, and each candidate is
  // weighed against those alone, with the counts crowding() gives.  A box
  // that meets a candidate's box (with its air) meets the region, exactly;
  // a line is gathered with a margin far wider than the rounding of its
  // crossing test.
  Box region = {cand[0].b.x0 - 2, cand[0].b.y0 - 2, cand[0].b.x1 + 2, cand[0].b.y1 + 2};
  for (int i = 1; i < ncand; ++i) {
    region.x0 = smaller(region.x0, cand[i].b.x0 - 2);
    region.y0 = smaller(region.y0, cand[i].b.y0 - 2);
    region.x1 = larger(region.x1, cand[i].b.x1 + 2);
    region.y1 = larger(region.y1, cand[i].b.y1 + 2);
  }
  const bool gather = std::isfinite(region.x0) && std::isfinite(region.y0) &&
                      std::isfinite(region.x1) && std::isfinite(region.y1);
  short near_box[PLACER_BOXES];
  short near_seg[PLACER_SEGMENTS];
  int nnear_box = 0, nnear_seg = 0;
  if (gather) {
    for (int k = 0; k < nbox_; ++k)
      if (boxes_overlap(region, boxes_[k])) near_box[nnear_box++] = short(k);
    const float reach = larger(larger(magnitude(region.x0), magnitude(region.x1)),
                               larger(magnitude(region.y0), magnitude(region.y1)));
    for (int k = 0; k < nseg_; ++k) {
      const float* s = seg_[k];
      const float far = larger(larger(magnitude(s[0]), magnitude(s[1])),
                               larger(magnitude(s[2]), magnitude(s[3])));
      const float margin = 1 + 1e-3f * larger(reach, far);
      if (larger(s[0], s[2]) >= region.x0 - margin && smaller(s[0], s[2]) <= region.x1 + margin &&
          larger(s[1], s[3]) >= region.y0 - margin && smaller(s[1], s[3]) <= region.y1 + margin)
        near_seg[nnear_seg++] = short(k);
    }
  }
  bool found = false;
  float best_cost = 0;
  for (int i = 0; i < ncand; ++i) {
    const Box& b = cand[i].b;
    float crowd = 0;
    if (gather) {
      const Box g{b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2};
      for (int n = 0; n < nnear_box; ++n)
        if (boxes_overlap(g, boxes_[near_box[n]])) crowd += 10;
      for (int n = 0; n < nnear_seg; ++n) {
        const float* s = seg_[near_seg[n]];
        if (segment_crosses(g, s[0], s[1], s[2], s[3])) crowd += 1;
      }
    } else {
      crowd = crowding(b);
    }
    // Crossing a line costs more than standing farther off.
    const float cost = crowd * 100 + float(cand[i].ring) * 12 + float(cand[i].k);
    if (!found || cost < best_cost) {
      *out = b;
      *ring_out = cand[i].ring;
      *crowd_out = crowd;
      best_cost = cost;
      found = true;
    }
  }
  return found;
}

Box LabelPlacer::place(float x, float y, float clear, float w, float h, bool* far, Side first) {
  Box b{};
  int ring = 0;
  float crowd = 0;
  if (!best(x, y, clear, w, h, first, 5, &b, &ring, &crowd)) {
    // No place inside the area: the first place, pushed inside.
    float bx = x + clear, by = y - h / 2;
    if (bx + w > area_.x1) bx = area_.x1 - w;
    if (bx < area_.x0) bx = area_.x0;
    if (by + h > area_.y1) by = area_.y1 - h;
    if (by < area_.y0) by = area_.y0;
    b = Box{bx, by, bx + w, by + h};
    ring = 0;
  }
  if (far) *far = ring >= 2;
  add_box(b);
  return b;
}

bool LabelPlacer::place_if_free(float x, float y, float clear, float w, float h, bool* far,
                                Box* out, Side first) {
  Box b{};
  int ring = 0;
  float crowd = 0;
  // A box counts 10 in the crowding, a line 1.
  if (!best(x, y, clear, w, h, first, 3, &b, &ring, &crowd) || crowd >= 10) return false;
  if (far) *far = ring >= 2;
  add_box(b);
  *out = b;
  return true;
}

}  // namespace colstr
