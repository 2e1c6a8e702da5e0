// Warnings about the columns of a card: text that no field reads, and
// numbers that run across the boundary of their field.
#pragma once

#include <string>

#include "driver/state.h"

namespace colstr {

// Warns about the card just read by the layout (its first line's fields):
// non-blank columns outside every field; a number that runs on from a field
// into columns that are not read, or from one field into the next; non-blank
// fields of the layout that were not read, with the reason beyond (when it
// is empty they are told as columns not read).
void column_warnings(State& st, const CardInfo& card, const char* layout,
                     const std::string& beyond);

}  // namespace colstr
