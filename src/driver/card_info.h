// What was read from each card of a deck, field by field: the record that a
// deck check prints and that a front end shows beside the field under the
// caret.
#pragma once

#include "deck_records.h"

namespace colstr {

// The name of a kind of card as the diagnostics say it: "load control".
const char* card_name(CardKind k);

}  // namespace colstr
