// The deck check (colstr --check DECK): the deck is read exactly as a run
// reads it, and listed card by card with what each field holds, without
// solving anything or writing a report.
#pragma once

#include <string>
#include <string_view>

#include "driver/state.h"

namespace colstr {

// Exit statuses of a deck check.
constexpr int CHECK_CLEAN = 0;     // no error and no warning
constexpr int CHECK_WARNINGS = 3;  // warnings only
constexpr int CHECK_ERRORS = 4;    // input errors, or a card or deck that ends the run

// What a deck check found: the listing -- a column ruler, every card with its
// kind, each field with its columns, characters, value, unit and meaning,
// and the diagnostics in place -- and the exit status.
struct DeckCheck {
  std::string listing;
  int status = CHECK_CLEAN;
};

// Reads the deck with the card readers of a run; nothing is solved and no
// report is made.  deck_name names the deck in the diagnostics.  quiet: the
// listing holds only the diagnostics and the closing count.
// code: the design code's index in DESIGN_CODES, whose refusals apply.
DeckCheck check_deck(std::string_view deck, const std::string& deck_name, bool quiet = false,
                     int32_t code = 0);

}  // namespace colstr
