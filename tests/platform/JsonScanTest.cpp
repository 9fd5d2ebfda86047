// The fast JSON reader against nlohmann::json's strict SAX parser: on every
// input both must accept or refuse alike and report the same events with the
// same values, bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/JsonScan.h"
#include "platform/VariableFile.h"
#include "tests/support/JsonEvents.h"
#include "tests/support/TempDir.h"

using namespace kv;
using nlohmann::json;

namespace {

std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text.substr(0, 200)) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + (text.size() > 200 ? "..." : "");
}

// Both parsers agree on the text; returns whether they accepted it.
::testing::AssertionResult Agree(const std::string& text, bool* accepted = nullptr) {
  const test::JsonRun a = test::WithNlohmann(text), b = test::WithScanner(text);
  if (accepted) *accepted = a.accepted;
  if (a.accepted != b.accepted)
    return ::testing::AssertionFailure() << "nlohmann " << (a.accepted ? "accepts" : "refuses") << ", the scanner "
                                         << (b.accepted ? "accepts" : "refuses") << ": " << Printable(text);
  if (a.events != b.events) {
    std::size_t i = 0;
    while (i < a.events.size() && i < b.events.size() && a.events[i] == b.events[i]) ++i;
    return ::testing::AssertionFailure() << "event " << i << " differs: nlohmann '"
                                         << (i < a.events.size() ? Printable(a.events[i]) : "(none)") << "', scanner '"
                                         << (i < b.events.size() ? Printable(b.events[i]) : "(none)")
                                         << "' in: " << Printable(text);
  }
  return ::testing::AssertionSuccess();
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A variable file like the program writes, with texts in several scripts.
std::string SampleVariableFile(std::size_t rows, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> money(-1e6, 1e7);
  double rate = 6.5;
  std::string name = "Harbor \u00C9pargne \u20AC \u00BD \U0001F3E0 \"quoted\" \\ tab\t/";
  std::vector<double> balance{0}, day{0};
  std::vector<std::string> notes{""};
  for (std::size_t i = 0; i < rows; ++i) {
    balance.push_back(money(rng));
    day.push_back(static_cast<double>(38000 + i * 7));
    notes.push_back(i % 5 ? "" : "lump sum \u00BC\n" + std::to_string(i));
  }
  balance.push_back(std::numeric_limits<double>::infinity());
  balance.push_back(std::numeric_limits<double>::denorm_min());
  balance.push_back(-0.0);
  test::TempDir dir;
  std::string err;
  const std::vector<VarBinding> vars{
      {"Rate", &rate}, {"Name$", &name}, {"Balance", &balance}, {"Day", &day}, {"Notes$", &notes}};
  if (!SaveVariableFile(dir.File("sample.kvp"), vars, &err)) ADD_FAILURE() << err;
  return ReadAll(dir.File("sample.kvp"));
}

}  // namespace

TEST(JsonScan, AgreesOnEveryDataFileOfTheRepository) {
  std::size_t files = 0;
  for (const char* sub : {"tests", "dist", "bench"}) {
    const std::filesystem::path root = std::filesystem::path(KV_SOURCE_TREE) / sub;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".kvp" && ext != ".cfg" && ext != ".json")) continue;
      bool accepted = false;
      EXPECT_TRUE(Agree(ReadAll(entry.path()), &accepted)) << entry.path();
      EXPECT_TRUE(accepted) << entry.path();
      ++files;
    }
  }
  EXPECT_GE(files, 4u);
  bool accepted = false;
  EXPECT_TRUE(Agree(SampleVariableFile(2600, 1), &accepted));
  EXPECT_TRUE(accepted);
}

