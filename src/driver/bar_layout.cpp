#include "driver/bar_layout.h"

#include "section/bars.h"

namespace colstr {

namespace {

// The sizes: a blank NSZ is the size of row 1, a blank row size is NSZ;
// every size becomes its index.  False when one is not a bar size.
bool resolve_sizes(ColumnProblem& p) {
  if (p.NSZ <= 0) p.NSZ = p.NSIZE[1];
  p.NSZ = size_index(p.NSZ);
  if (p.NSZ < 2) return false;
  for (int i = 1; i <= 4; ++i) {
    if (p.NSIZE[i] <= 0) p.NSIZE[i] = p.NSZ;
    p.NSIZE[i] = size_index(p.NSIZE[i]);
    if (p.NSIZE[i] < 2) return false;
  }
  return true;
}

// Places the rows; NSZ becomes the size of the last row laid out.
void rows(ColumnProblem& p, const ReinforcementCard& rc, BarSet& b) {
  place_rows(p, p.NROW, p.NSIZE, rc.COVER, b);
  p.NSZ = p.NSIZE[p.NROW[4] > 0 ? 4 : p.NROW[3] > 0 ? 3 : 2];
}

}  // namespace

bool lay_out_bars(ColumnProblem& p, const ReinforcementCard& rc, BarSet& b) {
  b.AST = 0;
  if (p.KBAR == BARS_CARDS) {
    // The bars were read from their cards into the bar set.
    if (p.NBAR < 1 || p.NBAR > MAXBAR) return false;
    b.NBAR = p.NBAR;
  } else {
    if (!resolve_sizes(p)) return false;
    if (p.KBAR == BARS_ROWS) {
      // Rows given.  A negative side count cannot be placed: refused.
      if (p.NROW[1] < 2 || p.NROW[2] < 2) return false;
      if (p.NROW[3] < 0 || p.NROW[4] < 0) return false;
      int64_t sum = int64_t(p.NROW[1]) + p.NROW[2] + p.NROW[3] + p.NROW[4];
      if (sum > MAXBAR) return false;
      p.NBAR = int32_t(sum);
      rows(p, rc, b);
    } else {
      if (p.NBAR < 4 || p.NBAR > MAXBAR) return false;
      if (p.KTYPE == TIED) {
        if (p.NBAR % 2 != 0) return false;
        int q = p.NBAR / 4;
        p.NROW[1] = p.NROW[2] = (p.NBAR - 4 * q > 0) ? q + 2 : q + 1;
        p.NROW[3] = p.NROW[4] = q - 1;
        rows(p, rc, b);
      } else {
        place_circle(p, p.NBAR, p.NSZ, rc.COVER[1], b);
      }
    }
  }
  complete_bars(p, b);
  return true;
}

}  // namespace colstr
