// The pieces the drawings are made of: round scales, numbers, escaped text,
// text cut to a width, and labels placed where they cover nothing.
#include "report/svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "report/svg_reader.h"

using namespace colstr;

namespace {

TEST(Svg, ScalesAreRoundAndCoverTheRange) {
  struct Case {
    double lo, hi;
    int target;
    double want_lo, want_hi, want_step;
    int want_decimals;
  } cases[] = {
      {0, 97, 5, 0, 100, 20, 0},
      {-433, 1320, 8, -500, 1500, 250, 0},  // 2.5 times a power of ten
      {0, 1269, 8, 0, 1400, 200, 0},
      {0, 0.57, 6, 0, 0.6, 0.1, 1},
      {0, 2.4, 6, 0, 2.5, 0.5, 1},
      {0, 19, 8, 0, 20, 2.5, 1},            // a step of 2.5 needs a decimal
      {-0.3, 0.05, 7, -0.3, 0.05, 0.05, 2},
      {12, 12, 4, 10, 14, 1, 0},            // no width: a range around the value
      {NAN, 10, 4, 9, 11, 0.5, 1},          // one end not finite: around the other
      {INFINITY, -INFINITY, 4, 0, 1, 0.25, 2},
  };
  for (const Case& c : cases) {
    Scale s = nice_scale(c.lo, c.hi, c.target);
    SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi));
    EXPECT_NEAR(s.lo, c.want_lo, 1e-9);
    EXPECT_NEAR(s.hi, c.want_hi, 1e-9);
    EXPECT_NEAR(s.step, c.want_step, 1e-12);
    EXPECT_EQ(s.decimals, c.want_decimals);
    // whole steps, and the finite part of the range inside
    double n = (s.hi - s.lo) / s.step;
    EXPECT_NEAR(n, std::round(n), 1e-9);
    if (std::isfinite(c.lo) && std::isfinite(c.hi) && c.lo <= c.hi) {
      EXPECT_LE(s.lo, c.lo);
      EXPECT_GE(s.hi, c.hi);
    }
  }
}

TEST(Svg, NumbersHaveATrueMinusAndNoNegativeZero) {
  struct Case {
    double v;
    int decimals;
    const char* want;
  } cases[] = {
      {1269.0, 0, "1269"},  {-12.34, 1, "\xE2\x88\x92" "12.3"}, {-0.04, 1, "0.0"},
      {2.5, 1, "2.5"},      {NAN, 1, "NaN"},                    {-INFINITY, 0, "\xE2\x88\x92Inf"},
  };
  for (const Case& c : cases) {
    char buf[32];
    format_number(buf, sizeof buf, c.v, c.decimals);
    EXPECT_STREQ(buf, c.want) << c.v;
  }
}

std::string escaped(const char* s) {
  std::string out;
  xml_text(out, s);
  return out;
}

TEST(Svg, TextIsEscapedAndAlwaysValidUtf8) {
  EXPECT_EQ(escaped("BRIDGE & <TAG> \"A\" 'B'"),
            "BRIDGE &amp; &lt;TAG&gt; &quot;A&quot; &apos;B&apos;");
  // Latin-1 bytes from an old deck, a stray continuation byte, a control
  // character: each becomes '?'; real UTF-8 passes unchanged.
  EXPECT_EQ(escaped("F\xE9 \x80 A\x01" "B \xCF\x86 \xE2\x88\x92"),
            "F? ? A?B \xCF\x86 \xE2\x88\x92");
  std::string why;
  EXPECT_TRUE(colstr_test::valid_xml_chars(escaped("\xFF\xFE\xC0\xAF\xED\xA0\x80"), &why)) << why;
}

