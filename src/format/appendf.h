// printf-style formatting onto the end of a string.
#pragma once

#include <string>

namespace colstr {

// Appends the text that printf would print for fmt and the arguments.
void appendf(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace colstr
