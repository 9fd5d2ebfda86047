#include "core/DatePicture.h"

#include <cstdio>
#include <string_view>

#include "platform/Dates.h"

namespace kv {
namespace {

bool IsFieldLetter(char c) { return c == 'd' || c == 'D' || c == 'm' || c == 'M' || c == 'y' || c == 'Y'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Body(std::string_view picture) {
  if (picture.size() >= 2 && (picture[0] == 'D' || picture[0] == 'd') && picture[1] == '(') picture.remove_prefix(2);
  if (!picture.empty() && picture.back() == ')') picture.remove_suffix(1);
  return picture;
}

// Writes a number that is not negative in at least `width` digits at `out`,
// as "%0*d" would; returns the end of what it wrote.
char* PutDigits(char* out, int value, int width) {
  char buf[12];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int k = n; k < width; ++k) *out++ = '0';
  while (n > 0) *out++ = buf[--n];
  return out;
}

// The most a picture's character can become: a field of two characters is
// at most eleven ("%04d" of the least int).
constexpr std::size_t kMostPerCharacter = 6;

}  // namespace

std::string DatePictureOrder(const std::string& picture) {
  std::string order;
  const std::string_view body = Body(picture);
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (IsFieldLetter(body[i]) && (i + 1 < body.size()) && (body[i + 1] == '1' || body[i + 1] == '2')) {
      order += Lower(body[i]);
      ++i;
    }
  }
  return order;
}

std::string FormatDatePicture(long dayNumber, const std::string& picture) {
  int y, m, d;
  SplitDate(dayNumber, y, m, d);
  const std::string_view body = Body(picture);
  // Written into a buffer on the stack for any usual picture, and made a
  // text once.
  char local[96];
  std::string large;
  char* const text = body.size() * kMostPerCharacter <= sizeof local
                         ? local
                         : (large.resize(body.size() * kMostPerCharacter), large.data());
  char* out = text;
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    char width = i + 1 < body.size() ? body[i + 1] : '\0';
    if (IsFieldLetter(c) && (width == '1' || width == '2')) {
      switch (Lower(c)) {
        case 'm': out = PutDigits(out, m, 2); break;
        case 'd': out = PutDigits(out, d, 2); break;
        default:
          if (width != '2') {
            out = PutDigits(out, ((y % 100) + 100) % 100, 2);
          } else if (y >= 0) {
            out = PutDigits(out, y, 4);
          } else {
            char buf[16];
            const int n = std::snprintf(buf, sizeof buf, "%04d", y);
            for (int k = 0; k < n; ++k) *out++ = buf[k];
          }
      }
      ++i;
    } else {
      *out++ = c;
    }
  }
  return std::string(text, static_cast<std::size_t>(out - text));
}

}  // namespace kv
