#include "platform/JsonScan.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

namespace kv {
namespace {

using Token = JsonLexer::Token;

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

constexpr std::array<bool, 256> kWhiteSpace = [] {
  std::array<bool, 256> space{};
  for (unsigned char c : {' ', '\n', '\r', '\t'}) space[c] = true;
  return space;
}();

// Bytes a string holds as they are: printable ASCII other than '"' and '\'.
constexpr std::array<bool, 256> kPlainStringByte = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

int HexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendCodePoint(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Digits eight at a time while eight more are digits and fit into the first
// 19 (`counted` so far); the rest of a run is taken one by one.
const unsigned char* TakeEights(const unsigned char* p, const unsigned char* end, std::uint64_t& digits, int& counted) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8 && counted <= 19 - 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);  // the first byte lowest
      // Each byte a digit: a high half of 3, and no carry into it from adding 6.
      if ((((word & 0xF0F0F0F0F0F0F0F0) | (((word + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) !=
           0x3333333333333333))
        break;
      word -= 0x3030303030303030;
      word = word * 10 + (word >> 8);  // two digits in every other byte
      word = (((word & 0x000000FF000000FF) * (100 + (std::uint64_t{1000000} << 32)) +
               ((word >> 16) & 0x000000FF000000FF) * (1 + (std::uint64_t{10000} << 32))) >>
              32);
      digits = digits * 100000000 + (word & 0xFFFFFFFF);
      counted += 8;
      p += 8;
    }
  }
  return p;
}

// The power of ten of the leading digit of a well-formed JSON number that is
// not zero, saturated far beyond the range of a double.
long long DecimalExponent(const unsigned char* p, const unsigned char* end) {
  constexpr long long kSaturated = 1000000000;
  if (*p == '-') ++p;
  long long lead = 0;
  bool found = false;
  for (; p != end && IsDigit(*p); ++p, ++lead)
    if (!found && *p != '0') found = true, lead = 0;
  long long exponent = found ? lead - 1 : 0;
  if (p != end && *p == '.') {
    long long place = 0;
    for (++p; p != end && IsDigit(*p); ++p) {
      --place;
      if (!found && *p != '0') found = true, exponent = place;
    }
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long long e = 0;
    for (; p != end && IsDigit(*p); ++p)
      if (e < kSaturated) e = e * 10 + (*p - '0');
    exponent += negative ? -e : e;
  }
  return exponent;
}

// digits / 10^k as the nearest double (ties to even), for digits > 0 and
// 1 <= k <= 22, in integers: 10^k = 5^k 2^k, and 5^k is below 2^52, so the
// quotient of the digits moved to the top of 128 bits by 5^k has at least 75
// bits, and its remainder tells whether anything lies beyond them. Numbers
// written with 17 to 19 digits, as the variable files hold many, are read
// here with less than half the work from_chars takes.
double DividedByPowerOfTen(std::uint64_t digits, int k) {
  static constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, 23> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
    return powers;
  }();
  using U128 = unsigned __int128;
  const std::uint64_t five = kPowersOfFive[static_cast<std::size_t>(k)];
  const int shift = 64 + std::countl_zero(digits);  // the top bit of the numerator is bit 127
  const U128 numerator = static_cast<U128>(digits) << shift;
  const U128 quotient = numerator / five;
  const bool remainder = numerator - quotient * five != 0;
  const auto high = static_cast<std::uint64_t>(quotient >> 64);
  const int length = 64 + (64 - std::countl_zero(high));  // the quotient's bits; at least 75
  const int below = length - 64;                          // bits under the top 64
  const auto top = static_cast<std::uint64_t>(quotient >> below);
  const bool beyond = remainder || (quotient & ((U128{1} << below) - 1)) != 0;
  // The top 64 bits rounded to 53.
  std::uint64_t mantissa = top >> 11;
  const std::uint64_t rest = top & 0x7FF, half = 0x400;
  if (rest > half || (rest == half && (beyond || (mantissa & 1) != 0))) ++mantissa;
  // mantissa * 2^power, a normal double: its bits are put together directly.
  int power = below + 11 - shift - k;
  if (mantissa == std::uint64_t{1} << 53) {
    mantissa >>= 1;
    ++power;
  }
  const std::uint64_t bits =
      static_cast<std::uint64_t>(power + 52 + 1023) << 52 | (mantissa & ((std::uint64_t{1} << 52) - 1));
  return std::bit_cast<double>(bits);
}

// A well-formed JSON number as the nearest double (ties to even), as strtod
// gives it: too small a number becomes zero, too large an infinity.
double ToDouble(const unsigned char* begin, const unsigned char* end) {
  double value = 0;
  const auto r = std::from_chars(reinterpret_cast<const char*>(begin), reinterpret_cast<const char*>(end), value);
  if (r.ec == std::errc()) return value;
  const bool negative = *begin == '-';
  if (DecimalExponent(begin, end) > 0)
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  return negative ? -0.0 : 0.0;
}

}  // namespace

