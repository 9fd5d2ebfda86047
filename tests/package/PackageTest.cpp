#include <gtest/gtest.h>

#include "package/Package.h"

namespace kv {
namespace {

// The smallest ELF file: a 64-byte header with no tables; the package
// therefore starts at the first 512-byte boundary.
Bytes TinyElf() {
  Bytes b(64, 0);
  b[0] = 0x7F, b[1] = 'E', b[2] = 'L', b[3] = 'F', b[4] = 2, b[5] = 1, b[6] = 1;
  return b;
}

Bytes Bmp(std::size_t n, std::uint8_t fill) {
  Bytes b(n, fill);
  b[0] = 'B', b[1] = 'M';
  return b;
}

Bytes Vlx(std::size_t n, std::uint8_t fill) { return Bytes(n, fill); }

PackageContents Contents(std::vector<PackageInput> entries) {
  PackageContents s;
  s.launcher = TinyElf();
  s.iconOffset = 0x0F40;
  s.entries = std::move(entries);
  return s;
}

Bytes BuildOk(const PackageContents& s) {
  std::string err;
  auto b = BuildPackage(s, &err);
  EXPECT_TRUE(b) << err;
  return b ? *b : Bytes{};
}

std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

TEST(Package, WritesTheHeaderDirectoryAndDataByteForByte) {
  const Bytes file =
      BuildOk(Contents({{"KVP32.vlx", Vlx(10, 1)}, {"$bagsa.bmp", Bmp(7, 2)}, {"arrow19.bmp", Bmp(5, 3)}}));
  const std::size_t p = 0x200;
  ASSERT_GT(file.size(), p + 0xF7);
  for (std::size_t i = 64; i < p; ++i) ASSERT_EQ(file[i], 0x20) << "padding at " << i;
  EXPECT_EQ(file[p], 'V');
  EXPECT_EQ(file[p + 1], 'X');
  EXPECT_EQ(file[p + 2], 2);
  EXPECT_EQ(file[p + 3], 4);
  EXPECT_EQ(U16(file, p + 4), 3);  // entries
  EXPECT_EQ(U16(file, p + 6), 2);  // "kvp32.vlx" sorts last
  EXPECT_EQ(U16(file, p + 8), 1);
  EXPECT_EQ(U16(file, p + 0x0A), 0x0F40);
  EXPECT_EQ(U16(file, p + 0x0C), 268);
  for (std::size_t i = 0x0E; i < 0x5A; ++i) ASSERT_EQ(file[p + i], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[p + 0x5A])), "Korvell Plus");
  for (std::size_t i = 0x5A + 12; i < 0x9E; ++i) ASSERT_EQ(file[p + i], 0);
  const std::uint8_t firstColours[] = {0xFF, 0xFF, 0xFF, 0, 0x00, 0x00, 0xFF, 0,
                                       0xFF, 0xFF, 0xFF, 0, 0x80, 0x80, 0x80, 0};
  for (std::size_t i = 0; i < sizeof firstColours; ++i) EXPECT_EQ(file[p + 0x9E + i], firstColours[i]) << i;
  const std::uint8_t lastColour[] = {0xFF, 0xFF, 0xFF, 0};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(file[p + 0x9E + 80 + i], lastColour[i]);
  EXPECT_EQ(U32(file, p + 0xF2), 4u);
  EXPECT_EQ(file[p + 0xF6], 0);

  // Directory sorted in byte order: "$" before letters.
  const std::size_t dir = p + 0xF7;
  const char* names[] = {"$bagsa.bmp", "arrow19.bmp", "kvp32.vlx"};
  const std::uint32_t sizes[] = {7, 5, 10};
  std::uint32_t at = static_cast<std::uint32_t>(dir + 3 * 268);
  for (int i = 0; i < 3; ++i) {
    const std::size_t e = dir + static_cast<std::size_t>(i) * 268;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[e])), names[i]);
    for (std::size_t k = std::string(names[i]).size(); k < 260; ++k) ASSERT_EQ(file[e + k], 0);
    EXPECT_EQ(U32(file, e + 260), at) << names[i];
    EXPECT_EQ(U32(file, e + 264), sizes[i]);
    at += sizes[i];
  }
  EXPECT_EQ(at, file.size());  // the last entry ends at the end of the file
}

