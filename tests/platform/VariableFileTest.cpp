#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/AtomicFile.h"
#include "platform/VariableFile.h"
#include "tests/support/TempDir.h"

using namespace kv;

namespace {

struct Vars {
  double number = 0;
  std::string text;
  std::vector<double> numbers{0};
  std::vector<std::string> texts{""};
  std::vector<VarBinding> Bind() {
    return {{"Number", &number}, {"Text$", &text}, {"Numbers", &numbers}, {"Texts$", &texts}};
  }
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(VariableFile, RoundTripKeepsEveryBitAndText) {
  test::TempDir dir;
  Vars out;
  out.number = 0.1 + 0.2;
  out.text = "1\u202F234,56 \u20AC \u00BD";
  out.numbers = {0,
                 599.55052515275,
                 -0.0,
                 1e-300,
                 std::numeric_limits<double>::denorm_min(),
                 std::numeric_limits<double>::infinity(),
                 1.0 / 3.0};
  out.texts = {"", "", "Canada", "\u00BC year"};
  std::string err;
  ASSERT_TRUE(SaveVariableFile(dir.File("v.cfg"), out.Bind(), &err)) << err;

  Vars in;
  ASSERT_TRUE(LoadVariableFile(dir.File("v.cfg"), in.Bind(), &err)) << err;
  EXPECT_TRUE(SameBits(in.number, out.number));
  EXPECT_EQ(in.text, out.text);
  ASSERT_EQ(in.numbers.size(), out.numbers.size());
  for (std::size_t i = 1; i < out.numbers.size(); ++i) EXPECT_TRUE(SameBits(in.numbers[i], out.numbers[i])) << i;
  EXPECT_EQ(in.texts, out.texts);
}

// A text in another encoding (Latin-1 from a command line) is saved with its
// stray bytes as U+FFFD; the save does not fail and the file reads back.
TEST(VariableFile, BytesThatAreNotUtf8AreStoredAsReplacementCharacters) {
  test::TempDir dir;
  Vars out;
  out.text = "f\xfcr";
  out.texts = {"", "\xff", "ok \xc3"};
  std::string err;
  ASSERT_TRUE(SaveVariableFile(dir.File("v.cfg"), out.Bind(), &err)) << err;
  Vars in;
  ASSERT_TRUE(LoadVariableFile(dir.File("v.cfg"), in.Bind(), &err)) << err;
  EXPECT_EQ(in.text, "f\uFFFDr");
  EXPECT_EQ(in.texts, (std::vector<std::string>{"", "\uFFFD", "ok \uFFFD"}));
}

TEST(VariableFile, EmptyArraysAndNamesInAnyCase) {
  test::TempDir dir;
  Vars out;  // arrays hold only the unused element 0
  out.number = 7;
  std::string err;
  ASSERT_TRUE(SaveVariableFile(dir.File("v"), out.Bind(), &err));
  Vars in;
  in.numbers = {0, 1, 2};
  double renamed = 0;
  std::vector<VarBinding> b = in.Bind();
  b.push_back({"NUMBER", &renamed});
  ASSERT_TRUE(LoadVariableFile(dir.File("v"), b, &err)) << err;
  EXPECT_EQ(in.numbers.size(), 1u);
  EXPECT_EQ(in.texts.size(), 1u);
  EXPECT_EQ(renamed, 7);
}

// A load takes the lists over from what it read; a list bound twice must
// still reach both bindings whole.
TEST(VariableFile, AListBoundTwiceReachesBothBindings) {
  test::TempDir dir;
  Vars out;
  out.numbers = {0, 1.5, 2.5};
  out.texts = {"", "a", "b"};
  std::string err;
  ASSERT_TRUE(SaveVariableFile(dir.File("v"), out.Bind(), &err));
  Vars in;
  std::vector<double> numbersAgain;
  std::vector<std::string> textsAgain;
  std::vector<VarBinding> b = in.Bind();
  b.push_back({"NUMBERS", &numbersAgain});
  b.push_back({"texts$", &textsAgain});
  ASSERT_TRUE(LoadVariableFile(dir.File("v"), b, &err)) << err;
  EXPECT_EQ(in.numbers, out.numbers);
  EXPECT_EQ(numbersAgain, out.numbers);
  EXPECT_EQ(in.texts, out.texts);
  EXPECT_EQ(textsAgain, out.texts);
}

TEST(VariableFile, LoadLeavesVariablesTheFileLacks) {
  test::TempDir dir;
  double a = 1;
  std::string err;
  ASSERT_TRUE(SaveVariableFile(dir.File("v"), {{"A", &a}}, &err));
  double a2 = 0, b2 = 42;
  ASSERT_TRUE(LoadVariableFile(dir.File("v"), {{"A", &a2}, {"B", &b2}}, &err));
  EXPECT_EQ(a2, 1);
  EXPECT_EQ(b2, 42);
}

TEST(VariableFile, RefusesBadFilesWithoutChangingAnything) {
  test::TempDir dir;
  Vars good;
  good.number = 5;
  good.texts = {"", "x"};
  std::string err;
  ASSERT_TRUE(SaveVariableFile(dir.File("good"), good.Bind(), &err));
  const std::string whole = test::ReadFileText(dir.File("good"));

  const std::pair<const char*, std::string> cases[] = {
      {"not a variable file", "Hello, world\n"},
      {"empty", ""},
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"foreign json", R"({"format":"other","version":1,"variables":[]})"},
      {"future version", R"({"format":"korvell-plus-variables","version":9,"variables":[]})"},
      {"version past 32 bits", R"({"format":"korvell-plus-variables","version":4294967297,"variables":[]})"},
      {"text where a number belongs",
       R"({"format":"korvell-plus-variables","version":1,"variables":[{"name":"Number","type":"text","value":"x"}]})"},
      {"array holding a text",
       R"({"format":"korvell-plus-variables","version":1,"variables":[{"name":"Numbers","type":"numbers","value":[1,"x"]}]})"},
      {"type and value disagree",
       R"({"format":"korvell-plus-variables","version":1,"variables":[{"name":"Number","type":"number","value":[1]}]})"},
  };
  for (const auto& [what, bytes] : cases) {
    test::WriteFileText(dir.File("bad"), bytes);
    Vars v;
    v.number = 99;
    v.text = "keep";
    err.clear();
    EXPECT_FALSE(LoadVariableFile(dir.File("bad"), v.Bind(), &err)) << what;
    EXPECT_FALSE(err.empty()) << what;
    EXPECT_EQ(v.number, 99) << what;
    EXPECT_EQ(v.text, "keep") << what;
  }
  Vars v;
  EXPECT_FALSE(LoadVariableFile(dir.File("missing"), v.Bind(), &err));
  // A named pipe would block a reader that waits for its end.
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(LoadVariableFile(dir.File("pipe"), v.Bind(), &err));
  EXPECT_FALSE(err.empty());
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileIntact) {
  test::TempDir dir;
  const std::string path = dir.File("kv.cfg");
  std::string err;
  ASSERT_TRUE(WriteFileAtomically(path, "old contents", &err)) << err;

  // A file size limit makes the write fail part-way, as a full disk would.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  bool saved = WriteFileAtomically(path, std::string(100000, 'x'), &err);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(test::ReadFileText(path), "old contents");
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "a temporary file was left behind";
}

TEST(AtomicFile, ReplacingAFolderFailsAndReports) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.File("taken"));
  std::string err;
  EXPECT_FALSE(WriteFileAtomically(dir.File("taken"), "x", &err));
  EXPECT_FALSE(err.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
}

