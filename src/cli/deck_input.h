// Reading the deck: whole, up to a size no deck of cards comes near, so
// that /dev/zero, an endless pipe or a huge file named by mistake ends at
// once with a message instead of filling the memory.
#pragma once

#include <cstddef>
#include <string>

#include "format/streams.h"

namespace colstr::cli {

// 16 MB: 200,000 cards of 80 columns, some 20,000 problems.
constexpr size_t DECK_LIMIT_MB = 16;
constexpr size_t DECK_LIMIT = DECK_LIMIT_MB << 20;

// Reads the whole deck into bytes.  False, with the message written on
// con.err, when it cannot be opened or read (the run-time failure line,
// "colstr: run ended: file not found, unit 5, file DECK"), or when it holds
// more than DECK_LIMIT bytes ("colstr: cannot read DECK: the deck is larger
// than 16 MB"); reading stops as soon as the limit is passed.
bool read_deck(Console& con, const std::string& name, std::string& bytes);

}  // namespace colstr::cli
