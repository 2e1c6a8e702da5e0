// Field editing: writing and reading by layouts, and the report file's
// record control, checked byte for byte.
#include "format/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "format/report_file.h"

using namespace colstr;

namespace {

std::string F(float v, int w, int d) {
  std::string s(size_t(w), '?');
  edit_F(v, w, d, s.data());
  return s;
}
std::string I(int32_t v, int w) {
  std::string s(size_t(w), '?');
  edit_I(v, w, s.data());
  return s;
}

struct FCase { float v; int w, d; const char* want; };

TEST(EditF, RoundsTheExactStoredValueAndFitsTheField) {
  const FCase cases[] = {
      {0.0f, 7, 0, "     0."},   {0.4f, 7, 0, "     0."},
      {-0.4f, 7, 0, "    -0."},  {2.5f, 7, 0, "     2."},
      {450.0f, 7, 0, "   450."}, {12.5f, 7, 0, "    12."},
      {13.5f, 7, 0, "    14."},  {123.0f, 7, 0, "   123."},
      {999999.0f, 7, 0, "999999."}, {999999.5f, 7, 0, "*******"},
      {-99999.0f, 7, 0, "-99999."}, {-100000.0f, 7, 0, "*******"},
      {1.0f, 8, 3, "   1.000"}, {-1.0f, 8, 3, "  -1.000"},
      {9999.999f, 8, 3, "9999.999"}, {10000.0f, 8, 3, "********"},
      {0.5f, 6, 3, " 0.500"},   {0.5f, 5, 3, "0.500"},
      {-0.5f, 6, 3, "-0.500"},  {-0.5f, 5, 3, "-.500"},
      {0.0f, 6, 3, " 0.000"},   {-0.0f, 6, 3, " 0.000"},
      {-0.04f, 4, 1, "-0.0"},   {100.0f, 4, 1, "****"},
      {99.9f, 4, 1, "99.9"},    {-9.9f, 4, 1, "-9.9"},
      {-10.0f, 4, 1, "****"},
      // the real nearest 0.15 lies above it, the one nearest 0.35 below;
      // 0.25 is exact and halfway: ties go to the even digit
      {0.15f, 4, 1, " 0.2"},    {0.35f, 4, 1, " 0.3"},
      {0.25f, 4, 1, " 0.2"},
      {1.18600f, 5, 2, " 1.19"},
      {NAN, 7, 0, "    NaN"},  {INFINITY, 7, 0, "    Inf"},
      {-INFINITY, 8, 3, "    -Inf"}, {INFINITY, 2, 0, "**"},
  };
  for (const FCase& c : cases)
    EXPECT_EQ(F(c.v, c.w, c.d), c.want) << c.v << " F" << c.w << "." << c.d;
}

TEST(EditI, RightJustifiesOrFillsWithAsterisks) {
  EXPECT_EQ(I(7, 3), "  7");
  EXPECT_EQ(I(-42, 3), "-42");
  EXPECT_EQ(I(-100, 3), "***");
  EXPECT_EQ(I(11, 2), "11");
  EXPECT_EQ(I(0, 5), "    0");
  EXPECT_EQ(I(100, 2), "**");
}

// Collects the lines a layout writes, each with a marker if left open.
void collect(void* ctx, const char* text, int len, bool open) {
  auto* v = static_cast<std::vector<std::string>*>(ctx);
  v->push_back(std::string(text, size_t(len)) + (open ? "$" : ""));
}
std::vector<std::string> lines(const char* layout, std::vector<Val> vals) {
  std::vector<std::string> out;
  layout_write(layout, vals.data(), int(vals.size()), collect, &out);
  return out;
}
using L = std::vector<std::string>;

TEST(LayoutWrite, TextSkipsSlashesAndRepeats) {
  EXPECT_EQ(lines("(' B=' F6.2 '  T=' F6.2)", {24.0f, 30.0f}),
            L({" B= 24.00  T= 30.00"}));
  // a skip at the end of a line writes nothing; inside it writes blanks
  EXPECT_EQ(lines("(' ' 14X 'AB' 4X)", {}), L({"               AB"}));
  EXPECT_EQ(lines("(/,/,' LOAD')", {}), L({"", "", " LOAD"}));
  EXPECT_EQ(lines("(' BARS' 4(I5 ' NO.' I2 1X))", {3, 9, 3, 9, 1, 9, 1, 9}),
            L({" BARS    3 NO. 9     3 NO. 9     1 NO. 9     1 NO. 9"}));
  EXPECT_EQ(lines("(' ' 2(2X 3F7.0))", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}),
            L({"        1.     2.     3.       4.     5.     6."}));
  EXPECT_EQ(lines("(' ENTER NAME OF INPUT FILE:' $)", {}),
            L({" ENTER NAME OF INPUT FILE:$"}));
  EXPECT_EQ(lines("('it''s')", {}), L({"it's"}));
  EXPECT_EQ(lines("(' X' A2 'Y' A)", {Val("AB", 2), Val("QQQ", 3)}),
            L({" XABYQQQ"}));
  EXPECT_EQ(lines("(A4 A1)", {Val("AB", 2), Val("QQQ", 3)}), L({"  ABQ"}));
}