JsonLexer::JsonLexer(std::string_view text)
    : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

Token JsonLexer::Next() {
  if (first_) {
    first_ = false;
    if (p_ != end_ && *p_ == 0xEF) {
      if (end_ - p_ < 3 || p_[1] != 0xBB || p_[2] != 0xBF) return Token::Error;
      p_ += 3;
    }
  }
  const unsigned char* p = p_;
  while (p != end_ && kWhiteSpace[*p]) ++p;
  p_ = p;
  if (p_ == end_) return Token::End;
  switch (*p_) {
    case '\0': return Token::End;  // as in nlohmann's reader, which takes it for the end of a C string
    case '[': ++p_; return Token::BeginArray;
    case ']': ++p_; return Token::EndArray;
    case '{': ++p_; return Token::BeginObject;
    case '}': ++p_; return Token::EndObject;
    case ':': ++p_; return Token::NameSeparator;
    case ',': ++p_; return Token::ValueSeparator;
    case 't': return ScanLiteral("true", Token::True);
    case 'f': return ScanLiteral("false", Token::False);
    case 'n': return ScanLiteral("null", Token::Null);
    case '"': ++p_; return ScanString();
    default: return *p_ == '-' || IsDigit(*p_) ? ScanNumber() : Token::Error;
  }
}

Token JsonLexer::ScanLiteral(std::string_view word, Token token) {
  if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
    return Token::Error;
  p_ += word.size();
  return token;
}

Token JsonLexer::ScanString() {
  text_.clear();
  while (true) {
    const unsigned char* run = p_;
    while (p_ != end_ && kPlainStringByte[*p_]) ++p_;
    text_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p_ - run));
    if (p_ == end_) return Token::Error;
    if (*p_ == '"') {
      ++p_;
      return Token::String;
    }
    if (*p_ == '\\') {
      ++p_;
      if (!AppendEscape()) return Token::Error;
    } else if (*p_ < 0x20 || !AppendUtf8()) {
      return Token::Error;
    }
  }
}

