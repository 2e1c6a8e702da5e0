// What is wrong, or probably not meant, in the bars of a problem: why an
// investigation's bar layout was refused, covers of half the section or
// more, bars outside the concrete or on top of each other.
#pragma once

#include "driver/state.h"

namespace colstr {

// Tells, as an input error of the field at fault, why REINF refused the
// bars.  read: the problem record as the reinforcement card left it, before
// REINF rewrote its counts and sizes.
void explain_bar_refusal(State& st, const ColumnProblem& read);

// Warnings about the covers of the reinforcement card (design and
// investigation; true when one was given) and, in an investigation, about
// the bars laid out in st.bars.
bool cover_warnings(State& st);
void bar_warnings(State& st);

}  // namespace colstr
