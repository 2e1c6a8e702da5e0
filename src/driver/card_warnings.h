// Warnings about the columns of a card: a tab, a card shifted off its
// fields, numbers split between fields or running on into columns that no
// field reads in a way that changes what they say, and text no field reads.
#pragma once

#include <string>

#include "driver/state.h"

namespace colstr {

// Warns about the card just read by the layout (its first line's fields),
// one slip one message: a tab (and nothing else); a shift of the whole card
// that explains every fault (told once, and not at all when every value
// reads the same); otherwise each number whose split between fields, or
// into columns not read, changes what it says, and each stretch of text in
// columns not read.  Non-blank fields of the layout that were not read are
// told with the reason beyond (when it is empty, as columns not read).
void column_warnings(State& st, const CardInfo& card, const char* layout,
                     const std::string& beyond);

}  // namespace colstr
