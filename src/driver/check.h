// The deck check (colstr --check DECK): the deck is read exactly as a run
// reads it, and listed card by card with what each field holds, without
// solving anything or writing a report.
#pragma once

#include <string>

#include "state.h"

namespace colstr {

// Exit statuses of a deck check.
constexpr int CHECK_CLEAN = 0;     // no error and no warning
constexpr int CHECK_WARNINGS = 3;  // warnings only
constexpr int CHECK_ERRORS = 4;    // input errors, or a card or deck that ends the run

// Reads the open deck st.deck with the card readers of a run (nothing is
// solved; st.rep is not written) and appends the listing to out: a column
// ruler, every card with its kind, each field with its columns, characters,
// value, unit and meaning, and the diagnostics in place.  st.cards keeps
// the record of every card.  Returns the exit status.
int check_deck(State& st, std::string& out);

// Opens the deck of that name, checks it and prints the listing on the
// console.  Returns the exit status (CHECK_ERRORS also for a deck that
// cannot be opened).
int check_command(State& st, const char* deck_name);

}  // namespace colstr
