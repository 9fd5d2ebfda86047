#pragma once
// The launcher's own icon: one 32 x 32 picture in 16 colours, stored as the
// 744-byte image of a Windows icon (bitmap header, palette, colour bits, mask).
// The package header records where this image lies in the launcher file.

#include <array>
#include <cstdint>

namespace kv::launcher {

constexpr std::size_t kIconImageSize = 744;

constexpr std::array<std::uint8_t, kIconImageSize> MakeIconImage() {
  std::array<std::uint8_t, kIconImageSize> b{};
  auto put32 = [&b](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(0, 40);    // header size
  put32(4, 32);    // width
  put32(8, 64);    // height: colour bits and mask together
  b[12] = 1;       // planes
  b[14] = 4;       // bits per pixel
  put32(20, 640);  // image size: 512 colour bytes + 128 mask bytes
  // The 16 standard colours, each as blue, green, red; stored in that order
  // with a zero after it.
  constexpr std::uint8_t pal[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                       {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                       {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                       {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) b[40 + 4 * i + c] = pal[i][c];
  // A white house with a red door and a yellow window on navy blue.
  constexpr int kNavy = 4, kWhite = 15, kRed = 9, kYellow = 11, kGrey = 8;
  for (int row = 0; row < 32; ++row) {  // stored bottom-up
    const int y = 31 - row;
    for (int x = 0; x < 32; ++x) {
      int c = kNavy;
      const bool roof = y >= 4 && y < 15 && x >= 15 - (y - 4) && x <= 16 + (y - 4);
      const bool wall = y >= 15 && y < 28 && x >= 7 && x <= 24;
      if (roof) c = y == 14 ? kGrey : kWhite;
      if (wall) c = kWhite;
      if (wall && x >= 10 && x <= 14 && y >= 20) c = kRed;
      if (wall && x >= 18 && x <= 21 && y >= 18 && y <= 21) c = kYellow;
      const std::size_t at = 104 + static_cast<std::size_t>(row) * 16 + static_cast<std::size_t>(x) / 2;
      b[at] = static_cast<std::uint8_t>(x % 2 == 0 ? (b[at] | (c << 4)) : (b[at] | c));
    }
  }
  // The mask (all zero) leaves every pixel opaque.
  return b;
}

}  // namespace kv::launcher
