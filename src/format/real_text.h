// The shortest text of a single-precision value that reads back as the same
// value, for messages and listings (not for the report, whose fields have
// their fixed layouts).
#pragma once

#include <string>

namespace colstr {

// The fewest significant digits that give back v, written fixed or with an
// exponent, whichever is shorter (fixed on a tie); a whole number is written
// with every digit: 4, 0.06, 29000, 1e+10, -0.003, inf, nan.  The text
// std::to_chars gives: by std::to_chars where the C++ library has it for
// floats, by real_text_by_printf where it does not (the browser build's).
std::string real_text(float v);

// The same text made with printf alone, which every C library has.
std::string real_text_by_printf(float v);

}  // namespace colstr
