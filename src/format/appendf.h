// printf-style formatting onto the end of a string.
#pragma once

#include <string>

namespace colstr {

// Appends the text that printf would print for fmt and the arguments.  The
// conversions the outputs use (%d, %c, %s, %%, and %.Nf, %.Ne, %.Ng of a
// double with a written precision) are made here without the C library's
// printf, with the same bytes (format/exact_decimal.h for the common
// reals); any other format goes to vsnprintf whole.
void appendf(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// The text of printf's "%.*f", "%.*e" and "%.*g" of v with the given
// precision (0 to 40), appended to out: the same bytes, made by
// std::to_chars where the C++ library has it for doubles, by snprintf
// where it does not.
void append_fixed(std::string& out, double v, int precision);
void append_exponent(std::string& out, double v, int precision);
void append_general(std::string& out, double v, int precision);

}  // namespace colstr