TEST(Package, EveryEntryReadsBackIdentical) {
  std::vector<PackageInput> in{{"kvp32.vlx", Vlx(300, 9)},
                               {"cmc1.vlx", Vlx(1, 4)},
                               {"kv4big.bmp", Bmp(5000, 7)},
                               {"welc2kvp2.bmp", Bmp(2, 0)},
                               {"f2a.vlx", Vlx(0, 0)}};
  PackageReader r;
  ASSERT_TRUE(r.Parse(BuildOk(Contents(in)))) << r.error();
  ASSERT_EQ(r.entries().size(), in.size());
  EXPECT_EQ(r.title(), "Korvell Plus");
  EXPECT_EQ(r.iconOffset(), 0x0F40);
  EXPECT_EQ(r.entries()[r.mainIndex()].name, "kvp32.vlx");
  for (const auto& e : in) {
    auto d = r.Data(e.name);
    ASSERT_TRUE(d) << e.name;
    EXPECT_EQ(*d, e.data) << e.name;
  }
}

TEST(Package, LookupIgnoresCaseAndAModuleNameNeedsNoExtension) {
  PackageReader r;
  ASSERT_TRUE(r.Parse(BuildOk(Contents(
      {{"kvp32.vlx", Vlx(3, 1)}, {"ldmdia.vlx", Vlx(4, 2)}, {"print.vlx", Vlx(5, 3)}, {"kvp.bmp", Bmp(6, 4)}}))));
  struct Case {
    const char* ask;
    const char* found;
  } cases[] = {{"LDMDia", "ldmdia.vlx"}, {"Print.vlx", "print.vlx"}, {"KVP32", "kvp32.vlx"}, {"KVP.BMP", "kvp.bmp"},
               {"kvp", nullptr},         {"ldmdia.bmp", nullptr},    {"", nullptr},          {"print.vl", nullptr}};
  for (const auto& c : cases) {
    const PackageEntry* e = r.Find(c.ask);
    if (c.found) {
      ASSERT_NE(e, nullptr) << c.ask;
      EXPECT_EQ(e->name, c.found);
    } else {
      EXPECT_EQ(e, nullptr) << c.ask;
    }
  }
}

TEST(Package, ASingleEntryStartsRightAfterItsDirectory) {
  const Bytes file = BuildOk(Contents({{"kvp32.vlx", Vlx(17, 5)}}));
  PackageReader r;
  ASSERT_TRUE(r.Parse(file)) << r.error();
  ASSERT_EQ(r.entries().size(), 1u);
  EXPECT_EQ(r.entries()[0].offset, 0x200 + 0xF7 + 268);
  EXPECT_EQ(r.entries()[0].offset + r.entries()[0].size, file.size());
}

TEST(Package, TheWriterRefusesWhatCannotBeStored) {
  struct Case {
    const char* why;
    std::vector<PackageInput> entries;
  } cases[] = {
      {"no main module", {{"cmc1.vlx", Vlx(2, 0)}}},
      {"same name twice", {{"kvp32.vlx", Vlx(1, 0)}, {"KVP32.VLX", Vlx(1, 0)}}},
      {"not a bitmap", {{"kvp32.vlx", Vlx(1, 0)}, {"kv4.bmp", Vlx(4, 0)}}},
      {"foreign extension", {{"kvp32.vlx", Vlx(1, 0)}, {"notes.txt", Vlx(4, 0)}}},
      {"a folder in the name", {{"kvp32.vlx", Vlx(1, 0)}, {"../x.vlx", Vlx(4, 0)}}},
      {"name too long", {{"kvp32.vlx", Vlx(1, 0)}, {std::string(256, 'a') + ".vlx", Vlx(4, 0)}}},
      {"empty", {}},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(BuildPackage(Contents(c.entries), &err)) << c.why;
    EXPECT_FALSE(err.empty()) << c.why;
  }
  PackageContents notElf = Contents({{"kvp32.vlx", Vlx(1, 0)}});
  notElf.launcher = Bytes(100, 0x20);
  std::string err;
  EXPECT_FALSE(BuildPackage(notElf, &err));
}

TEST(Package, RebuildingOntoAPackedFileReplacesTheOldPackage) {
  const Bytes first = BuildOk(Contents({{"kvp32.vlx", Vlx(50, 5)}}));
  PackageContents again = Contents({{"kvp32.vlx", Vlx(3, 6)}});
  again.launcher = first;
  PackageReader r;
  ASSERT_TRUE(r.Parse(BuildOk(again))) << r.error();
  EXPECT_EQ(*r.Data("kvp32"), Vlx(3, 6));
}