TEST(LayoutWrite, ValuesRunOutEndTheLineAtTheNextField) {
  // text behind the last value is written; the next field ends the line
  EXPECT_EQ(lines("(' ' I4 ' END' F7.0 ' MORE')", {5}), L({"    5 END"}));
  EXPECT_EQ(lines("(I3 / ' NEXT' I3)", {1}), L({"  1", " NEXT"}));
  // eight fields, seven values: the line ends after the seventh field
  EXPECT_EQ(lines("(' ' I4 2(2X 3F7.0) 2X 2F8.3)",
                  {1, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 0.5f}),
            L({"    1       1.     2.     3.       4.     5.     6.     0.500"}));
}

TEST(LayoutWrite, ValuesLeftOverRestartAtTheLastGroup) {
  EXPECT_EQ(lines("(' A' 2(I2))", {1, 2, 3, 4, 5}),
            L({" A 1 2", " 3 4", " 5"}));
  EXPECT_EQ(lines("(I2)", {1, 2}), L({" 1", " 2"}));
}

// ---- Record control --------------------------------------------------------

std::string report_bytes(const std::vector<std::string>& layouts, bool close = true) {
  ReportFile rep;
  for (const auto& l : layouts) write_layout(rep, l.c_str());
  if (close) report_end(rep);
  return rep.text;
}

TEST(RecordControl, EachControlCharacterGivesItsBytes) {
  EXPECT_EQ(report_bytes({"(' A')", "(' B')"}), "A\r\nB\r\n");
  // nothing is owed at the start of the file: a "0" line begins with one LF
  EXPECT_EQ(report_bytes({"('0A')"}), "\nA\r\n");
  EXPECT_EQ(report_bytes({"(' A')", "('0B')"}), "A\r\n\nB\r\n");
  EXPECT_EQ(report_bytes({"(' A')", "('1B')"}), "A\r\fB\r\n");
  EXPECT_EQ(report_bytes({"('1')"}), "\f\r\n");
  EXPECT_EQ(report_bytes({"(' A')", "('+B')"}), "A\rB\r\n");
  EXPECT_EQ(report_bytes({"(' A')", "('XB')"}), "A\r\nB\r\n");
  // an empty line is a blank line
  EXPECT_EQ(report_bytes({"(' A')", "()"}), "A\r\n\r\n");
  // "0" and nothing else after an owed line end: LF LF CR
  EXPECT_EQ(report_bytes({"(' A')", "('0')"}), "A\r\n\n\r\n");
  EXPECT_EQ(report_bytes({"(' A')", "(/,/,' LOAD')"}),
            "A\r\n\r\n\r\nLOAD\r\n");
  // nothing owed: nothing written on closing
  EXPECT_EQ(report_bytes({}), "");
}

TEST(RecordControl, TheLineEndIsOwedUntilClosing) {
  EXPECT_EQ(report_bytes({"(' A')"}, false), "A\r");
}

// ---- Reading ------------------------------------------------------------------

struct Deck {
  std::string text;
  std::FILE* f = nullptr;
  LineSource src;
  Console con;
  char* errbuf = nullptr;
  size_t errsize = 0;
  explicit Deck(const std::string& t) : text(t) {
    f = fmemopen(text.data(), text.size(), "r");
    src.f = f;
    std::snprintf(src.name, sizeof src.name, "deck.dat");
    con.err = open_memstream(&errbuf, &errsize);
  }
  ~Deck() {
    std::fclose(f);
    std::fclose(con.err);
    free(errbuf);
  }
  std::string err() {
    std::fflush(con.err);
    return std::string(errbuf, errsize);
  }
};

