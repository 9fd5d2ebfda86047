#pragma once
// Small UTF-8 text helpers: positions and widths count characters, not bytes,
// because separators and currency symbols may be several bytes long.

#include <string>
#include <vector>

namespace kv {

// The characters of a UTF-8 text, one per element. A stray byte that starts no
// valid sequence is kept as a character of its own.
std::vector<std::string> Utf8Chars(const std::string& text);
std::size_t CharCount(const std::string& text);

// Every occurrence of `from` replaced by `to`; an empty `from` changes nothing.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

// Blanks in front until the text is `width` characters wide.
std::string PadLeft(const std::string& text, std::size_t width);

// The value of the number at the start of a text written with a full stop
// (blanks, an optional sign, digits, a point, digits); 0 when there is none.
double LeadingValue(const std::string& text);

}  // namespace kv
