// The reinforcement card, the load control card and the load cards of a
// problem.
#pragma once

#include "driver/state.h"

namespace colstr {

// Reads the reinforcement card: in an investigation lays out the bars and
// writes the reinforcement echo; in a design sets the search ranges.
// (REINCARD)
Step read_reinforcement_card(State& st);

// Reads the load control card and the load cards into the load-case table.
// (LOADCARD)
Step read_load_cards(State& st);

}  // namespace colstr
