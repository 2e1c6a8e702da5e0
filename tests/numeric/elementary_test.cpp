// The program's own elementary functions against a higher-precision
// reference (the C library's long double functions, rounded to float, where
// that rounding is certain), and their special values against the C
// library's rules.
#include "numeric/elementary.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace colstr::elementary {
namespace {

uint32_t bits(float x) {
  uint32_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

float from_bits(uint32_t b) {
  float x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

// The same float, NaN being any NaN.
::testing::AssertionResult same(float got, float want) {
  if (bits(got) == bits(want) || (std::isnan(got) && std::isnan(want)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hexfloat << got << ", want " << want;
}

// v rounded to float, or false where v (within a few ulps of long double)
// lies so near the midway point between two floats that its rounding is not
// certain.
bool certain_float(long double v, float& out) {
  out = float(v);
  if (std::isinf(out) || out == 0) return true;
  const long double lo = ((long double)out + std::nextafter(out, -INFINITY)) / 2;
  const long double hi = ((long double)out + std::nextafter(out, INFINITY)) / 2;
  return std::fmin(std::fabs(v - lo), std::fabs(v - hi)) > std::fabs(v) * 0x1p-58L;
}

TEST(Elementary, CorrectlyRoundedOnRandomArguments) {
  std::mt19937 rng(20240522);
  // Arguments as the program makes them (angles of bar layouts, ratios of
  // the round zone, exponents of the biaxial contour) and any float besides.
  std::uniform_real_distribution<float> angle(-7.0f, 7.0f), unit(-1.0f, 1.0f), expo(0.3f, 3.5f),
      base(0.0f, 4.0f);
  struct Case {
    const char* name;
    float (*mine)(float);
    long double (*ref)(long double);
    uint32_t below;  // also any float below this one (its bits), not only the program's range
  };
  const Case cases[] = {
      {"atanf", atanf, [](long double x) { return atanl(x); }, 0x7f800000u},
      {"sinf", sinf, [](long double x) { return sinl(x); }, bits(0x1p50f)},
      {"cosf", cosf, [](long double x) { return cosl(x); }, bits(0x1p50f)},
      {"logf", logf, [](long double x) { return logl(x); }, 0x7f800000u},
  };
  for (const Case& c : cases) {
    int wrong = 0, checked = 0;
    for (int i = 0; i < 400000; ++i) {
      float x;
      if (i % 2) x = from_bits(rng() % c.below);
      else if (c.mine == logf) x = base(rng);
      else x = c.mine == atanf ? unit(rng) * 8.0f : angle(rng);
      float want;
      if (!certain_float(c.ref(x), want)) continue;
      ++checked;
      if (!same(c.mine(x), want) && ++wrong <= 5) ADD_FAILURE() << c.name << "(" << std::hexfloat << x << ")";
    }
    EXPECT_EQ(wrong, 0) << c.name << ": " << checked << " arguments";
  }
  int wrong = 0;
  for (int i = 0; i < 400000; ++i) {
    const float x = i % 2 ? base(rng) : from_bits(rng() % 0x7f800000u);
    const float y = i % 2 ? expo(rng) : std::uniform_real_distribution<float>(-8.0f, 8.0f)(rng);
    float want;
    if (!certain_float(powl(x, y), want)) continue;
    if (!same(powf(x, y), want) && ++wrong <= 5)
      ADD_FAILURE() << "powf(" << std::hexfloat << x << ", " << y << ")";
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Elementary, FastPathGivesTheExactPathsBits) {
  // Each float function is first tried in plain double; wherever it answers
  // it must give the bits of the exact two-double path, on the program's
  // arguments and on any float (NaN, infinities, zeros, subnormals and the
  // largest included), and on powers that land exactly midway (961^2.5).
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> angle(-7.0f, 7.0f), wide(-300.0f, 300.0f),
      beta(0.05f, 1.0f), base(0.0f, 4.0f);
  auto any = [&] { return from_bits(uint32_t(rng())); };
  struct Case {
    const char* name;
    float (*fast)(float);
    float (*exact)(float);
    std::function<float()> program;  // an argument as the program makes it
  };
  const Case cases[] = {
      {"atanf", atanf, exact::atanf, [&] { return wide(rng) / (rng() % 2 ? 1.0f : 300.0f); }},
      {"sinf", sinf, exact::sinf, [&] { return angle(rng); }},
      {"cosf", cosf, exact::cosf, [&] { return angle(rng); }},
      {"logf", logf, exact::logf, [&] { return beta(rng); }},
  };
  for (const Case& c : cases) {
    int wrong = 0;
    for (int i = 0; i < 250000; ++i) {
      const float x = i % 2 ? c.program() : any();
      if (!same(c.fast(x), c.exact(x)) && ++wrong <= 5)
        ADD_FAILURE() << c.name << "(" << std::hexfloat << x << ")";
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
  int wrong = 0;
  for (int i = 0; i < 250000; ++i) {
    float x, y;
    switch (i % 4) {
      case 0: x = wide(rng), y = wide(rng); break;  // atan2f of the drawings' and zones' vectors
      case 1: x = any(), y = any(); break;
      case 2: x = base(rng), y = std::log(0.5f) / std::log(beta(rng)); break;  // the contour's power
      default: x = float(rng() % 4000), y = float(int(rng() % 17) - 8) / 4.0f; break;  // exact powers
    }
    if (!same(atan2f(x, y), exact::atan2f(x, y)) && ++wrong <= 5)
      ADD_FAILURE() << "atan2f(" << std::hexfloat << x << ", " << y << ")";
    if (!same(powf(x, y), exact::powf(x, y)) && ++wrong <= 5)
      ADD_FAILURE() << "powf(" << std::hexfloat << x << ", " << y << ")";
  }
  EXPECT_EQ(powf(961.0f, 2.5f), exact::powf(961.0f, 2.5f));
  EXPECT_EQ(wrong, 0);
}

TEST(Elementary, EveryAngleOfARoundLayoutCorrectlyRounded) {
  // The bars of a round layout are placed at (i - 1) * 2 pi / n, n up to
  // MAXBAR; the contour drawings label rays at whole degrees.  Every such
  // angle has a certain long double rounding, and sinf, cosf give it.
  std::vector<float> angles;
  for (int n = 1; n <= 200; ++n) {
    const float delta = 6.2831855f / float(n);
    for (int i = 1; i <= n; ++i) angles.push_back(float(i - 1) * delta);
  }
  for (int k = 0; k <= 90; ++k) angles.push_back(float(k) * 3.14159265f / 180.0f);
  for (float a : angles) {
    float s, c;
    ASSERT_TRUE(certain_float(sinl(a), s) && certain_float(cosl(a), c)) << a;
    EXPECT_TRUE(same(sinf(a), s)) << "sinf(" << std::hexfloat << a << ")";
    EXPECT_TRUE(same(cosf(a), c)) << "cosf(" << std::hexfloat << a << ")";
  }
}

TEST(Elementary, PowerExactlyMidwayRoundsToEven) {
  // 961^2.5 = 31^5 = 28629151, midway between 28629150 and 28629152;
  // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24, midway between two floats.
  EXPECT_TRUE(same(powf(961.0f, 2.5f), 28629152.0f));
  EXPECT_TRUE(same(powf(1.0f + 0x1p-12f, 2.0f), 1.0f + 0x1p-11f));
  EXPECT_TRUE(same(powf(1.0f + 0x1p-12f + 0x1p-23f, 2.0f), std::pow(1.0 + 0x1p-12 + 0x1p-23, 2.0)));
  EXPECT_TRUE(same(powf(4.0f, 0.5f), 2.0f));
  EXPECT_TRUE(same(powf(2.0f, -3.0f), 0.125f));
}

TEST(Elementary, SpecialValuesFollowTheCLibrary) {
  const float inf = INFINITY, nan = NAN;
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -2.0f, 3.0f, -3.0f,
                          2.5f, inf, -inf, nan, FLT_MAX, -FLT_MAX, FLT_MIN, 0x1p-149f, 1e-30f};
  for (float x : values) {
    SCOPED_TRACE(::testing::Message() << "x = " << x);
    EXPECT_TRUE(same(atanf(x), std::atan(x)));
    // (Beyond 2^50 the sine and cosine are the same everywhere, not accurate.)
    if (!(std::fabs(x) >= 0x1p50f)) {
      EXPECT_TRUE(same(sinf(x), std::sin(x)));
      EXPECT_TRUE(same(cosf(x), std::cos(x)));
    }
    EXPECT_TRUE(same(logf(x), std::log(x)));
    for (float y : values) {
      SCOPED_TRACE(::testing::Message() << "y = " << y);
      // The C library's rules where an argument is zero, infinite or NaN;
      // elsewhere the correctly rounded value.
      const bool special = !std::isfinite(x) || !std::isfinite(y) || x == 0 || y == 0;
      float want;
      if (special || certain_float(powl(x, y), want)) {
        EXPECT_TRUE(same(powf(x, y), special ? std::pow(x, y) : want));
      }
      if (special || certain_float(atan2l(y, x), want)) {
        EXPECT_TRUE(same(atan2f(y, x), special ? std::atan2(y, x) : want));
      }
      if (special || certain_float(hypotl(x, y), want)) {
        EXPECT_TRUE(same(hypotf(x, y), special ? std::hypot(x, y) : want));
      }
    }
  }
}

TEST(Elementary, DoubleFunctionsWithinAnUlp) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> angle(-7.0, 7.0), base(1e-3, 1e3), expo(-4.0, 4.0);
  for (int i = 0; i < 100000; ++i) {
    const double t = angle(rng), x = base(rng), y = expo(rng);
    EXPECT_NEAR(sin(t), double(sinl(t)), 0x1p-52 * std::fabs(sinl(t)) + 0x1p-1000) << t;
    EXPECT_NEAR(cos(t), double(cosl(t)), 0x1p-52 * std::fabs(cosl(t)) + 0x1p-1000) << t;
    EXPECT_NEAR(pow(x, y), double(powl(x, y)), 0x1p-51 * double(powl(x, y))) << x << " " << y;
    EXPECT_NEAR(log10(x), double(log10l(x)), 0x1p-51 * std::fabs(double(log10l(x))) + 0x1p-1000) << x;
  }
  // Powers of ten have their exact logarithm, and integral powers of ten
  // are exact: the axes' steps depend on it.
  double p = 1;
  for (int e = 0; e <= 22; ++e, p *= 10) {
    EXPECT_EQ(log10(p), e);
    EXPECT_EQ(pow(10.0, e), p);
  }
}

}  // namespace
}  // namespace colstr::elementary