TEST(Svg, TextIsCutToItsWidthOnWholeCharacters) {
  const char* title = "B0001 TIED COLUMN 20 X 20 IN., 8 NO. 9 BARS, F'C 4 KSI, FY 60 KSI \xCF\x86\xCF\x86\xCF\x86";
  char out[256];
  fit_text(out, sizeof out, title, 15, true, 10000);
  EXPECT_STREQ(out, title);  // fits: unchanged
  for (float width : {300.0f, 120.0f, 40.0f}) {
    fit_text(out, sizeof out, title, 15, true, width);
    EXPECT_LE(text_width(out, 15, true), width);
    std::string s = out;
    EXPECT_EQ(s.substr(s.size() - 3), "\xE2\x80\xA6");  // ends in an ellipsis
    std::string why;
    EXPECT_TRUE(colstr_test::valid_xml_chars(s, &why)) << why;
  }
  // A cut inside the Greek letters keeps whole characters.
  const float before = text_width("B0001 TIED COLUMN 20 X 20 IN., 8 NO. 9 BARS, F'C 4 KSI, FY 60 KSI ", 15, true);
  fit_text(out, sizeof out, title, 15, true, before + 25);
  std::string why;
  EXPECT_TRUE(colstr_test::valid_xml_chars(out, &why)) << why;
  // Bold is wider than regular, capitals wider than small letters.
  EXPECT_GT(text_width("PMAX", 12, true), text_width("PMAX", 12, false));
  EXPECT_GT(text_width("MMMM", 12), text_width("iiii", 12));
}

TEST(Svg, SegmentsCrossBoxesWhereTheyPassThrough) {
  const Box b{10, 10, 20, 20};
  struct Case {
    float x0, y0, x1, y1;
    bool crosses;
  } cases[] = {
      {0, 15, 30, 15, true},    // straight through
      {12, 12, 18, 18, true},   // wholly inside
      {0, 0, 30, 30, true},     // along the diagonal
      {0, 25, 30, 25, false},   // below
      {0, 0, 8, 30, false},     // to the left
      {0, 18, 8, 30, false},    // would pass the corner if it went on
      {25, 0, 25, 30, false},   // to the right, vertical
  };
  for (const Case& c : cases)
    EXPECT_EQ(segment_crosses(b, c.x0, c.y0, c.x1, c.y1), c.crosses)
        << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
}

TEST(Svg, LabelsAvoidEachOtherAndTheLines) {
  // Twelve labels for points crowded together: none covers another, all
  // stay inside the area.
  LabelPlacer placer(Box{0, 0, 400, 300});
  Box placed[12];
  for (int k = 0; k < 12; ++k) {
    bool far = false;
    placed[k] = placer.place(200 + float(k % 3) * 4, 150 + float(k / 3) * 4, 6, 60, 14, &far);
    EXPECT_GE(placed[k].x0, 0.0f);
    EXPECT_LE(placed[k].x1, 400.0f);
    EXPECT_GE(placed[k].y0, 0.0f);
    EXPECT_LE(placed[k].y1, 300.0f);
    for (int j = 0; j < k; ++j) EXPECT_FALSE(boxes_overlap(placed[k], placed[j])) << k << " " << j;
  }
  // A line through the preferred place (right of the point) sends the
  // label elsewhere, clear of it.
  LabelPlacer lines(Box{0, 0, 400, 300});
  lines.add_segment(100, 150, 400, 150);
  Box b = lines.place(100, 150, 6, 50, 14, nullptr);
  EXPECT_FALSE(segment_crosses(b, 100, 150, 400, 150));
  // The side asked for first is taken when it is free.
  LabelPlacer sides(Box{0, 0, 400, 300});
  b = sides.place(200, 150, 6, 50, 14, nullptr, Side::DOWN_LEFT);
  EXPECT_LT(b.x1, 200.0f);
  EXPECT_GT(b.y0, 150.0f);
  // Near a corner the label turns inwards instead of leaving the area.
  b = sides.place(398, 2, 6, 50, 14, nullptr);
  EXPECT_LE(b.x1, 400.0f);
  EXPECT_GE(b.y0, 0.0f);
}

TEST(Svg, AnOptionalLabelIsDroppedRatherThanCoverAnother) {
  LabelPlacer placer(Box{0, 0, 100, 40});
  placer.add_box(Box{0, 0, 100, 40});  // everything taken
  Box out{};
  bool far = false;
  EXPECT_FALSE(placer.place_if_free(50, 20, 4, 20, 12, &far, &out));
  LabelPlacer open(Box{0, 0, 100, 40});
  EXPECT_TRUE(open.place_if_free(50, 20, 4, 20, 12, &far, &out));
  EXPECT_FALSE(far);
}

