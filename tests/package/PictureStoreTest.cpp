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
  s.launcher[0] = 0x7F, s.launcher[1] = 'E', s.launcher[2] = 'L', s.launcher[3] = 'F', s.launcher[4] = 2, s.launcher[5] = 1;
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
  EXPECT_FALSE(store.Get("kvp32.vlx"));        // a module is no picture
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
