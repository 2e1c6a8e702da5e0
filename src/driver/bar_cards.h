// The bar cards of an investigation that gives its bars one by one (KBAR 3):
// area, x and y of four bars a card.
#pragma once

#include "driver/state.h"

namespace colstr {

// Reads NBAR bars (1 to MAXBAR) into st.bars.  INPUT_ERROR for a bar whose
// area is not greater than zero; FAILED when a card cannot be read.
Step read_bar_cards(State& st);

}  // namespace colstr
