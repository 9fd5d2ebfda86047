#pragma once
// The events of a JSON reader, written down so that two readers can be
// compared: nlohmann::json's strict SAX parser and ScanJson.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/JsonScan.h"

namespace kv::test {

// Every event as a line: its kind, and its value exactly (a double's bits).
class JsonRecorder final : public nlohmann::json::json_sax_t {
 public:
  std::vector<std::string> events;

  bool null() override { return Add("null"); }
  bool boolean(bool v) override { return Add(v ? "true" : "false"); }
  bool number_integer(number_integer_t v) override { return Add("int " + std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Add("uint " + std::to_string(v)); }
  bool number_float(number_float_t v, const std::string& token) override {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
    return Add(std::string("float ") + hex + " " + token);
  }
  bool string(std::string& v) override { return Add("string " + v); }
  bool binary(binary_t&) override { return Add("binary"); }
  bool start_object(std::size_t n) override { return Add("{ " + std::to_string(n)); }
  bool key(std::string& k) override { return Add("key " + k); }
  bool end_object() override { return Add("}"); }
  bool start_array(std::size_t n) override { return Add("[ " + std::to_string(n)); }
  bool end_array() override { return Add("]"); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Add(std::string e) {
    events.push_back(std::move(e));
    return true;
  }
};

struct JsonRun {
  bool accepted;
  std::vector<std::string> events;
};

inline JsonRun WithNlohmann(const std::string& text) {
  JsonRecorder r;
  const bool ok = nlohmann::json::sax_parse(text, &r, nlohmann::json::input_format_t::json, true);
  return {ok, std::move(r.events)};
}

inline JsonRun WithScanner(const std::string& text) {
  JsonRecorder r;
  const bool ok = ScanJson(text, r);
  return {ok, std::move(r.events)};
}

}  // namespace kv::test
