#pragma once
// The part of JSON that Google Benchmark writes: objects, arrays, strings,
// numbers, true, false and null. parseJson throws std::runtime_error with
// the offset of the first character it cannot read.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bench_table {

struct JsonValue {
  enum class Kind { Null, Boolean, Number, Text, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0.0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue, std::less<>> members;

  // The member `key` of an object, nullptr when absent.
  const JsonValue* find(std::string_view key) const;
  std::string textAt(std::string_view key) const;  // "" unless a text
  double numberAt(std::string_view key) const;     // 0 unless a number
};

JsonValue parseJson(std::string_view text);

}  // namespace bench_table
