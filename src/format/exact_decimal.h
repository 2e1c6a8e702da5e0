// printf's "%.*f" and "%.*g" of the doubles the outputs write most -- the
// drawings' coordinates and the curve file's single-precision values --
// computed exactly in integers, the same bytes as printf and std::to_chars
// at a fraction of their cost.  Each answers only within its range and
// says so; the caller formats everything else the general way.
#pragma once

namespace colstr {

// The text of "%.*f" of v with 0 <= precision <= 6, for |v| < 2^40 (and
// NaN and infinities left out): written to out (room for 64 bytes) and its
// length returned, or -1 outside that range.
int exact_fixed(char* out, double v, int precision);

// The text of "%.*g" of v with 1 <= precision <= 17, for v = 0 or a value
// of at most 24 significant bits that is a whole multiple of 2^-40 (every
// float from 2^-17, about 7.6e-6, up, and the shorter ones below), and to
// 9 significant digits or fewer for every such value from about 1e-22 up:
// written to out (room for 64 bytes) and its length returned, or -1
// otherwise.
int exact_general(char* out, double v, int precision);

}  // namespace colstr