// Damage one thing at a time; the reader must refuse each with a reason.
TEST(Package, TheReaderRefusesDamagedPackages) {
  const Bytes good = BuildOk(Contents({{"kvp32.vlx", Vlx(20, 1)}, {"cmc1.vlx", Vlx(30, 2)}, {"kv4.bmp", Bmp(40, 3)}}));
  const std::size_t p = 0x200, dir = p + 0xF7;
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"magic", [&](Bytes& b) { b[p] = 'W'; }},
      {"version byte", [&](Bytes& b) { b[p + 3] = 5; }},
      {"entry size", [&](Bytes& b) { b[p + 0x0C] = 10; }},
      {"no entries", [&](Bytes& b) { b[p + 4] = 0; }},
      {"too many entries", [&](Bytes& b) { b[p + 4] = 0xFF, b[p + 5] = 0xFF; }},
      {"main index outside", [&](Bytes& b) { b[p + 6] = 3; }},
      {"unsorted names", [&](Bytes& b) { b[dir] = 'z'; }},
      {"name with a folder", [&](Bytes& b) { b[dir + 1] = '/'; }},
      {"gap before data", [&](Bytes& b) { b[dir + 268 + 260] += 1; }},
      {"size past the end", [&](Bytes& b) { b[dir + 2 * 268 + 264 + 3] = 0x7F; }},
      {"truncated", [&](Bytes& b) { b.pop_back(); }},
      {"extra bytes", [&](Bytes& b) { b.push_back(0); }},
      {"cut in the directory", [&](Bytes& b) { b.resize(dir + 100); }},
      {"padding", [&](Bytes& b) { b[p - 1] = 0; }},
      {"no package at all", [&](Bytes& b) { b.resize(64); }},
      {"not a program", [&](Bytes& b) { b[1] = 'Q'; }},
  };
  for (auto& c : cases) {
    Bytes b = good;
    c.damage(b);
    PackageReader r;
    EXPECT_FALSE(r.Parse(b)) << c.what;
    EXPECT_FALSE(r.error().empty()) << c.what;
    EXPECT_TRUE(r.entries().empty()) << c.what;
  }
}

// A Windows launcher carries its package at 0x1400 after blanks.
TEST(Package, AWindowsLauncherHasItsPackageAt0x1400) {
  const Bytes elf = BuildOk(Contents({{"kvp32.vlx", Vlx(9, 1)}, {"kv4.bmp", Bmp(6, 2)}}));
  Bytes file(0x1400, 0x20);
  file[0] = 'M', file[1] = 'Z';
  file.insert(file.end(), elf.begin() + 0x200, elf.end());
  for (std::size_t i = 0; i < 2; ++i) {  // move the absolute offsets along
    const std::size_t at = 0x1400 + 0xF7 + i * 268 + 260;
    const std::uint32_t off = U32(file, at) + 0x1400 - 0x200;
    for (int k = 0; k < 4; ++k) file[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(off >> (8 * k));
  }
  PackageReader r;
  ASSERT_TRUE(r.Parse(file)) << r.error();
  EXPECT_EQ(r.packageStart(), 0x1400u);
  EXPECT_EQ(*r.Data("kvp32"), Vlx(9, 1));
}

TEST(Package, TheImageEndCoversSectionsAndSegments) {
  // A header with one program header entry and one section whose data ends
  // at 0x300: the image ends there, and the package starts at 0x400.
  Bytes b(0x300, 0);
  const Bytes head = TinyElf();
  std::copy(head.begin(), head.end(), b.begin());
  auto put = [&b](std::size_t at, std::uint64_t v, int w) {
    for (int i = 0; i < w; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put(0x20, 0x40, 8);  // program headers at 0x40
  put(0x36, 56, 2);
  put(0x38, 1, 2);
  put(0x40 + 8, 0, 8);  // segment: offset 0, 0x200 bytes
  put(0x40 + 0x20, 0x200, 8);
  put(0x28, 0x80, 8);  // section headers at 0x80
  put(0x3A, 64, 2);
  put(0x3C, 2, 2);
  put(0xC0 + 4, 1, 4);  // second section: bits from 0x280, 0x80 bytes
  put(0xC0 + 0x18, 0x280, 8);
  put(0xC0 + 0x20, 0x80, 8);
  auto end = ExecutableImageEnd(b);
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, 0x300u);
  put(0xC0 + 0x20, 0x1000, 8);  // a section running past the file
  std::string err;
  EXPECT_FALSE(ExecutableImageEnd(b, &err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
}  // namespace kv