TEST(JsonScan, AgreesOnEdgeCases) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string deepObjects = [] {
    std::string s;
    for (int i = 0; i < 50000; ++i) s += "{\"a\":";
    s += "1";
    return s + std::string(50000, '}');
  }();
  struct Case {
    std::string text;
    bool accepted;
  };
  const std::vector<Case> cases{
      // Structure and white space.
      {"", false},
      {" \t\r\n", false},
      {"{}", true},
      {"[]", true},
      {" \t\r\n[ 1 , 2 ]\n\r\t ", true},
      {"\f[]", false},
      {"[]\v", false},
      {"[1,]", false},
      {"[,1]", false},
      {"{\"a\":1,}", false},
      {"{\"a\" 1}", false},
      {"{\"a\":}", false},
      {"{1:2}", false},
      {"{\"a\":1 \"b\":2}", false},
      {"[1 2]", false},
      {"{\"a\":{\"b\":[{},[],{\"c\":null}]},\"a\":[true,false]}", true},
      {"[}", false},
      {"{]", false},
      {"[", false},
      {"]", false},
      {"[[[]]", false},
      {"[]]", false},
      {"[] []", false},
      {"[]x", false},
      {"1", true},
      {"\"top\"", true},
      {"null", true},
      {"  true  ", true},
      {"tru", false},
      {"truex", false},
      {"True", false},
      {"nul", false},
      {"[nulll]", false},
      {"falsy", false},
      // A byte order mark only in front; a NUL byte ends the text.
      {"\xEF\xBB\xBF{}", true},
      {"\xEF\xBB\xBF \t{}", true},
      {" \xEF\xBB\xBF{}", false},
      {"\xEF\xBB{}", false},
      {"\xEF\xBB", false},
      {"\xEF", false},
      {"\xEF\xBB\xBF", false},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}", false},
      {std::string("{}\0garbage", 10), true},
      {std::string("[1,\0]", 5), false},
      {std::string("\0", 1), false},
      {std::string("[1\0", 3), false},
      // Escapes.
      {R"(["\"","\\","\/","\b","\f","\n","\r","\t"])", true},
      {R"(["\a"])", false},
      {R"(["\x41"])", false},
      {R"(["\'"])", false},
      {R"(["\u0041\u00e9\u00E9\u20AC\uffff\u0000x"])", true},
      {R"(["\u004"])", false},
      {R"(["\u00G1"])", false},
      {R"(["\u"])", false},
      {R"(["\)", false},
      {R"(["\ud83c\udfe0"])", true},
      {R"(["\uD83C\uDFE0\uDBFF\uDFFF\uD800\uDC00"])", true},
      {R"(["\ud83c"])", false},
      {R"(["\ud83cx"])", false},
      {R"(["\ud83c\u0041"])", false},
      {R"(["\ud83c\ud83c"])", false},
      {R"(["\ud83c\n"])", false},
      {R"(["\udfe0"])", false},
      {R"(["\udfe0\ud83c"])", false},
      {R"(["\ud83c\udfe"])", false},
      {R"({"\u00e9":"\u00e9"})", true},
      // Characters in strings: controls refused, UTF-8 only when well formed.
      {"[\"\x01\"]", false},
      {"[\"\x1F\"]", false},
      {"[\"\t\"]", false},
      {"[\"\n\"]", false},
      {std::string("[\"\0\"]", 5), false},
      {"[\"\x7F\"]", true},
      {"[\"unterminated]", false},
      {"[\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xA0 \xEF\xBF\xBF \xF4\x8F\xBF\xBF \xE0\xA0\x80 \xED\x9F\xBF\"]", true},
      {"[\"\x80\"]", false},
      {"[\"\xBF\"]", false},
      {"[\"\xC0\xAF\"]", false},
      {"[\"\xC1\xBF\"]", false},
      {"[\"\xC2\"]", false},
      {"[\"\xC2\x7F\"]", false},
      {"[\"\xC2\xC0\"]", false},
      {"[\"\xE0\x9F\xBF\"]", false},
      {"[\"\xE0\xA0\"]", false},
      {"[\"\xED\xA0\x80\"]", false},
      {"[\"\xED\xBF\xBF\"]", false},
      {"[\"\xEE\x80\"]", false},
      {"[\"\xF0\x8F\xBF\xBF\"]", false},
      {"[\"\xF4\x90\x80\x80\"]", false},
      {"[\"\xF5\x80\x80\x80\"]", false},
      {"[\"\xF8\x88\x80\x80\x80\"]", false},
      {"[\"\xFE\"]", false},
      {"[\"\xFF\"]", false},
      {"[\"\xF0\x9F\x8F\"]", false},
      {"\xC3\xA9", false},
      // Numbers.
      {"[0,-0,1,-1,10,123456789,-123456789]", true},
      {"[0.0,-0.0,0.5,-0.5,1e5,1E5,1e+5,1e-5,1E-5,-1.5e-3,0e0,0E+0,-0e-0]", true},
      {"[18446744073709551615,18446744073709551616,99999999999999999999999]", true},
      {"[9223372036854775807,9223372036854775808]", true},
      {"[-9223372036854775808,-9223372036854775809,-18446744073709551616]", true},
      {"[00]", false},
      {"[01]", false},
      {"[-01]", false},
      {"[-00]", false},
      {"[+1]", false},
      {"[.5]", false},
      {"[-.5]", false},
      {"[1.]", false},
      {"[1.e5]", false},
      {"[1e]", false},
      {"[1e+]", false},
      {"[1e-]", false},
      {"[1E+-1]", false},
      {"[-]", false},
      {"[--1]", false},
      {"[- 1]", false},
      {"[1.5.5]", false},
      {"[0x10]", false},
      {"[1e5e5]", false},
      {"[Infinity]", false},
      {"[NaN]", false},
      {"[-Infinity]", false},
      {"[1e308,1.7976931348623157e308,1.7976931348623158e308]", true},
      {"[1e999]", false},
      {"[-1e999]", false},
      {"[1.8e308]", false},
      {"[1e99999999999999999999999]", false},
      {"[1e-999,-1e-999,4.9e-324,2.4703282292062327e-324,2.4703282292062328e-324,2.2250738585072011e-308]", true},
      {"[1e-99999999999999999999999,0.000000000000000000000000000000000001e-300]", true},
      {"[0.1,0.2,0.30000000000000004,599.55052515275,9007199254740993,9007199254740993.0]", true},
      {"[1.00000000000000011102230246251565404236316680908203125]", true},
      {"[1.00000000000000011102230246251565404236316680908203124,1."
       "00000000000000011102230246251565404236316680908203126]",
       true},
      {"[" + std::string(300, '9') + "," + std::string(800, '1') + ".5e-500,0." + std::string(400, '0') + "1e400]",
       true},
      // Digit runs read eight at a time: bytes beside them that are not
      // digits, runs of exactly eight and sixteen, a run across the 19th digit.
      {"[12345678,1234567/,1]", false},
      {"{\"a\":12345678:1}", false},
      {"{\"a\":12345678,\"b\":1234567812345678,\"c\":0.1234567812345678}", true},
      {"[87654321.12345678e-3,1234567890123456789.5,0.12345678901234567890123]", true},
      {"1e999", false},
      {"-", false},
      {"0 0", false},
      // Nesting far deeper than any file of the program.
      {deep, true},
      {deepObjects, true},
      {std::string(100000, '['), false},
      {deep + "]", false},
  };
  for (const Case& c : cases) {
    bool accepted = false;
    EXPECT_TRUE(Agree(c.text, &accepted));
    EXPECT_EQ(accepted, c.accepted) << Printable(c.text);
  }
}