float read_F(const char* field, int w, int d) {
  Deck deck(std::string(field) + "\n");
  float v = -1.0f;
  char layout[32];
  std::snprintf(layout, sizeof layout, "(F%d.%d)", w, d);
  EXPECT_EQ(read_layout(deck.con, deck.src, layout, {v}, true), Rd::OK) << field;
  return v;
}

TEST(LayoutRead, RealFieldsRemoveBlanksAndImplyDecimals) {
  struct { const char* f; int w, d; float want; } cases[] = {
      {"  125", 5, 2, 1.25f}, {"125  ", 5, 2, 1.25f}, {"12   ", 5, 2, 0.12f},
      {" 1.5 ", 5, 2, 1.5f},  {"-2.2 ", 5, 2, -2.2f}, {"     ", 5, 2, 0.0f},
      {"  100", 5, 0, 100.0f}, {"100  ", 5, 0, 100.0f},
      {" 25 ", 4, 2, 0.25f},  {" 2.5", 4, 2, 2.5f},   {"25  ", 4, 2, 0.25f},
      {"1.5E2", 5, 2, 150.0f}, {"15d1 ", 5, 2, 1.5f}, {"1.5-1", 5, 2, 0.15f},
      {"1 2 3", 5, 0, 123.0f}, {"+4.  ", 5, 3, 4.0f}, {"  4  ", 6, 3, 0.004f},
      {"24", 6, 3, 0.024f},  // a short line reads as if padded with blanks
  };
  for (const auto& c : cases) EXPECT_EQ(read_F(c.f, c.w, c.d), c.want) << c.f;
}

TEST(LayoutRead, IntegerAndTextFields) {
  Deck deck(" 5X5  05-5   x \n");
  int32_t a = -1, b = -1, c = -1, d = -1, e = -1;
  char t[4] = {};
  ASSERT_EQ(read_layout(deck.con, deck.src, "(I2,1X,I2,I3,I2,I2,A3)",
                    {a, b, c, d, e, Tgt(t, 3)}, true),
            Rd::OK);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(c, 5);   // " 05"
  EXPECT_EQ(d, -5);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(std::string(t, 3), " x ");
}

TEST(LayoutRead, TextLongerOrShorterThanItsField) {
  Deck deck("ABCDEFGH\n");
  char shortt[6] = {}, longt[3] = {};
  ASSERT_EQ(read_layout(deck.con, deck.src, "(A3,A5)", {Tgt(shortt, 5), Tgt(longt, 2)}, true),
            Rd::OK);
  EXPECT_EQ(std::string(shortt, 5), "ABC  ");
  EXPECT_EQ(std::string(longt, 2), "GH");  // the last two of DEFGH
}

TEST(LayoutRead, LinesEndInLfOrCrLfAndRepeatGroupsReadOnTheNextLine) {
  Deck deck("  1  2\r\n  3\n");
  int32_t v[3] = {};
  ASSERT_EQ(read_layout(deck.con, deck.src, "(2(I3))", {v[0], v[1], v[2]}, true), Rd::OK);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 2);
  EXPECT_EQ(v[2], 3);
}

TEST(LayoutRead, EndOfInputIsReturnedOrFails) {
  {
    Deck deck("");
    int32_t v = 0;
    EXPECT_EQ(read_layout(deck.con, deck.src, "(I2)", {v}, false), Rd::END);
    EXPECT_EQ(deck.err(), "");
  }
  {
    Deck deck("  1\n");
    int32_t v[2] = {};
    EXPECT_EQ(read_layout(deck.con, deck.src, "(I3)", {v[0], v[1]}, true), Rd::FAIL);
    EXPECT_NE(deck.err().find("end-of-file during read, unit 5, file deck.dat"),
              std::string::npos);
  }
}