// The places a label for (x, y) may take, in the order they are preferred,
// written out from the rule: rings of 0, 10, 22, 40 and 64 beyond `clear`,
// on each ring the side asked for, then right, above right, below right,
// above, below, left, above left, below left.
std::vector<std::pair<Box, int>> candidate_places(const Box& area, float x, float y, float clear,
                                                  float w, float h, Side first, int rings) {
  static const float DIR[8][2] = {{1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}, {-1, 0}, {-1, -1}, {-1, 1}};
  static const float RING[5] = {0, 10, 22, 40, 64};
  std::vector<std::pair<Box, int>> out;
  for (int ring = 0; ring < rings; ++ring) {
    std::vector<int> sides = {int(first)};
    for (int s = 0; s < 8; ++s)
      if (s != int(first)) sides.push_back(s);
    for (int k = 0; k < 8; ++k) {
      const float dx = DIR[sides[k]][0], dy = DIR[sides[k]][1];
      const float diag = dx != 0 && dy != 0 ? 0.7071f : 1.0f;
      const float d = clear + RING[ring];
      const float cx = x + dx * d * diag + dx * w / 2, cy = y + dy * d * diag + dy * h / 2;
      const Box b{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
      if (b.x0 >= area.x0 && b.x1 <= area.x1 && b.y0 >= area.y0 && b.y1 <= area.y1)
        out.push_back({b, ring * 12 + k});
    }
  }
  return out;
}

TEST(Svg, EachLabelTakesTheLeastCrowdedPlaceAmongAllItCouldTake) {
  // Random drawings: a curve of many short lines, long lines across, boxes,
  // and lines that end on the edge of a candidate place (with its air of 2)
  // or a float step beside it.  Every label must land where the whole
  // count of covered boxes and crossed lines, over everything placed so
  // far, is least, in the order of preference on a tie.
  std::mt19937 rng(2323);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const Box area{0, 0, 640, 480};
  for (int scene = 0; scene < 60; ++scene) {
    LabelPlacer placer(area);
    float px = 40, py = 440;
    for (int k = 0; k < 300; ++k) {
      const float nx = px + 2 * u(rng), ny = py - 1.4f * u(rng);
      placer.add_segment(px, py, nx, ny);
      px = nx, py = ny;
    }
    for (int k = 0; k < 20; ++k)
      placer.add_segment(640 * u(rng), 480 * u(rng), 640 * u(rng), 480 * u(rng));
    for (int k = 0; k < 8; ++k) {
      const float x = 600 * u(rng), y = 460 * u(rng);
      placer.add_box(Box{x, y, x + 30 * u(rng), y + 12 * u(rng)});
    }
    for (int label = 0; label < 25; ++label) {
      const float x = 640 * u(rng), y = 480 * u(rng), w = 20 + 60 * u(rng), h = 10 + 6 * u(rng);
      const Side first = Side(rng() % 8);
      const bool optional = rng() % 3 == 0;
      const int rings = optional ? 3 : 5;
      const auto places = candidate_places(area, x, y, 6, w, h, first, rings);
      if (!places.empty() && rng() % 2 == 0) {
        // A line ending on (or one float step beside) the air of a place.
        const Box& b = places[rng() % places.size()].first;
        float ex = b.x1 + 2;
        if (rng() % 2) ex = std::nextafter(ex, rng() % 2 ? 1e9f : -1e9f);
        placer.add_segment(ex + 50 * u(rng), b.y0 + h * u(rng), ex, b.y0 + h * u(rng));
      }
      bool found = false;
      float best = 0, best_crowd = 0;
      Box want{};
      for (const auto& [b, order] : places) {
        const float crowd = placer.crowding(b);
        const float cost = crowd * 100 + float(order);
        if (!found || cost < best) found = true, best = cost, want = b, best_crowd = crowd;
      }
      Box got{};
      bool far = false;
      if (optional) {
        const bool placed = placer.place_if_free(x, y, 6, w, h, &far, &got, first);
        ASSERT_EQ(placed, found && best_crowd < 10) << scene << " " << label;
        if (!placed) continue;
      } else {
        got = placer.place(x, y, 6, w, h, &far, first);
        if (!found) continue;
      }
      EXPECT_TRUE(got.x0 == want.x0 && got.y0 == want.y0 && got.x1 == want.x1 && got.y1 == want.y1)
          << "scene " << scene << " label " << label;
    }
  }
}

}  // namespace
