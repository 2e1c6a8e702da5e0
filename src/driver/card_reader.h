// Reading a card field by field, with a record of every field (its name,
// columns, characters, value, unit and meaning) kept in st.cards, and the
// diagnostic of a field that cannot be read.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "format/layout.h"
#include "format/real_text.h"
#include "driver/state.h"

namespace colstr {

// What a field of a card is.
struct FieldDef {
  std::string name;     // "FY", "AP(2)"
  const char* unit;     // "ksi"; "" for codes and counts
  const char* meaning;
};

// A field of a card's table: what it is, and where its value goes.
struct CardField {
  CardField(FieldDef d, int32_t& v) : def(std::move(d)), whole(&v) {}
  CardField(FieldDef d, float& v) : def(std::move(d)), real(&v) {}
  FieldDef def;
  int32_t* whole = nullptr;
  float* real = nullptr;
};

// Reads one or more cards of a kind by a layout (a layout that asks for more
// values than a line holds goes on to the next line, which is a card of the
// same kind).  Every get records the field in the card it lies on.
class CardReader {
 public:
  CardReader(State& st, CardKind kind, const char* layout);
  ~CardReader() { finish(); }
  CardReader(const CardReader&) = delete;
  CardReader& operator=(const CardReader&) = delete;

  // Reads the first line.  FAILED (with its diagnostic) at the end of the deck.
  Step start();
  // Reads the next field.  FAILED (with its diagnostic) when it cannot be read.
  Step get(int32_t& v, const FieldDef& f);
  Step get(float& v, const FieldDef& f);
  // Reads the fields of a card's table in their order; FAILED at the first
  // that cannot be read.
  Step get(const std::vector<CardField>& fields);
  // The record of the field just read.
  FieldInfo& last();
  // When the next get fails, this is told instead of the field's own fault
  // (the field's columns and characters are filled in when d has none).
  void explain_failure(Diagnostic d) { explain_ = std::move(d); explained_ = true; }
  // Non-blank fields of the layout that were not read are told with this
  // reason (a load card's values beyond its count).
  void beyond_count(std::string reason) { beyond_ = std::move(reason); }
  // The warnings of the last card read -- a card that does not look like
  // the card expected, or else its column warnings; done at most once.
  void finish();

 private:
  void begin_card();
  Step failed(const FieldDef* f);
  // The columns a card that cannot be read stands off its fields (0: none).
  int shifted_card(const std::string& text) const;
  template <class V>
  Step take(V& v, const FieldDef& f);

  State& st_;
  CardKind kind_;
  const char* layout_;
  LayoutReader rd_;
  int32_t line_ = 0;   // the line of the card being recorded
  bool done_ = true;
  bool explained_ = false;
  Diagnostic explain_;
  std::string beyond_;
  std::string misplaced_;  // why the card does not look like the card expected
  bool misplaced_told_ = false;  // ... and a warning above has said so
};

// "NAME(i)": the name of the i-th of a kind of field.
std::string indexed(const char* name, int i);

// The record of the last field of that name on a card of that kind in
// st.cards; nullptr when there is none.
FieldInfo* find_field(State& st, CardKind kind, const std::string& name);

// The line as read, for the marker under a diagnostic.
std::string card_text(const State& st, int32_t line);

// Whether a warning of the current problem is about the field (its columns
// on its line, or its whole card).
bool has_warning(const State& st, const FieldInfo& f);

// Notes a diagnostic about a field (an input error, or a warning).  When a
// warning above already says what is wrong with the field, an error says
// only that the value is refused: "refused: FC = 4000 ksi (see the warning
// above)".
void field_error(State& st, const FieldInfo& f, std::string reason);
void field_warning(State& st, const FieldInfo& f, std::string reason);

// For a value typed without a decimal point whose d implied decimals make
// it implausible: "\"60\" reads 0.060 ksi: a number typed without a point
// takes the field's 3 implied decimals; type the decimal point, \"60.0\""
// (the point where the value falls in least to most).  Empty when the field
// holds a point or an exponent.
std::string implied_decimals(const FieldInfo& f, int d, double least, double most);

// Notes a diagnostic about a run of columns of the card on that line.
void columns_diagnostic(State& st, Diagnostic::Severity sev, int32_t line, CardKind kind,
                        int first, int last, std::string field, std::string reason);

}  // namespace colstr
