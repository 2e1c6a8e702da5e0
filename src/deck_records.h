// What a run learns of the deck itself: the record of every card and field
// as read, and the diagnostics -- what is wrong with a card, or probably not
// meant.  Plain records, kept with the run's state; the card readers of the
// driver make them and the deck check and the front ends show them.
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

// The last load control card read.  A load card found where a control card
// is expected, or missing where one is expected, is told with its count.
struct LoadControlSeen {
  int32_t line = 0;      // its line; 0 before the first
  int32_t KLOAD = 0;     // as read
  int32_t NLOAD = 0;     // as read
  int32_t end_line = 0;  // the line of its problem's last card, once read
  bool kload_blank = false;  // column 1 blank: read as 0, control points only
};

struct Diagnostic {
  enum class Severity { ERROR, WARNING } severity = Severity::ERROR;
  int32_t line = 0;       // line of the deck; 0 when the deck has no such line
  int first = 0, last = 0;  // columns, 1-based; 0 when no columns are meant
  std::string card;       // "material"
  std::string field;      // "FY"
  std::string reason;
  std::string value;      // the characters of the field as read
  std::string card_text;  // the card, for the marker line
};

}  // namespace colstr
