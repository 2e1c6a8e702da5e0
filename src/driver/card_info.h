// What was read from each card of a deck, field by field: the record that a
// deck check prints and that a front end shows beside the field under the
// caret.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace colstr {

enum class CardKind {
  TITLE,          // "*" in column 1
  CONTROL,
  MATERIAL,
  REINFORCEMENT,
  BAR,            // bar areas and coordinates (KBAR 3)
  LOAD_CONTROL,
  LOAD,
  SKIPPED,        // passed over after an input error, up to the next "*B" card
};

// The name of a kind of card as the diagnostics say it: "load control".
const char* card_name(CardKind k);

struct FieldInfo {
  int32_t line = 0;
  int first = 0, last = 0;  // columns, 1-based
  CardKind card = CardKind::TITLE;
  std::string name;     // "FY"
  std::string raw;      // the characters as they stand on the card
  std::string value;    // the value read, after implied decimals and defaults
  std::string unit;     // "ksi"; empty for codes and counts
  std::string meaning;
};

struct CardInfo {
  int32_t line = 0;
  CardKind kind = CardKind::TITLE;
  std::string text;     // the line as read (without its line end)
  std::vector<FieldInfo> fields;
};

}  // namespace colstr
