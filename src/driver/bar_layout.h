// The bars of an investigation as its reinforcement card gives them.
#pragma once

#include "problem.h"

namespace colstr {

// Resolves the counts and sizes of the reinforcement card in p as the echo
// shows them (a blank size is NSZ, sizes become size indexes, KBAR 2 counts
// its rows into NBAR, KBAR 1 of a tied member spreads NBAR over the four
// rows, and NSZ of a member by rows becomes the size of the last row laid
// out) and lays out the bars in b; when KBAR is 3 the bars given one by one
// must already stand in b.  Returns false, with b.AST = 0, when the bar data
// are not acceptable.  (REINF)
bool lay_out_bars(ColumnProblem& p, const ReinforcementCard& rc, BarSet& b);

}  // namespace colstr
