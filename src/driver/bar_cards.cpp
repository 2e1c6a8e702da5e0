#include "driver/bar_cards.h"

#include <string>

#include "driver/card_reader.h"

namespace colstr {

Step read_bar_cards(State& st) {
  const int32_t n = st.prob.NBAR;
  BarSet& b = st.bars;
  {
    CardReader cr(st, CardKind::BAR, "(4(F6.3, F7.3, F7.3))");
    cr.beyond_count("beyond the NBAR = " + std::to_string(n) +
                    " bars of the reinforcement card: not read");
    if (cr.start() != Step::OK) return Step::FAILED;
    for (int32_t i = 1; i <= n; ++i) {
      if (cr.get(b.AB[i], {indexed("AB", i), "sq in", "area of the bar"}) != Step::OK ||
          cr.get(b.X[i], {indexed("X", i), "in", "x of the bar centre, from the section centre along B"}) !=
              Step::OK ||
          cr.get(b.Y[i], {indexed("Y", i), "in", "y of the bar centre, from the section centre along T"}) !=
              Step::OK)
        return Step::FAILED;
    }
  }
  // A bar of no area (a blank field) or a negative one is a typing error,
  // not a bar: it would take steel away from the section.
  for (int32_t i = 1; i <= n; ++i) {
    if (b.AB[i] > 0) continue;
    if (const FieldInfo* f = find_field(st, CardKind::BAR, indexed("AB", i)))
      field_error(st, *f, "the area of a bar must be greater than zero");
    return Step::INPUT_ERROR;
  }
  return Step::OK;
}

}  // namespace colstr
