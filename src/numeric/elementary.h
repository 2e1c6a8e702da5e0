// The program's own elementary functions.  The C libraries of the command
// line and of the browser page compute sinf, atanf, powf and the like in
// different ways and disagree in the last bit for some arguments; these give
// the same bits on every platform, because they use nothing but IEEE
// additions, subtractions, multiplications, divisions and square roots in
// double (built with -ffp-contract=off) and call no library function.
//
// Each value is first computed as the sum of two doubles (relative error
// below 2^-62), then rounded once.  The float functions are thereby
// correctly rounded: every float argument of atanf and logf, and of sinf and
// cosf up to 64 in magnitude, has been checked against a higher-precision
// reference (tools/elementary/check.cpp).  powf is correctly rounded too
// where its result is exact or lies farther than 2^-60 (relative) from the
// midway point between two floats, and an exact midway point is rounded to
// even.  The double functions are deterministic and within about half an
// ulp.
//
// NaN, infinities and zeros follow the C library's rules (C Annex F).
#pragma once

namespace colstr::elementary {

float atanf(float x);
float atan2f(float y, float x);
float sinf(float x);
float cosf(float x);
float logf(float x);
float powf(float x, float y);
// sqrt(x*x + y*y) without overflow, in double, rounded to float.
float hypotf(float x, float y);

// The float functions above are first evaluated in plain double and
// rounded where that rounding is certain; the rest go to these, which
// compute every value as the sum of two doubles (and give the same bits).
namespace exact {
float atanf(float x);
float atan2f(float y, float x);
float sinf(float x);
float cosf(float x);
float logf(float x);
float powf(float x, float y);
}  // namespace exact

double sin(double x);
double cos(double x);
double pow(double x, double y);
double log10(double x);

}  // namespace colstr::elementary
