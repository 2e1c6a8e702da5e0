// The page's answer is JSON written by hand: its strings carry every byte
// back (one character per byte), its reals are JSON numbers or the words
// the page shows.
#include "answer_json.h"
#include "page_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace colstr::web {
namespace {

// The JSON string at the start of j, decoded as JavaScript would (each
// \u00XX a character of code XX), as bytes.
std::string decode(const std::string& j) {
  std::string out;
  EXPECT_EQ(j.front(), '"');
  for (size_t k = 1; k < j.size(); ++k) {
    const char c = j[k];
    if (c == '"') return out;
    EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control character at " << k;
    if (c != '\\') {
      out += c;
      continue;
    }
    const char e = j[++k];
    if (e == 'u') {
      const unsigned v = std::stoul(j.substr(k + 1, 4), nullptr, 16);
      EXPECT_LT(v, 256u);
      out += char(v);
      k += 4;
    } else {
      EXPECT_TRUE(e == '"' || e == '\\') << e;
      out += e;
    }
  }
  ADD_FAILURE() << "unterminated string";
  return out;
}

TEST(AnswerJson, StringsCarryEveryByte) {
  const struct {
    std::string bytes, json;
  } cases[] = {
      {"", "\"\""},
      {"PROBLEM 1", "\"PROBLEM 1\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {std::string("\r\n\f\t\0", 5), "\"\\u000d\\u000a\\u000c\\u0009\\u0000\""},
      {"\x7f\xe9\xff", "\"\\u007f\\u00e9\\u00ff\""},
      {"</script>", "\"</script>\""},  // the page parses it; it is never put in HTML
  };
  for (const auto& c : cases) {
    std::string j;
    put_string(j, c.bytes);
    EXPECT_EQ(j, c.json);
  }
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  std::string j;
  put_string(j, all);
  EXPECT_EQ(decode(j), all);
}

TEST(AnswerJson, RealsAreNumbersOrWords) {
  const struct {
    float v;
    const char* json;
  } cases[] = {{1.5f, "1.5"},          {-0.0f, "-0"},          {498.7f, "498.7"},
               {1e10f, "1e+10"},       {0.1f, "0.1"},          {NAN, "\"NaN\""},
               {INFINITY, "\"Inf\""},  {-INFINITY, "\"-Inf\""}};
  for (const auto& c : cases) {
    std::string j;
    put_real(j, c.v);
    EXPECT_EQ(j, c.json) << c.v;
  }
}

std::string tied_example() {
  std::ifstream in(std::filesystem::path(COLSTR_EXAMPLE_DIR) / "tied.dat", std::ios::binary);
  std::stringstream deck;
  deck << in.rdbuf();
  return deck.str();
}

TEST(AnswerJson, ResultRecordsOfARun) {
  RunOptions opt;
  opt.results = true;
  const RunOutput r = run_in_memory(tied_example(), opt);
  const std::string j = answer_json(r);
  ASSERT_FALSE(r.summary.problems.empty());
  // Every case of the results file is a record, with its status word.
  size_t records = 0;
  for (size_t at = j.find("\"number\":"); at != std::string::npos; at = j.find("\"number\":", at + 1))
    ++records;
  size_t rows = 0;
  for (char c : r.results) rows += c == '\n';
  EXPECT_EQ(records, rows - 1);
  EXPECT_NE(j.find("\"problems\":[{\"ordinal\":1,"), std::string::npos);
  EXPECT_NE(j.find("\"status\":\"OK\""), std::string::npos);
}

TEST(PageRun, OptionsNameTheClockAndTheRun) {
  const std::string deck = tied_example();
  const struct {
    const char* options;
    const char* has;  // a piece of the answer
  } cases[] = {
      {"date=02-JUL-08\ntime=12:00:00\n", " 02-JUL-08  12:00:00"},
      {"date=02-JUL-08\ntime=12:00:00\ndrawing=1", "\"drawings\":[{\"name\":\"1-x.svg\""},
      {"", "\"status\":0"},
      {"units=SI\n", "{\"error\":\"unknown option units\"}"},
      {"code=ACI\n", "{\"error\":\"option code: value out of form\"}"},
      {"code=aci318-19\n", "BY ACI 318-19: PHI 0.65 TO 0.90 BY NET TENSILE STRAIN"},
      {"code=\n", "\"status\":0"},
      {"date=2-JUL-08\n", "{\"error\":\"option date: value out of form\"}"},
      {"time=12:00:0\u00e9\n", "{\"error\":\"option time: value out of form\"}"},
      {"drawing=yes\n", "{\"error\":\"option drawing: value out of form\"}"},
  };
  for (const auto& c : cases) {
    const std::string answer = page_run(deck, c.options);
    EXPECT_NE(answer.find(c.has), std::string::npos) << c.options << "\n" << answer.substr(0, 300);
  }
  // The report run keeps the cards' record; the drawing run does not.
  EXPECT_NE(page_run(deck, "").find("\"kind\":\"title\""), std::string::npos);
  EXPECT_EQ(page_run(deck, "drawing=1").find("\"kind\":\"title\""), std::string::npos);
}

}  // namespace
}  // namespace colstr::web
