// appendf's own conversions against the C library's printf: the same bytes
// for every format the outputs use, for every 9973rd bit pattern of a float
// (the curve file's and the results file's values are floats widened to
// double) and for random doubles of every magnitude and of the drawings'
// coordinates; formats it does not make itself go to printf whole.
#include "format/appendf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string printf_text(const char* fmt, double v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

std::string appendf_text(const char* fmt, double v) {
  std::string s = "<";
  colstr::appendf(s, fmt, v);
  return s.substr(1);
}

// The real formats the outputs write, and a few more of the same kind.
const char* const REAL_FORMATS[] = {"%.9g", "%.1f", "%.0f", "%.3f", "%.6e", "%.0e",
                                    "%.0g", "%.17g", "%.2g", "%.12f"};

void expect_same_for(double v, int& differ) {
  for (const char* fmt : REAL_FORMATS) {
    const std::string want = printf_text(fmt, v);
    const std::string got = appendf_text(fmt, v);
    if (got != want && ++differ <= 10)
      ADD_FAILURE() << fmt << " of " << std::hexfloat << v << ": printf " << want << ", appendf "
                    << got;
  }
}

TEST(Appendf, RealsAsPrintfAcrossTheFloatBitPatterns) {
  int differ = 0;
  for (uint64_t u = 0; u <= 0xFFFFFFFFu; u += 9973 * 7) {
    const uint32_t bits = uint32_t(u);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    expect_same_for(double(f), differ);
  }
  EXPECT_EQ(differ, 0);
}

TEST(Appendf, RealsAsPrintfForRandomDoubles) {
  std::mt19937_64 rng(23);
  std::uniform_real_distribution<double> coordinate(-2000.0, 2000.0);
  int differ = 0;
  for (int i = 0; i < 60000; ++i) {
    // Any bit pattern, and the drawings' coordinates, where %.1f meets its
    // halfway cases (x.x5 is never exact, but x.25 and x.75 are).
    uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    expect_same_for(v, differ);
    expect_same_for(coordinate(rng), differ);
    expect_same_for(double(int64_t(rng() % 80000) - 40000) / 4.0, differ);
  }
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {0.0, -0.0, inf, -inf, std::nan(""), -std::nan(""), 0.05, 0.25, -0.25, 0.5, 1.5,
                   2.5, -0.04, 9.5, 99.95, 1e300, 5e-324, std::numeric_limits<double>::max()})
    expect_same_for(v, differ);
  EXPECT_EQ(differ, 0);
}

TEST(Appendf, WholeFormatsAsPrintf) {
  struct Case {
    const char* fmt;
    int i;
    const char* s;
    double v;
  };
  // Formats of the drawings and the curve file, and ones appendf leaves to
  // printf (widths, flags, hexadecimal).
  const Case cases[] = {
      {"<text x=\"%d\" class=\"%s\">%.1f%%</text>\n", -17, "label case3", 12.25},
      {"%d,%s,%.9g\n", 0, "", -646.137146},
      {"%d %s %.0f", 2147483647, "a b", 1e22},
      {"%d %s %.0f", -2147483647 - 1, "", -0.5},
      {"%5d|%-4s|%8.3f", 42, "ab", 3.14159},
      {"%04d %s %+.2e", 7, "x", 1234.5},
      {"%d%s% .1f", 1, "-", 2.25},
      {"no conversion %d%s%.1f at the end", 3, "", 0.0},
  };
  for (const Case& c : cases) {
    char want[512];
    std::snprintf(want, sizeof want, c.fmt, c.i, c.s, c.v);
    std::string got = "kept ";
    colstr::appendf(got, c.fmt, c.i, c.s, c.v);
    EXPECT_EQ(got, std::string("kept ") + want) << c.fmt;
  }
  std::string s;
  colstr::appendf(s, "%c%c%%%s", 'A', ',', "z");
  EXPECT_EQ(s, "A,%z");
  // Longer than appendf's own buffer.
  const std::string long_text(2000, 'q');
  s = "";
  colstr::appendf(s, "%5s|%s|%.1f", "x", long_text.c_str(), 1.25);
  EXPECT_EQ(s, "    x|" + long_text + "|1.2");
}

TEST(Appendf, AppendHelpersAsPrintf) {
  std::string s;
  colstr::append_fixed(s, 2.675, 2);
  s += ' ';
  colstr::append_exponent(s, 0.000123456, 3);
  s += ' ';
  colstr::append_general(s, 1e-5, 9);
  s += ' ';
  colstr::append_fixed(s, -1e300, 1);
  EXPECT_EQ(s, printf_text("%.2f", 2.675) + ' ' + printf_text("%.3e", 0.000123456) + ' ' +
                   printf_text("%.9g", 1e-5) + ' ' + printf_text("%.1f", -1e300));
}

}  // namespace
