// A deck check shows, beside the value read, the value the run uses where a
// default, the round member's other diameter field or the bar table
// replaces it.
#include <gtest/gtest.h>

#include <string>

#include "driver/check.h"
#include "fixture.h"

namespace {

// The listing's columns for one field: name, characters read, value shown.
std::string field(std::string name, std::string raw, const std::string& value) {
  name.resize(20, ' ');
  raw = "\"" + raw + "\"";
  raw.resize(10, ' ');
  return name + raw + value;
}

struct Case {
  std::string deck;
  std::string shown;  // a field as the listing must show it
};

TEST(DeckCheckValues, TheValueUsedStandsBesideTheValueRead) {
  const std::string tied = "I T\n  20.0  20.0   4.0  60.0\n";
  const std::string rows = colstr_test::card(
      {{1, "2"}, {5, "9"}, {10, "2.5"}, {13, "4"}, {23, "4"}, {25, "16"}, {33, "2"}, {43, "2"}});
  const std::string rows14 =
      colstr_test::card({{1, "2"}, {5, "14"}, {10, "2.5"}, {13, "3"}, {23, "3"}});
  const Case cases[] = {
      // a round member's diameter: B, or T when B is blank
      {"I R\n        24.0   4.0  60.0\n1 8 8 2.0\n0\n", field("B", "      ", "0 -> 24 (from T) ")},
      {"I R\n  24.0  20.0   4.0  60.0\n1 8 8 2.0\n0\n", field("T", "  20.0", "20 -> 24 (from B) ")},
      {"I R\n  24.0  24.0   4.0  60.0\n1 8 8 2.0\n0\n", field("T", "  24.0", "24   ")},
      // size codes 14 and above are the #14 and #18 bars, printed as codes 12 and 13
      {tied + "1 814 2.5\n0\n", field("NSZ", "14", "14 -> 12 (#14) ")},
      {tied + "1 818 2.5\n0\n", field("NSZ", "18", "18 -> 13 (#18) ")},
      {tied + "1 8 9 2.5\n0\n", field("NSZ", " 9", "9    ")},
      // rows: a blank row size takes NSZ; codes map as above
      {tied + rows + "0\n", field("NSIZE(2)", "16", "16 -> 13 (#18) ")},
      {tied + rows + "0\n", field("NSIZE(3)", "  ", "0 -> 9 (default) ")},
      {tied + rows + "0\n", field("NSZ", " 9", "9    ")},
      {tied + rows14 + "0\n", field("NSZ", "14", "14 -> 12 (#14) ")},
      {tied + rows14 + "0\n", field("NSIZE(1)", "  ", "0 -> 12 (#14) ")},
      // a design: the limits of the material card and the ranges
      {"D R\n  20.0         4.0  60.0\n1    2.000  6        2418\n3 11\n 01  500  160    0\n",
       field("minimum steel ratio", "     ", "0 -> 0.01 (default) ")},
      {"D R\n  20.0         4.0  60.0\n1    2.000  6        2418\n3 11\n 01  500  160    0\n",
       field("SMIN", "     ", "0 -> 1.5 (default) ")},
      {"D R\n  20.0         4.0  60.0\n1    2.000  6        2418\n3 11\n 01  500  160    0\n",
       field("NSIZE(1)", "  ", "0 -> 5 (default) ")},
      {"D R\n  20.0         4.0  60.0\n1    2.000  6        2418\n3 11\n 01  500  160    0\n",
       field("NSIZE(2)", "18", "18 -> 13 (#18) ")},
      {"D R\n  20.0         4.0  60.0\n1    2.000  6 6        10\n3 11\n 01  500  160    0\n",
       field("NROW(2)", "  ", "0 -> 200 (default) ")},
      {"D T\n  20.0  20.0   4.0  60.0\n2    2.000  3 6       411       1         2\n3 11\n"
       " 01  500  160    0\n",
       field("NROW(4)", " 2", "2    ")},
  };
  for (const Case& c : cases) {
    const colstr::DeckCheck check = colstr::check_deck(c.deck, "test.dat");
    EXPECT_NE(check.listing.find(c.shown), std::string::npos)
        << "wanted: " << c.shown << "\n" << check.listing;
  }
}

}  // namespace