namespace {

std::string Doc(const std::string& variables) {
  return R"({"format":"korvell-plus-variables","version":1,"variables":[)" + variables + "]}";
}

std::string Repeat(const std::string& part, std::size_t n, const std::string& sep = "") {
  std::string s;
  s.reserve(n * (part.size() + sep.size()));
  for (std::size_t i = 0; i < n; ++i) s += (i ? sep : "") + part;
  return s;
}

}  // namespace

TEST(VariableFile, ReadsKeysInAnyOrderAndNonFiniteNumbers) {
  std::vector<StoredVariable> v;
  std::string err;
  ASSERT_TRUE(ParseVariableFile(
      R"({"variables":[{"value":[1,"NaN","-Infinity"],"name":"N","type":"numbers"},)"
      R"({"type":"texts","value":["a",""],"name":"T$"}],"version":1,"format":"korvell-plus-variables","extra":{"x":[1]}})",
      v, &err))
      << err;
  ASSERT_EQ(v.size(), 2u);
  const auto& n = std::get<std::vector<double>>(v[0].value);
  ASSERT_EQ(n.size(), 4u);
  EXPECT_EQ(n[1], 1);
  EXPECT_TRUE(std::isnan(n[2]));
  EXPECT_EQ(n[3], -std::numeric_limits<double>::infinity());
  EXPECT_EQ(std::get<std::vector<std::string>>(v[1].value), (std::vector<std::string>{"", "a", ""}));
}

