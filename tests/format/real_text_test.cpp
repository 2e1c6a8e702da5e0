// The shortest text of a value, as the program makes it and as printf alone
// makes it (the browser build's C++ library has no floating-point
// to_chars), against the native library's
// to_chars: the same text for every 9973rd bit pattern of a float -- normal,
// subnormal, whole numbers beyond 2^24, both signs, infinities and NaNs --
// and for values a deck holds.
#include "format/real_text.h"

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

TEST(RealText, SameAsTheLibraryAcrossTheBitPatterns) {
  int differ = 0;
  for (uint64_t u = 0; u <= 0xFFFFFFFFu; u += 9973) {
    const uint32_t bits = uint32_t(u);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (library_text(v) != colstr::real_text_by_printf(v) && ++differ <= 10)
      ADD_FAILURE() << "bits " << std::hex << bits << ": library " << library_text(v)
                    << ", real_text_by_printf " << colstr::real_text_by_printf(v);
    if (library_text(v) != colstr::real_text(v) && ++differ <= 10)
      ADD_FAILURE() << "bits " << std::hex << bits << ": library " << library_text(v)
                    << ", real_text " << colstr::real_text(v);
  }
  EXPECT_EQ(differ, 0);
}

TEST(RealText, SameAsTheLibraryForDeckValues) {
  for (float v : {0.0f, -0.0f, 1.0f, 0.1f, 20.0f, -1.0f, 60.0f, 0.003f, 3644.1455f, 29000.0f,
                  0.0030088453f, 1e10f, 1.5e10f, 123456789.0f, 16777217.0f, 1e-5f, 1e-45f,
                  3.4028235e38f}) {
    EXPECT_EQ(colstr::real_text(v), library_text(v)) << v;
    EXPECT_EQ(colstr::real_text_by_printf(v), library_text(v)) << v;
  }
}

}  // namespace
