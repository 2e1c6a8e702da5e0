// How the characters of a card fall into the fields of its layout, and
// whether a number that runs from one field into the next, or into columns
// that no field reads, says something other than what each field reads.
//
// Card decks have always packed full-width fields side by side, each number
// with its own decimal point ("800.1000.1268.-100.1300.", "75.0.650.85"):
// such a split changes nothing and is not a fault.  A fault is a split that
// changes what the characters plainly say: a digit run cut by the boundary
// ("20|0"), a point in the next field's first column ("60000|."), a number
// whose point was left behind ("20.|0"), a sign outside its field.
#pragma once

#include <string>
#include <vector>

#include "format/layout.h"

namespace colstr {

// The value of a field of a card's text (columns beyond the text are blank).
// False when its characters do not form a number of the field's kind.
bool field_value(const std::string& text, const FieldSpan& f, double& v);

// A fault of a run of characters (a maximal stretch without blanks).
struct SplitFault {
  enum Kind {
    ACROSS,  // split between two fields in a way that changes what it says
    SPILL,   // runs on into columns no field reads, and reads otherwise there
    SIGN,    // a sign stands outside the field of its number
  } kind = ACROSS;
  int first = 0, last = 0;  // the columns of the run
  int field = -1;           // the field that holds most of it (index into the fields)
  int other = -1;           // ACROSS: the field it runs into
  int outside_first = 0, outside_last = 0;  // SPILL, SIGN: the columns no field reads
};

// The faults of the runs of text that touch the fields (sorted by column;
// the fields must not overlap).  Text that lies wholly outside every field
// is not a run fault.
std::vector<SplitFault> split_faults(const std::string& text, const FieldSpan* fields, int n);

// A shift of the whole card that explains its faults: every field reads
// cleanly when the text is moved back.  Returns the columns the text stands
// to the right of its fields (negative: to the left), 0 when no shift of up
// to three columns explains them or there is nothing to explain.
int card_shift(const std::string& text, const FieldSpan* fields, int n);

// The text moved left by s columns (s > 0: the first s columns are dropped)
// or right (s < 0: blanks are put in front).
std::string shifted(const std::string& text, int s);

}  // namespace colstr
