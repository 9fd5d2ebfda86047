#pragma once
// Little-endian reading and writing of the fixed-width numbers used by the
// package and module layouts.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kv {

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& b, std::uint32_t v) { b.push_back(static_cast<std::uint8_t>(v)); }
inline void PutU16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU64(Bytes& b, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutText(Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); }

inline void SetU16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void SetU32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Reads numbers from a byte range; every read is bounds-checked and a read
// past the end sets a sticky failure flag and yields 0.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size, std::size_t pos = 0) : d_(data), n_(size), pos_(pos) {}
  explicit ByteReader(const Bytes& b, std::size_t pos = 0) : ByteReader(b.data(), b.size(), pos) {}

  bool ok() const { return ok_; }
  std::size_t pos() const { return pos_; }
  std::size_t size() const { return n_; }
  std::size_t left() const { return pos_ <= n_ ? n_ - pos_ : 0; }
  void seek(std::size_t p) {
    if (p > n_)
      ok_ = false;
    else
      pos_ = p;
  }
  bool has(std::size_t count) const { return ok_ && pos_ <= n_ && count <= n_ - pos_; }

  std::uint64_t u(int width) {
    if (!has(static_cast<std::size_t>(width))) {
      ok_ = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(d_[pos_ + i]) << (8 * i);
    pos_ += static_cast<std::size_t>(width);
    return v;
  }
  std::uint8_t u8() { return static_cast<std::uint8_t>(u(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(u(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(u(4)); }
  std::uint64_t u64() { return u(8); }
  std::string text(std::size_t count) {
    if (!has(count)) {
      ok_ = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(d_ + pos_), count);
    pos_ += count;
    return s;
  }

 private:
  const std::uint8_t* d_;
  std::size_t n_;
  std::size_t pos_;
  bool ok_ = true;
};

}  // namespace kv
