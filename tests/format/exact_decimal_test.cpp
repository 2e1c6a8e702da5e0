// The exact integer formatting of the drawings' coordinates and the curve
// file's values against printf: the same text wherever it answers, an
// answer over the whole range it promises (so the outputs do not quietly
// fall back to the slow way), exact ties rounded to even, and no answer
// outside its range.
#include "format/exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string printf_text(const char* fmt, int precision, double v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, precision, v);
  return buf;
}

std::string fixed(double v, int precision) {
  char buf[64];
  const int n = colstr::exact_fixed(buf, v, precision);
  return n < 0 ? "(none)" : std::string(buf, size_t(n));
}

std::string general(double v, int precision) {
  char buf[64];
  const int n = colstr::exact_general(buf, v, precision);
  return n < 0 ? "(none)" : std::string(buf, size_t(n));
}

TEST(ExactDecimal, GeneralAsPrintfForEveryFloatItCovers) {
  int differ = 0;
  for (uint64_t u = 0; u <= 0x7F7FFFFFu; u += 9973) {
    const uint32_t bits = uint32_t(u);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Every float that is a whole multiple of 2^-40.
    const double scaled = std::ldexp(double(f), 40);
    const bool covered = scaled == std::floor(scaled);
    for (double v : {double(f), -double(f)})
      for (int p : {9, 1, 6, 14, 17}) {
        // An answer wherever one is promised, and printf's text wherever
        // there is one.
        const std::string got = general(v, p);
        if ((covered || got != "(none)") && got != printf_text("%.*g", p, v) && ++differ <= 10)
          ADD_FAILURE() << "%." << p << "g of " << v << ": " << got;
      }
  }
  EXPECT_EQ(differ, 0);
}

TEST(ExactDecimal, FixedAsPrintfForDrawingCoordinatesAndAnyDoubleBelowItsLimit) {
  std::mt19937_64 rng(4);
  std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
  std::uniform_int_distribution<int> exponent(-80, 39);
  int differ = 0;
  for (int i = 0; i < 100000; ++i) {
    const double values[3] = {coordinate(rng), std::ldexp(coordinate(rng) / 5000.0, exponent(rng)),
                              double(int64_t(rng() % 400000) - 200000) / 8.0};
    for (double v : values)
      for (int p = 0; p <= 6; ++p)
        if (fixed(v, p) != printf_text("%.*f", p, v) && ++differ <= 10)
          ADD_FAILURE() << "%." << p << "f of " << v << ": " << fixed(v, p);
  }
  EXPECT_EQ(differ, 0);
}

TEST(ExactDecimal, TiesGoToEvenAndTheRangesEnd) {
  struct Case {
    double v;
    int precision;
    bool general;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0.25, 1, false, "0.2"},           {0.75, 1, false, "0.8"},
      {-0.25, 1, false, "-0.2"},         {-0.04, 1, false, "-0.0"},
      {2.5, 0, false, "2"},              {3.5, 0, false, "4"},
      {-0.0, 1, false, "-0.0"},          {0x1p40 - 1, 0, false, "1099511627775"},
      {0x1p40, 1, false, "(none)"},      {inf, 1, false, "(none)"},
      {std::nan(""), 1, false, "(none)"}, {1.125, 2, false, "1.12"},
      {513.0 / 512, 9, true, "1.00195312"}, {515.0 / 512, 9, true, "1.00585938"},
      {-0.0, 9, true, "-0"},             {0.0, 9, true, "0"},
      {999999999.5f, 9, true, "1e+09"},  {0.0001f, 9, true, "9.99999975e-05"},
      {123456789.0f, 9, true, "123456792"}, {1e-5f, 9, true, "9.99999975e-06"},
      {0.1, 9, true, "(none)"},          {0x1p-50, 17, true, "(none)"},
      {0x1p-50, 9, true, "8.8817842e-16"}, {0x1p-80, 9, true, "(none)"},
      {inf, 9, true, "(none)"},
  };
  for (const Case& c : cases) {
    const std::string got = c.general ? general(c.v, c.precision) : fixed(c.v, c.precision);
    EXPECT_EQ(got, c.text) << c.v << " precision " << c.precision;
    if (std::string(c.text) != "(none)") {
      EXPECT_EQ(got, printf_text(c.general ? "%.*g" : "%.*f", c.precision, c.v));
    }
  }
}

}  // namespace