TEST(LayoutRead, BadFieldsAreRunTimeFailures) {
  struct { const char* line; const char* layout; bool real; const char* msg; } cases[] = {
      {"x", "(I1)", false, "input conversion error, unit 5, file deck.dat"},
      {"1.5", "(I3)", false, "input conversion error"},
      {"-", "(I1)", false, "input conversion error"},
      {"9999999999", "(I10)", false, "input conversion error"},
      {"1.2.3", "(F5.2)", true, "input conversion error"},
      {"1E", "(F5.2)", true, "input conversion error"},
      {"1E99", "(F5.2)", true, "input conversion error"},
      {"abc", "(F5.2)", true, "input conversion error"},
      {"12", "(F5.2)", false, "format/variable-type mismatch, unit 5"},
  };
  for (const auto& c : cases) {
    Deck deck(std::string(c.line) + "\n");
    int32_t i = 0;
    float f = 0;
    Rd r = c.real ? read_layout(deck.con, deck.src, c.layout, {f}, true)
                  : read_layout(deck.con, deck.src, c.layout, {i}, true);
    EXPECT_EQ(r, Rd::FAIL) << c.line;
    EXPECT_NE(deck.err().find(c.msg), std::string::npos) << c.line << ": " << deck.err();
  }
}

TEST(LayoutRead, ARealMeetingTheIntegerFieldAfterARestartIsAMismatch) {
  // a load card that announces more values than it holds
  std::string card = " 16  ";
  for (int k = 1; k <= 15; ++k) {
    char f[8];
    std::snprintf(f, sizeof f, "%5d", 100 * k);
    card += f;
  }
  Deck deck(card + "\n 02\n");
  LayoutReader rd(deck.con, deck.src, "(1X,I2,2X,15F5.0)", true);
  ASSERT_EQ(rd.start(), Rd::OK);
  int32_t n = 0;
  ASSERT_EQ(rd.get(n), Rd::OK);
  EXPECT_EQ(n, 16);
  float v = 0;
  for (int k = 0; k < 15; ++k) ASSERT_EQ(rd.get(v), Rd::OK);
  EXPECT_EQ(v, 1500.0f);
  EXPECT_EQ(rd.get(v), Rd::FAIL);
  EXPECT_NE(deck.err().find("format/variable-type mismatch"), std::string::npos);
}

TEST(LayoutRead, EachFieldTellsItsLineAndColumnsAndAByteOrderMarkIsSkipped) {
  // The mark stands before the first line only; the columns count after it.
  Deck deck("\xEF\xBB\xBF 12 34\n\xEF\xBB\xBF 5\n");
  LayoutReader rd(deck.con, deck.src, "(1X, I2, 1X, I2)", true);
  ASSERT_EQ(rd.start(), Rd::OK);
  int32_t a = 0, b = 0, c = 0;
  ASSERT_EQ(rd.get(a), Rd::OK);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(rd.last_field().first, 2);
  EXPECT_EQ(rd.last_field().last, 3);
  ASSERT_EQ(rd.get(b), Rd::OK);
  EXPECT_EQ(b, 34);
  EXPECT_EQ(rd.last_text(), "34");
  // a third value starts the layout again on line 2, whose mark is a character
  EXPECT_EQ(rd.get(c), Rd::FAIL);
  EXPECT_EQ(rd.failure(), Failure::CONVERSION);
  EXPECT_EQ(rd.last_field().line, 2);
  EXPECT_EQ(rd.last_field().first, 2);
  EXPECT_EQ(rd.last_field().last, 3);
}

TEST(LayoutRead, TheFieldsOfALayoutLineAndWhyANumberIsNotOne) {
  FieldSpan f[20];
  ASSERT_EQ(layout_fields("(1X, I2, 2X, 15F5.0)", f, 20), 16);
  EXPECT_EQ(f[0].first, 2);
  EXPECT_EQ(f[0].last, 3);
  EXPECT_EQ(f[1].first, 6);
  EXPECT_EQ(f[15].last, 80);
  ASSERT_EQ(layout_fields("(I1, I2, I2, F5.3, 4(1X, I2, I2, F5.3))", f, 20), 16);
  EXPECT_EQ(f[15].first, 46);
  EXPECT_EQ(f[15].kind, 'F');
  struct { const char* text; char kind; const char* why; } cases[] = {
      {"   4.O", 'F', "the letter O where the digit 0 belongs"},
      {"  2x.0", 'F', "\"x\" is not part of a number"},
      {"\t20.0 ", 'F', "a tab character: every column is one character, type blanks"},
      {"  1E99", 'F', "a value beyond single precision, or an exponent without digits"},
      {" 1.2.3", 'F', "two decimal points"},
      {"    - ", 'F', "a sign or a point without digits"},
      {"2.", 'I', "a decimal point in a whole-number field"},
      {"99999999999", 'I', "a sign inside the number, or a number beyond 32 bits"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_fault(c.text, c.kind), c.why) << c.text;
}

}  // namespace
