#pragma once
// A strict JSON reader (RFC 8259) over text held in memory, several times
// faster than nlohmann::json's SAX parser on the variable files. It reports to
// a handler with the callbacks of nlohmann's SAX interface and accepts exactly
// what nlohmann::json::sax_parse accepts in strict mode (a UTF-8 byte order
// mark in front and a NUL byte as the end of the text included), with the same
// events in the same order, so a handler written for one reads the same with
// the other.
//
// It does not call parse_error: a text that is not JSON makes ScanJson return
// false after the events up to the fault. The nesting is kept in a list, not
// on the call stack, so no depth overflows the stack.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class JsonLexer {
 public:
  enum class Token : std::uint8_t {
    BeginArray,
    BeginObject,
    EndArray,
    EndObject,
    NameSeparator,
    ValueSeparator,
    Null,
    True,
    False,
    String,
    Unsigned,
    Integer,
    Float,
    End,
    Error
  };

  explicit JsonLexer(std::string_view text);

  Token Next();

  // The text of the last String token.
  std::string& Text() { return text_; }
  // The last Float token as written; good while the text scanned is.
  std::string_view FloatText() const { return floatText_; }
  std::uint64_t UnsignedValue() const { return unsigned_; }
  std::int64_t IntegerValue() const { return integer_; }
  // Infinite when the number lies beyond the range of a double.
  double FloatValue() const { return float_; }

 private:
  Token ScanString();
  Token ScanNumber();
  Token ScanLiteral(std::string_view word, Token token);
  bool AppendEscape();
  bool AppendUtf8();

  const unsigned char* p_;
  const unsigned char* end_;
  bool first_ = true;
  std::string text_;
  std::string_view floatText_;
  std::uint64_t unsigned_ = 0;
  std::int64_t integer_ = 0;
  double float_ = 0;
};

// Reads the whole text, calling the handler for each value; false when the
// text is not a single JSON value with nothing but white space around it, or
// when a callback returned false. A handler that declares a static member
// `kIgnoresNumberText` gets an empty text with each floating-point number,
// which spares copying it.
template <class Handler>
bool ScanJson(std::string_view text, Handler& handler) {
  using T = JsonLexer::Token;
  constexpr auto kUnknownSize = static_cast<std::size_t>(-1);
  JsonLexer lex(text);
  std::vector<bool> inArray;      // one entry per open container, innermost last
  bool inInnermostArray = false;  // inArray.back(), kept at hand
  std::string floatText;
  T token = lex.Next();
  bool skipToContainer = false;
  while (true) {
    if (!skipToContainer) {
      switch (token) {
        case T::BeginObject:
          if (!handler.start_object(kUnknownSize)) return false;
          if ((token = lex.Next()) == T::EndObject) {
            if (!handler.end_object()) return false;
            break;
          }
          if (token != T::String || !handler.key(lex.Text()) || lex.Next() != T::NameSeparator) return false;
          inArray.push_back(false);
          inInnermostArray = false;
          token = lex.Next();
          continue;
        case T::BeginArray:
          if (!handler.start_array(kUnknownSize)) return false;
          if ((token = lex.Next()) == T::EndArray) {
            if (!handler.end_array()) return false;
            break;
          }
          inArray.push_back(true);
          inInnermostArray = true;
          continue;
        case T::Null:
          if (!handler.null()) return false;
          break;
        case T::True:
        case T::False:
          if (!handler.boolean(token == T::True)) return false;
          break;
        case T::String:
          if (!handler.string(lex.Text())) return false;
          break;
        case T::Unsigned:
          if (!handler.number_unsigned(lex.UnsignedValue())) return false;
          break;
        case T::Integer:
          if (!handler.number_integer(lex.IntegerValue())) return false;
          break;
        case T::Float: {
          const double v = lex.FloatValue();
          if (!std::isfinite(v)) return false;
          if constexpr (requires { Handler::kIgnoresNumberText; }) {
            static const std::string kNoText;
            if (!handler.number_float(v, kNoText)) return false;
          } else {
            floatText.assign(lex.FloatText());
            if (!handler.number_float(v, floatText)) return false;
          }
          break;
        }
        default: return false;
      }
    }
    skipToContainer = false;
    // A value is complete: go on in the container it belongs to.
    if (inArray.empty()) return lex.Next() == T::End;
    token = lex.Next();
    if (inInnermostArray) {
      if (token == T::ValueSeparator) {
        token = lex.Next();
        continue;
      }
      if (token != T::EndArray || !handler.end_array()) return false;
    } else {
      if (token == T::ValueSeparator) {
        if (lex.Next() != T::String || !handler.key(lex.Text()) || lex.Next() != T::NameSeparator) return false;
        token = lex.Next();
        continue;
      }
      if (token != T::EndObject || !handler.end_object()) return false;
    }
    inArray.pop_back();
    inInnermostArray = !inArray.empty() && inArray.back();
    skipToContainer = true;
  }
}

}  // namespace kv
