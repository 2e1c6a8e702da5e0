// The report's record control.
//
// The first character of every report line is its record-control character:
// blank single spacing, "0" double spacing, "1" new page, "+" no advance, any
// other character as blank.  It selects the bytes written before the line;
// each line ends in CR and owes a line end (LF), which the next line or the
// closing of the file pays.
#pragma once

#include "format/streams.h"

namespace colstr {

// Writes one report line: text[0] is the record-control character, the rest
// is printed.  An empty line counts as a blank record-control character.
void report_line(ReportFile& rep, const char* text, int len);

// Writes the owed line end: the report is complete.
void report_end(ReportFile& rep);

}  // namespace colstr
