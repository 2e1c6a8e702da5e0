#include "driver/bar_symmetry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "driver/card_reader.h"

namespace colstr {

namespace {

bool same_area(float a, float b) {
  return std::fabs(a - b) <= SYMMETRY_AREA * std::max(std::fabs(a), std::fabs(b));
}

bool same_place(float a, float b) { return std::fabs(a - b) <= SYMMETRY_PLACE; }

// The steel at each distance from the axis, in rising order of distance
// (signed), against its mirror image: the first bar of the highest level
// whose mirror level differs in place or area.
int32_t asymmetric_level(const BarSet& b, int32_t n, bool about_x) {
  const float* s = about_x ? b.Y : b.X;
  int32_t order[MAXBAR];
  for (int32_t k = 0; k < n; ++k) order[k] = k + 1;
  std::stable_sort(order, order + n, [&](int32_t i, int32_t j) { return s[i] < s[j]; });
  struct Level {
    float low, high, area;
    int32_t first;  // the lowest-numbered bar of the level
  };
  Level lv[MAXBAR];
  int32_t m = 0;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = order[k];
    if (m > 0 && same_place(s[i], lv[m - 1].high)) {
      Level& l = lv[m - 1];
      l.high = s[i];
      l.area += b.AB[i];
      l.first = std::min(l.first, i);
    } else {
      lv[m++] = Level{s[i], s[i], b.AB[i], i};
    }
  }
  for (int32_t k = m - 1; k >= 0; --k) {
    const Level& up = lv[k];
    const Level& down = lv[m - 1 - k];
    const float at = (up.low + up.high) / 2.0f, mirror = (down.low + down.high) / 2.0f;
    if (!same_place(at, -mirror) || !same_area(up.area, down.area)) return up.first;
  }
  return 0;
}

// Bar by bar: each bar's mirror image must meet a bar of its area that no
// other bar has claimed (a bar on the axis is its own image).
int32_t asymmetric_point(const BarSet& b, int32_t n, bool about_x) {
  bool matched[MAXBAR + 1] = {};
  for (int32_t i = 1; i <= n; ++i) {
    if (matched[i]) continue;
    const float mx = about_x ? b.X[i] : -b.X[i], my = about_x ? -b.Y[i] : b.Y[i];
    int32_t found = 0;
    for (int32_t j = i; j <= n && !found; ++j)
      if (!matched[j] && same_place(b.X[j], mx) && same_place(b.Y[j], my) &&
          same_area(b.AB[j], b.AB[i]))
        found = j;
    if (!found) return i;
    matched[i] = matched[found] = true;
  }
  return 0;
}

// The field that placed the bars: the bar's own coordinate on its bar card,
// the first row field in which the two mirrored rows differ, or the count.
FieldInfo* field_of(State& st, int32_t bar, bool about_x) {
  const ColumnProblem& p = st.prob;
  FieldInfo* f = nullptr;
  if (p.KBAR == 3) {
    f = find_field(st, CardKind::BAR, indexed(about_x ? "Y" : "X", bar));
  } else if (p.KBAR == 2) {
    const int a = about_x ? 1 : 3, c = a + 1;
    std::string name = indexed("NROW", a);
    if (p.NROW[a] != p.NROW[c]) name = indexed("NROW", c);
    else if (p.NSIZE[a] != p.NSIZE[c]) name = indexed("NSIZE", c);
    else if (st.reinf.COVER[a] != st.reinf.COVER[c]) name = indexed("COVER", c);
    f = find_field(st, CardKind::REINFORCEMENT, name);
  } else {
    f = find_field(st, CardKind::REINFORCEMENT, "NBAR");
  }
  return f ? f : find_field(st, CardKind::REINFORCEMENT, "KBAR");
}

}  // namespace

int32_t asymmetric_bar(const BarSet& b, int32_t nbar, bool about_x, bool one_axis) {
  if (nbar < 1 || nbar > MAXBAR) return 0;
  return one_axis ? asymmetric_level(b, nbar, about_x) : asymmetric_point(b, nbar, about_x);
}

void symmetry_warning(State& st) {
  const ColumnProblem& p = st.prob;
  if (p.MODE != 2) return;
  const int32_t axes = p.KAXIS;
  const bool one_axis = axes == 1 || axes == 2;
  const BarSet& b = st.bars;
  const int32_t on_x = axes == 2 ? 0 : asymmetric_bar(b, p.NBAR, true, one_axis);
  const int32_t on_y = axes == 1 ? 0 : asymmetric_bar(b, p.NBAR, false, one_axis);
  if (!on_x && !on_y) return;
  const bool about_x = on_x != 0;
  const int32_t i = about_x ? on_x : on_y;
  const char* axis = about_x ? "x" : "y";
  const char* side = about_x ? "y" : "x";
  std::string where;
  if (one_axis) {
    const float* s = about_x ? b.Y : b.X;
    float area = 0;
    for (int32_t j = 1; j <= p.NBAR; ++j)
      if (same_place(s[j], s[i])) area += b.AB[j];
    where = "the " + real_text(area) + " sq in of bars at " + side + " = " + real_text(s[i]) +
            ", bar " + std::to_string(i) + " among them, has no mirror image at " + side + " = " +
            real_text(-s[i]);
  } else {
    const float mx = about_x ? b.X[i] : -b.X[i], my = about_x ? -b.Y[i] : b.Y[i];
    where = "bar " + std::to_string(i) + " at (" + real_text(b.X[i]) + ", " + real_text(b.Y[i]) +
            "), " + real_text(b.AB[i]) + " sq in, has no mirror image at (" + real_text(mx) + ", " +
            real_text(my) + ")";
  }
  std::string why;
  if (on_x && on_y)
    why = "the bars are symmetric about neither axis, and only compression on the +x and +y "
          "sides is analysed: moments that compress the -x or the -y side";
  else
    why = std::string("the bars are not symmetric about the ") + axis +
          " axis, and only compression on the +" + side + " side is analysed: a moment about " +
          axis + " that compresses the -" + side + " side";
  if (FieldInfo* f = field_of(st, i, about_x))
    field_warning(st, *f, why + " may have another strength, not computed here (" + where + ")");
}

}  // namespace colstr
