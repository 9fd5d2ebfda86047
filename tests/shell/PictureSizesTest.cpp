#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

// The drawn pictures are real BMP files at the sizes the windows lay out for them.
namespace {

bool BmpSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[26] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[0] != 'B' || h[1] != 'M') return false;
  auto le32 = [&](int at) {
    return static_cast<std::int32_t>(h[at] | h[at + 1] << 8 | h[at + 2] << 16 |
                                     static_cast<std::uint32_t>(h[at + 3]) << 24);
  };
  width = le32(18);
  height = le32(22);
  if (height < 0) height = -height;  // top-down rows
  return true;
}

}  // namespace

TEST(Pictures, DrawnAtTheirStatedSizes) {
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {
      {"kv4big.bmp", 160, 160}, {"kvbanner.bmp", 580, 103}, {"kv64x64.bmp", 64, 64}, {"$bagsa.bmp", 32, 32},
      {"$bagsd.bmp", 32, 32},   {"$bagsm.bmp", 32, 32},     {"$bagsq.bmp", 32, 32},  {"$bagsw.bmp", 32, 32},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    ASSERT_TRUE(BmpSize(std::string(KV_TEST_PICTURES_DIR) + "/" + c.name, w, h)) << c.name;
    EXPECT_EQ(w, c.width) << c.name;
    EXPECT_EQ(h, c.height) << c.name;
  }
}
