// The property-list reader on arbitrary text. Beyond not crashing:
//  - a rejected text has a status and a message;
//  - an accepted one stays inside the limits (nesting depth, value count);
//  - every accessor answers on whatever was read (numbers, text, keys that
//    are present and keys that are not);
//  - writing the value and reading it back gives an equal value.

#include <sstream>

#include "engine/services/plist_reader.hpp"
#include "engine/services/plist_writer.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using engine::PlistValue;

// Small limits, so that inputs of a few kilobytes reach them.
constexpr engine::PlistLimits kLimits{.maxBytes = 3000, .maxDepth = 12, .maxValues = 500};

void readScalar(const PlistValue& value) {
  const auto text = value.toText();
  const auto number = value.toReal();
  const auto flag = value.toBool();
  (void)value.toInt();
  fuzz::require(flag.has_value() == number.has_value(), "toBool answers exactly when toReal does");
  if (value.kind() != PlistValue::Kind::Data) fuzz::require(text.has_value(), "a scalar has text");
}

void readDictionary(const PlistValue& dictionary) {
  for (const auto& [key, member] : dictionary.members()) {
    fuzz::require(dictionary.find(key) == &member, "find gives the member of its key");
    fuzz::require(dictionary.intAt(key) == member.toInt(), "intAt reads the member");
    fuzz::require(dictionary.realAt(key) == member.toReal(), "realAt reads the member");
    fuzz::require(dictionary.boolAt(key) == member.toBool(), "boolAt reads the member");
    fuzz::require(dictionary.textAt(key) == member.toText(), "textAt reads the member");
  }
  // Sorts after every key, so it cannot be one.
  const std::string absent = (dictionary.members().empty() ? "" : dictionary.members().rbegin()->first) + "!";
  fuzz::require(!dictionary.find(absent) && !dictionary.intAt(absent) && !dictionary.realAt(absent) &&
                    !dictionary.textAt(absent),
                "a missing key gives nothing");
}

// Reads every value below `value` (at `depth`, the root being 1); returns
// how many values there are.
std::size_t readAll(const PlistValue& value, int depth) {
  fuzz::require(depth <= kLimits.maxDepth, "an accepted value nests no deeper than the limit");
  std::size_t count = 1;
  if (value.isDictionary()) {
    readDictionary(value);
    for (const auto& member : value.members()) count += readAll(member.second, depth + 1);
  } else if (value.isArray()) {
    fuzz::require(!value.find("") && !value.intAt("") && !value.textAt(""), "an array has no keys");
    for (const PlistValue& item : value.items()) count += readAll(item, depth + 1);
  } else {
    readScalar(value);
  }
  return count;
}

void requireRoundTrip(const PlistValue& value) {
  const std::string written = engine::formatPlist(value);
  const auto reread = engine::parsePlist(written, "written again");
  if (!reread) fuzz::fail("the written value does not read back: " + reread.message + "\n" + written);
  if (!(reread.value == value)) {
    std::ostringstream why;
    why << "the written value reads back different:\n  " << value << "\n  " << reread.value << "\n" << written;
    fuzz::fail(why.str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::silenceEngineLog();
  const auto result = engine::parsePlist(fuzz::textOf(data, size), "fuzz input", kLimits);
  if (!result) {
    fuzz::require(result.status != engine::PlistStatus::Ok && !result.message.empty(),
                  "a rejected text says why");
    return 0;
  }
  // A repeated key keeps one value, so the count may be below what was read.
  fuzz::require(readAll(result.value, 1) <= kLimits.maxValues, "an accepted value holds no more values than allowed");
  std::ostringstream printed;
  printed << result.value;
  requireRoundTrip(result.value);
  return 0;
}