TEST(JsonScan, AgreesOnRandomNumbers) {
  std::mt19937_64 rng(2026);
  auto digits = [&](std::size_t n, bool leadingNonZero) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
      s += static_cast<char>('0' + (i == 0 && leadingNonZero ? 1 + rng() % 9 : rng() % 10));
    return s;
  };
  std::string text = "[";
  for (int i = 0; i < 20000; ++i) {
    std::string n = rng() % 4 == 0 ? "-" : "";
    n += rng() % 5 == 0 ? "0" : digits(1 + rng() % 25, true);
    if (rng() % 2) n += "." + digits(1 + rng() % 25, false);
    if (rng() % 2)
      n += (rng() % 2 ? "e" : "E") +
           std::string(rng() % 3 == 0 ? "-"
                       : rng() % 2    ? "+"
                                      : "") +
           std::to_string(rng() % 2 ? rng() % 30 : rng() % 340);
    text += (i ? "," : "") + n;
  }
  text += "]";
  bool accepted = false;
  EXPECT_TRUE(Agree(text, &accepted));
  EXPECT_FALSE(accepted);  // some exponents run beyond a double
  // The same numbers one by one, so that one out of range does not hide the rest.
  std::size_t compared = 0;
  for (std::size_t b = 1, e; b < text.size(); b = e + 1) {
    e = text.find(',', b);
    if (e == std::string::npos) e = text.size() - 1;
    ASSERT_TRUE(Agree(text.substr(b, e - b))) << compared;
    ++compared;
  }
  EXPECT_EQ(compared, 20000u);
}

