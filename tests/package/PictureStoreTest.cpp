#include <gtest/gtest.h>

#include <memory>

#include "package/Package.h"
#include "package/PictureStore.h"
#include "tests/support/TempDir.h"

namespace kv {
namespace {

Bytes Bmp(std::uint8_t fill) { return Bytes{'B', 'M', fill, fill}; }

std::shared_ptr<PackageReader> PackageWith(std::vector<PackageInput> entries) {
  PackageContents s;
  s.launcher = Bytes(64, 0);
  s.launcher[0] = 0x7F, s.launcher[1] = 'E', s.launcher[2] = 'L', s.launcher[3] = 'F', s.launcher[4] = 2,
  s.launcher[5] = 1;
  s.entries = std::move(entries);
  auto r = std::make_shared<PackageReader>();
  EXPECT_TRUE(r->Parse(*BuildPackage(s, nullptr)));
  return r;
}

TEST(PictureStore, PackagePicturesByNameAndCustomerPicturesByPath) {
  test::TempDir tmp;
  test::WriteFileText(tmp.File("CLogo1.bmp"), "BMcustomer");
  test::WriteFileText(tmp.File("kv4big.bmp"), "BMloose file");
  test::WriteFileText(tmp.File("fake.bmp"), "not a bitmap");

  PictureStore store;
  store.UsePackage(PackageWith({{"kvp32.vlx", Bytes(4, 0)}, {"kv4big.bmp", Bmp(1)}, {"$bagsa.bmp", Bmp(2)}}));
  EXPECT_EQ(store.Get("KV4BIG.bmp"), Bmp(1));  // from the package, not the loose file
  EXPECT_EQ(store.Get("$bagsa.bmp"), Bmp(2));
  EXPECT_FALSE(store.Get("kvp32.vlx"));  // a module is no picture
  EXPECT_FALSE(store.Get("kvbanner.bmp"));
  EXPECT_FALSE(store.Get(""));
  const std::string customer = test::ReadFileText(tmp.File("CLogo1.bmp"));
  EXPECT_EQ(store.Get(tmp.File("CLogo1.bmp")), Bytes(customer.begin(), customer.end()));
  EXPECT_FALSE(store.Get(tmp.File("fake.bmp")));
  EXPECT_FALSE(store.Get(tmp.File("missing.bmp")));
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"$bagsa.bmp", "kv4big.bmp"}));
}

TEST(PictureStore, WithoutAPackageTheBuildsFolderServes) {
  test::TempDir tmp;
  test::WriteFileText(tmp.File("Kv4Big.bmp"), "BMbuilt");
  PictureStore store;
  EXPECT_FALSE(store.Get("kv4big.bmp"));
  store.SetFallbackFolder(tmp.path());
  const std::string built = "BMbuilt";
  EXPECT_EQ(store.Get("kv4big.bmp"), Bytes(built.begin(), built.end()));
  EXPECT_EQ(store.Names(), std::vector<std::string>{"kv4big.bmp"});
}

}  // namespace
}  // namespace kv

namespace kv {

namespace {

// A bitmap file with a 40-byte header; the pixels are `pixelBytes` zero bytes.
Bytes BitmapFile(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression,
                 std::size_t pixelBytes) {
  Bytes b{'B', 'M'};
  PutU32(b, static_cast<std::uint32_t>(54 + pixelBytes));
  PutU32(b, 0);
  PutU32(b, 54);
  PutU32(b, 40);
  PutU32(b, static_cast<std::uint32_t>(width));
  PutU32(b, static_cast<std::uint32_t>(height));
  PutU16(b, 1);
  PutU16(b, bits);
  PutU32(b, compression);
  b.resize(54 + pixelBytes, 0);
  return b;
}

}  // namespace

TEST(PictureStore, OnlyBitmapsDecodableAtABoundedCostAreDecoded) {
  const struct {
    const char* what;
    Bytes file;
    bool decodable;
  } cases[] = {
      {"3 x 2 pixels of 24 bits, rows padded to 12 bytes", BitmapFile(3, 2, 24, 0, 24), true},
      {"stored top row first", BitmapFile(3, -2, 24, 0, 24), true},
      {"pixels cut short", BitmapFile(3, 2, 24, 0, 23), false},
      {"60000 x 60000 from a few bytes", BitmapFile(60000, 60000, 24, 0, 16), false},
      {"run-length coded and huge", BitmapFile(30000, 30000, 8, 1, 16), false},
      {"run-length coded and small", BitmapFile(64, 64, 8, 1, 16), true},
      {"no width", BitmapFile(0, 2, 24, 0, 24), false},
      {"unknown pixel size", BitmapFile(3, 2, 7, 0, 24), false},
      {"embedded PNG", BitmapFile(3, 2, 24, 5, 24), false},
      {"header only", Bytes{'B', 'M', 0, 0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(BitmapDecodable(c.file), c.decodable) << c.what;
}

}  // namespace kv
