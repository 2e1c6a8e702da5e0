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

// The bars grouped by their coordinate s across the axis of bending: bars
// within SYMMETRY_PLACE of their neighbour form one level.
struct Level {
  float low, high;  // the least and greatest s of its bars
  float area;       // their area
  int32_t first;    // the lowest-numbered of its bars
};

int32_t levels(const BarSet& b, int32_t n, const float* s, Level* lv) {
  int32_t order[MAXBAR];
  for (int32_t k = 0; k < n; ++k) order[k] = k + 1;
  std::stable_sort(order, order + n, [&](int32_t i, int32_t j) { return s[i] < s[j]; });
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
  return m;
}

// Bar by bar: each bar's mirror image must meet a bar of its area that no
// other bar has claimed (a bar on the axis is its own image).
int32_t unmirrored_point(const BarSet& b, int32_t n, bool across_x) {
  bool matched[MAXBAR + 1] = {};
  for (int32_t i = 1; i <= n; ++i) {
    if (matched[i]) continue;
    const float mx = across_x ? b.X[i] : -b.X[i], my = across_x ? -b.Y[i] : b.Y[i];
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

// The field that placed the bar: its own coordinate across the mirror axis
// on its bar card, the first field in which the two rows that mirror each
// other differ, or the count.
FieldInfo* field_of(State& st, int32_t bar, bool across_x) {
  const ColumnProblem& p = st.prob;
  FieldInfo* f = nullptr;
  if (p.KBAR == 3) {
    f = find_field(st, CardKind::BAR, indexed(across_x ? "Y" : "X", bar));
  } else if (p.KBAR == 2) {
    const int a = across_x ? 1 : 3, c = a + 1;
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

// Why bars not symmetric about the axis (x or y) matter.
std::string reversed_moment(bool about_x) {
  const std::string axis = about_x ? "x" : "y", other = about_x ? "y" : "x";
  return "the bars are not symmetric about the " + axis + " axis, and only compression on the +" +
         other + " side is analysed: a moment about " + axis + " that compresses the -" + other +
         " side may have another strength, not computed here";
}

}  // namespace

int32_t unmirrored_bar(const BarSet& b, int32_t nbar, bool across_x, bool one_axis) {
  if (nbar < 1 || nbar > MAXBAR) return 0;
  if (!one_axis) return unmirrored_point(b, nbar, across_x);
  Level lv[MAXBAR];
  const int32_t m = levels(b, nbar, across_x ? b.Y : b.X, lv);
  for (int32_t k = m - 1; k >= 0; --k) {
    const Level& up = lv[k];
    const Level& down = lv[m - 1 - k];
    const float at = (up.low + up.high) / 2.0f, mirror = (down.low + down.high) / 2.0f;
    if (!same_place(at, -mirror) || !same_area(up.area, down.area)) return up.first;
  }
  return 0;
}

int32_t off_centre_bar(const BarSet& b, int32_t nbar, bool about_x) {
  if (nbar < 1 || nbar > MAXBAR) return 0;
  const float* t = about_x ? b.X : b.Y;
  float area = 0, moment = 0;
  for (int32_t i = 1; i <= nbar; ++i) {
    area += b.AB[i];
    moment += b.AB[i] * t[i];
  }
  if (!(area > 0) || same_place(moment / area, 0.0f)) return 0;
  // The bar that pulls the centre farthest that way.
  int32_t far = 1;
  for (int32_t i = 2; i <= nbar; ++i)
    if (b.AB[i] * t[i] * moment > b.AB[far] * t[far] * moment) far = i;
  return far;
}

void symmetry_warning(State& st) {
  const ColumnProblem& p = st.prob;
  if (p.MODE != 2) return;
  const BarSet& b = st.bars;
  const int32_t n = p.NBAR;
  std::string why, where;
  int32_t bar = 0;
  bool across_x = true;
  if (p.KAXIS == 1 || p.KAXIS == 2) {
    // One axis: the reversed moment, then the moment about the other axis.
    const bool about_x = p.KAXIS == 1;
    const char* axis = about_x ? "x" : "y";
    const char* other = about_x ? "y" : "x";
    const float* s = about_x ? b.Y : b.X;
    const float* t = about_x ? b.X : b.Y;
    if ((bar = unmirrored_bar(b, n, about_x, true)) != 0) {
      across_x = about_x;
      float area = 0;
      for (int32_t j = 1; j <= n; ++j)
        if (same_place(s[j], s[bar])) area += b.AB[j];
      why = reversed_moment(about_x);
      where = "the " + real_text(area) + " sq in of bars at " + other + " = " + real_text(s[bar]) +
              ", bar " + std::to_string(bar) + " among them, has no mirror image at " + other +
              " = " + real_text(-s[bar]);
    } else if ((bar = off_centre_bar(b, n, about_x)) != 0) {
      across_x = !about_x;
      float area = 0, moment = 0;
      for (int32_t j = 1; j <= n; ++j) {
        area += b.AB[j];
        moment += b.AB[j] * t[j];
      }
      why = std::string("the bars are not symmetric about the ") + other +
            " axis, and the analysis about " + axis + " keeps the neutral axis parallel to " +
            axis + ": it leaves out the moment about " + other +
            " that such bars make, and a moment about " + axis +
            " alone may have a much smaller strength, not computed here";
      where = "the centre of the bars' area lies at " + std::string(axis) + " = " +
              real_text(moment / area) + ", bar " + std::to_string(bar) + " the farthest that way";
    }
  } else {
    // Biaxial: every bar's mirror image across each axis.
    const int32_t on_x = unmirrored_bar(b, n, true, false);
    const int32_t on_y = unmirrored_bar(b, n, false, false);
    if (on_x && on_y) {
      why = "the bars are symmetric about neither axis, and only compression on the +x and +y "
            "sides is analysed: moments that compress the -x or the -y side may have another "
            "strength, not computed here";
    } else if (on_x || on_y) {
      why = reversed_moment(on_x != 0);
    }
    across_x = on_x != 0;
    bar = on_x ? on_x : on_y;
    if (bar) {
      const float mx = across_x ? b.X[bar] : -b.X[bar], my = across_x ? -b.Y[bar] : b.Y[bar];
      where = "bar " + std::to_string(bar) + " at (" + real_text(b.X[bar]) + ", " +
              real_text(b.Y[bar]) + "), " + real_text(b.AB[bar]) +
              " sq in, has no mirror image at (" + real_text(mx) + ", " + real_text(my) + ")";
    }
  }
  if (!bar) return;
  if (FieldInfo* f = field_of(st, bar, across_x)) field_warning(st, *f, why + " (" + where + ")");
}

}  // namespace colstr