// Numbers of 16 to 19 digits with a fraction, the kind a schedule's
// figures are written as, are divided exactly: each must be the double strtod
// gives, bit for bit, halfway cases (rounded to even) included.
TEST(JsonScan, ReadsLongFractionsAsStrtodDoes) {
  std::mt19937_64 rng(20261213);
  std::vector<std::string> numbers;
  for (int i = 0; i < 200000; ++i) {
    const int length = 16 + static_cast<int>(rng() % 4);
    std::string digits(1, static_cast<char>('1' + rng() % 9));
    while (static_cast<int>(digits.size()) < length) digits += static_cast<char>('0' + rng() % 10);
    const int fraction = 1 + static_cast<int>(rng() % std::min(22, length));
    numbers.push_back(digits.substr(0, digits.size() - fraction) + "." + digits.substr(digits.size() - fraction));
    if (numbers.back()[0] == '.') numbers.back().insert(0, "0");
  }
  // Exactly halfway between two doubles: (2^53 + odd) * 5^k / 10^k.
  for (std::uint64_t odd : {1u, 3u, 5u, 7u, 1001u}) {
    std::uint64_t w = (std::uint64_t{1} << 53) + odd;
    for (int k = 1; k <= 6 && w < 1000000000000000000u; ++k) {
      w *= 5;
      std::string digits = std::to_string(w);
      numbers.push_back(digits.substr(0, digits.size() - k) + "." + digits.substr(digits.size() - k));
      numbers.push_back(std::to_string(w + 1).insert(std::to_string(w + 1).size() - k, "."));
      numbers.push_back(std::to_string(w - 1).insert(std::to_string(w - 1).size() - k, "."));
    }
  }
  numbers.push_back("0.0000000000000000000001");
  numbers.push_back("9999999999999999999.9");
  numbers.push_back("-1844674407370955161.5");
  std::size_t wrong = 0;
  for (const std::string& n : numbers) {
    JsonLexer lex(n);
    ASSERT_EQ(lex.Next(), JsonLexer::Token::Float) << n;
    const double expected = std::strtod(n.c_str(), nullptr), got = lex.FloatValue();
    if (std::memcmp(&expected, &got, sizeof got) != 0 && ++wrong <= 5)
      ADD_FAILURE() << n << ": " << got << " instead of " << expected;
  }
  EXPECT_EQ(wrong, 0u);
}

// Byte flips, deletions and insertions of JSON's own characters in a small
// variable file: every mutant is read alike by both.
TEST(JsonScan, AgreesOnMutationsOfAVariableFile) {
  const std::string base = SampleVariableFile(6, 7);
  ASSERT_TRUE(Agree(base));
  const std::string inserts[] = {"{",
                                 "}",
                                 "[",
                                 "]",
                                 ":",
                                 ",",
                                 "\"",
                                 "\\",
                                 "-",
                                 "+",
                                 ".",
                                 "e",
                                 "E",
                                 "0",
                                 "9",
                                 " ",
                                 "\t",
                                 "\n",
                                 "true",
                                 "null",
                                 "\\u",
                                 "\\ud800",
                                 "\\udc00",
                                 std::string("\0", 1),
                                 "\xEF\xBB\xBF",
                                 "\xC3",
                                 "\xA9",
                                 "\xED\xA0\x80",
                                 "\x01",
                                 "1e999",
                                 "18446744073709551616"};
  std::mt19937 rng(20261213);
  std::size_t accepted = 0, refused = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text = base;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < edits && !text.empty(); ++k) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 4) {
        case 0: text[at] = static_cast<char>(text[at] ^ (1 << (rng() % 8))); break;
        case 1: text[at] = static_cast<char>(rng() % 256); break;
        case 2: text.erase(at, 1 + rng() % 3); break;
        default: text.insert(at, inserts[rng() % std::size(inserts)]); break;
      }
    }
    bool ok = false;
    ASSERT_TRUE(Agree(text, &ok)) << "mutant " << i;
    ++(ok ? accepted : refused);
  }
  // Enough of both kinds that the comparison means something.
  EXPECT_GT(accepted, 200u);
  EXPECT_GT(refused, 1000u);
}

// A callback that refuses stops the reading at once, as with nlohmann.
TEST(JsonScan, StopsWhereTheHandlerRefuses) {
  struct StopAtSecondNumber final : json::json_sax_t {
    int numbers = 0;
    std::vector<std::string> after;
    bool null() override { return Note("null"); }
    bool boolean(bool) override { return Note("bool"); }
    bool number_integer(number_integer_t) override { return ++numbers < 2; }
    bool number_unsigned(number_unsigned_t) override { return ++numbers < 2; }
    bool number_float(number_float_t, const string_t&) override { return ++numbers < 2; }
    bool string(string_t&) override { return Note("string"); }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Note("{"); }
    bool key(string_t&) override { return Note("key"); }
    bool end_object() override { return Note("}"); }
    bool start_array(std::size_t) override { return Note("["); }
    bool end_array() override { return Note("]"); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    bool Note(const char* e) {
      if (numbers >= 2) after.emplace_back(e);
      return true;
    }
  };
  StopAtSecondNumber h;
  EXPECT_FALSE(ScanJson("[1, 2.5, \"x\", {\"a\": null}]", h));
  EXPECT_EQ(h.numbers, 2);
  EXPECT_TRUE(h.after.empty());
}