// After a backslash: one escape, a surrogate pair as one code point.
bool JsonLexer::AppendEscape() {
  if (p_ == end_) return false;
  switch (*p_++) {
    case '"': text_ += '"'; return true;
    case '\\': text_ += '\\'; return true;
    case '/': text_ += '/'; return true;
    case 'b': text_ += '\b'; return true;
    case 'f': text_ += '\f'; return true;
    case 'n': text_ += '\n'; return true;
    case 'r': text_ += '\r'; return true;
    case 't': text_ += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  auto hex4 = [this]() -> int {
    if (end_ - p_ < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = HexDigit(*p_++);
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    return v;
  };
  int cp = hex4();
  if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
    p_ += 2;
    const int low = hex4();
    if (low < 0xDC00 || low > 0xDFFF) return false;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendCodePoint(text_, static_cast<std::uint32_t>(cp));
  return true;
}

// One well-formed UTF-8 sequence of two to four bytes (no overlong form, no
// surrogate, nothing beyond U+10FFFF).
bool JsonLexer::AppendUtf8() {
  const unsigned char c = *p_;
  int trail = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    trail = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    trail = 2;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    trail = 3;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return false;
  }
  if (end_ - p_ <= trail || p_[1] < low || p_[1] > high) return false;
  for (int i = 2; i <= trail; ++i)
    if (p_[i] < 0x80 || p_[i] > 0xBF) return false;
  text_.append(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(trail + 1));
  p_ += trail + 1;
  return true;
}

// An integer that fits 64 bits is read here, and so is a number of at most
// 19 digits whose digits and power of ten are both exact doubles: one
// multiplication or division of the two is then correctly rounded (Clinger's
// fast path); so is one of at most 19 digits with a power of ten from -22 to
// -1, divided in integers. Any other number is read by from_chars.
Token JsonLexer::ScanNumber() {
  const unsigned char* const start = p_;
  const unsigned char* p = p_;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (p == end_ || !IsDigit(*p)) return Token::Error;
  std::uint64_t digits = 0;  // the first 19 digits of the integer and fraction parts
  int counted = 0;           // digits taken into it, leading zeros included
  bool dropped = false;      // digits beyond those
  auto take = [&](unsigned char c) {
    if (counted < 19) {
      digits = digits * 10 + (c - '0');
      ++counted;
    } else {
      dropped = true;
    }
  };
  if (*p == '0') {
    ++p;
  } else {
    p = TakeEights(p, end_, digits, counted);
    while (p != end_ && IsDigit(*p)) take(*p++);
  }
  bool integral = true;
  int fractionDigits = 0;
  if (p != end_ && *p == '.') {
    ++p;
    if (p == end_ || !IsDigit(*p)) return Token::Error;
    const unsigned char* fraction = p;
    p = TakeEights(p, end_, digits, counted);
    while (p != end_ && IsDigit(*p)) take(*p++);
    fractionDigits = static_cast<int>(p - fraction);
    integral = false;
  }
  int exponent = 0;
  bool smallExponent = true;
  if (p != end_ && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativeExponent = p != end_ && *p == '-';
    if (p != end_ && (*p == '+' || *p == '-')) ++p;
    if (p == end_ || !IsDigit(*p)) return Token::Error;
    for (; p != end_ && IsDigit(*p); ++p) {
      if (exponent < 10000)
        exponent = exponent * 10 + (*p - '0');
      else
        smallExponent = false;
    }
    if (negativeExponent) exponent = -exponent;
    integral = false;
  }
  p_ = p;

  if (integral) {
    // Up to 19 digits always fit; a longer number is counted again with care.
    std::uint64_t magnitude = digits;
    bool fits = true;
    if (dropped) {
      magnitude = 0;
      for (const unsigned char* d = start + (negative ? 1 : 0); fits && d != p; ++d) {
        const unsigned v = *d - '0';
        fits = magnitude <= (std::numeric_limits<std::uint64_t>::max() - v) / 10;
        magnitude = magnitude * 10 + v;
      }
    }
    constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
    if (fits && !negative) {
      unsigned_ = magnitude;
      return Token::Unsigned;
    }
    if (fits && magnitude <= kMostNegative) {
      integer_ =
          magnitude == kMostNegative ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
      return Token::Integer;
    }
  }

  floatText_ = {reinterpret_cast<const char*>(start), static_cast<std::size_t>(p - start)};
  static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t kExactDigits = std::uint64_t{1} << 53;
  const int power = exponent - fractionDigits;
  if (!dropped && smallExponent && digits <= kExactDigits && power >= -22 && power <= 22) {
    const double m = static_cast<double>(digits);
    const double v = power < 0 ? m / kExactPowers[-power] : m * kExactPowers[power];
    float_ = negative ? -v : v;
  } else if (!dropped && smallExponent && digits != 0 && power >= -22 && power < 0) {
    const double v = DividedByPowerOfTen(digits, -power);
    float_ = negative ? -v : v;
  } else {
    float_ = ToDouble(start, p);
  }
  return Token::Float;
}

}  // namespace kv
