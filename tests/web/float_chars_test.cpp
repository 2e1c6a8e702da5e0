// The page's to_chars of a float (web/float_chars.h, for Emscripten's
// libc++, which lacks one) against the native library's: the same text for
// every 9973rd bit pattern of a float -- normal, subnormal, whole numbers
// beyond 2^24, both signs, infinities and NaNs -- and for values a deck holds.
#include "../../web/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::string library_text(float v) {
  char a[64];
  return std::string(a, std::to_chars(a, a + sizeof a, v).ptr);
}

std::string page_text(float v) {
  char b[64];
  return std::string(b, colstr_web::shortest_float(b, b + sizeof b, v).ptr);
}

TEST(PageFloatText, SameAsTheLibraryAcrossTheBitPatterns) {
  int differ = 0;
  for (uint64_t u = 0; u <= 0xFFFFFFFFu; u += 9973) {
    const uint32_t bits = uint32_t(u);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (library_text(v) != page_text(v) && ++differ <= 10)
      ADD_FAILURE() << "bits " << std::hex << bits << ": library " << library_text(v)
                    << ", page " << page_text(v);
  }
  EXPECT_EQ(differ, 0);
}

TEST(PageFloatText, SameAsTheLibraryForDeckValues) {
  for (float v : {0.0f, -0.0f, 1.0f, 0.1f, 20.0f, -1.0f, 60.0f, 0.003f, 3644.1455f, 29000.0f,
                  0.0030088453f, 1e10f, 1.5e10f, 123456789.0f, 16777217.0f, 1e-5f, 1e-45f,
                  3.4028235e38f})
    EXPECT_EQ(page_text(v), library_text(v)) << v;
}

TEST(PageFloatText, SaysWhenThereIsNoRoom) {
  char b[3];
  EXPECT_EQ(colstr_web::shortest_float(b, b + sizeof b, 3644.1455f).ec, std::errc::value_too_large);
}

}  // namespace
