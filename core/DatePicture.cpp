#include "core/DatePicture.h"

#include <cstdio>

#include "platform/Dates.h"

namespace kv {
namespace {

bool IsFieldLetter(char c) {
  return c == 'd' || c == 'D' || c == 'm' || c == 'M' || c == 'y' || c == 'Y';
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Body(const std::string& picture) {
  std::string body = picture;
  if (body.size() >= 2 && (body[0] == 'D' || body[0] == 'd') && body[1] == '(') body = body.substr(2);
  if (!body.empty() && body.back() == ')') body.pop_back();
  return body;
}

}  // namespace

std::string DatePictureOrder(const std::string& picture) {
  std::string order;
  const std::string body = Body(picture);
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
  const std::string body = Body(picture);
  std::string out;
  char buf[16];
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    char width = i + 1 < body.size() ? body[i + 1] : '\0';
    if (IsFieldLetter(c) && (width == '1' || width == '2')) {
      switch (Lower(c)) {
        case 'm': std::snprintf(buf, sizeof buf, "%02d", m); break;
        case 'd': std::snprintf(buf, sizeof buf, "%02d", d); break;
        default:
          if (width == '2') std::snprintf(buf, sizeof buf, "%04d", y);
          else std::snprintf(buf, sizeof buf, "%02d", ((y % 100) + 100) % 100);
      }
      out += buf;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace kv