// Files built to exhaust memory are refused while they are read, at the limit
// the format allows, however large they are.
TEST(VariableFile, RefusesDeepNestingAndTooManyValuesWhileReading) {
  const std::size_t many = kMaxVariableFileArray + 1;
  const std::pair<const char*, std::string> cases[] = {
      {"a file of brackets", std::string(1 << 20, '[')},
      {"brackets inside a value", Doc(R"({"name":"A","type":"numbers","value":)" + std::string(100000, '['))},
      {"brackets under an unused name", R"({"format":"korvell-plus-variables","other":)" + std::string(100000, '[')},
      {"an object as a value", Doc(R"({"name":"A","type":"numbers","value":{"a":1}})")},
      {"too many empty texts", Doc(R"({"name":"A","type":"texts","value":[)" + Repeat(R"("")", many, ",") + "]}")},
      {"too many numbers", Doc(R"({"name":"A","type":"numbers","value":[)" + Repeat("0", many, ",") + "]}")},
      {"too many variables",
       Doc(Repeat(R"({"name":"A","type":"number","value":0})", kMaxVariableFileVariables + 1, ","))},
      {"too many values in all",
       Doc(Repeat(R"({"name":"A","type":"numbers","value":[)" + Repeat("0", kMaxVariableFileArray - 1, ",") + "]}",
                  kMaxVariableFileValues / kMaxVariableFileArray + 1, ","))},
  };
  for (const auto& [what, bytes] : cases) {
    std::vector<StoredVariable> v;
    std::string err;
    EXPECT_FALSE(ParseVariableFile(bytes, v, &err)) << what;
    EXPECT_FALSE(err.empty()) << what;
    EXPECT_TRUE(v.empty()) << what;
  }

  // The limits themselves are allowed.
  std::vector<StoredVariable> v;
  std::string err;
  EXPECT_TRUE(ParseVariableFile(
      Doc(R"({"name":"A","type":"texts","value":[)" + Repeat(R"("")", kMaxVariableFileArray, ",") + "]}"), v, &err))
      << err;
}

// A value held in another type is written and read as the number it stands
// for: the same bytes as a plain number, and the same type check on loading.
TEST(VariableFile, NumberViewIsStoredAsAPlainNumber) {
  test::TempDir dir;
  int code = 4;
  NumberView view{[&code] { return static_cast<double>(code); }, [&code](double v) { code = static_cast<int>(v); }};
  double plain = 4;
  std::string err;
  ASSERT_TRUE(SaveVariableFile(dir.File("view"), {{"Code", view}}, &err)) << err;
  ASSERT_TRUE(SaveVariableFile(dir.File("plain"), {{"Code", &plain}}, &err)) << err;
  EXPECT_EQ(test::ReadFileText(dir.File("view")), test::ReadFileText(dir.File("plain")));

  plain = 2;
  ASSERT_TRUE(SaveVariableFile(dir.File("plain"), {{"Code", &plain}}, &err)) << err;
  ASSERT_TRUE(LoadVariableFile(dir.File("plain"), {{"code", view}}, &err)) << err;
  EXPECT_EQ(code, 2);

  std::string text = "two";
  ASSERT_TRUE(SaveVariableFile(dir.File("text"), {{"Code", &text}}, &err)) << err;
  EXPECT_FALSE(LoadVariableFile(dir.File("text"), {{"Code", view}}, &err));
  EXPECT_EQ(err, "variable Code is stored as text, not number");
  EXPECT_EQ(code, 2);
}
