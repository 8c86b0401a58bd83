/*
 * Builds, reads, compares and prints property list values. Scalars are held as text, and the
 * number readers parse that text on request: leading blanks and a plus sign are skipped, then the
 * numeric prefix is converted. The typed scalar factories funnel into scalar(). The lookups by key
 * go through find() and then the matching conversion, so a missing key and an unreadable number
 * both come out as nullopt.
 */
#include "engine/services/plist_value.hpp"

#include <charconv>
#include <cmath>
#include <ostream>

#include "engine/services/number_text.hpp"

namespace engine {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The text after leading blanks and an optional '+' (from_chars takes '-' only).
std::string_view numberStart(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  // The plus stays before a minus, so "+-5" is refused instead of reading as -5; a lone "+" is
  // refused as well.
  if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
  return text;
}

std::optional<std::int32_t> integerPrefix(std::string_view text) {
  text = numberStart(text);
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Text after the digits is ignored, so "12.7" gives 12, but "3000000000" doesn't fit 32 bits and
  // gives nothing.
  if (error != std::errc()) return std::nullopt;
  return number;
}

std::optional<double> realPrefix(std::string_view text) {
  text = numberStart(text);
  double number = 0;
  const auto [end, error] = parseDouble(text.data(), text.data() + text.size(), number);
  // The parser accepts "inf" and "nan" as numbers; they are turned away here.
  if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace

PlistValue PlistValue::array() { return PlistValue(Kind::Array); }

PlistValue PlistValue::scalar(Kind kind, std::string text) {
  PlistValue value(kind);
  value.text_ = std::move(text);
  return value;
}

PlistValue PlistValue::string(std::string text) { return scalar(Kind::String, std::move(text)); }
PlistValue PlistValue::real(double number) { return scalar(Kind::Real, shortestText(number)); }
PlistValue PlistValue::integer(std::int64_t number) { return scalar(Kind::Integer, std::to_string(number)); }
// toInt() and toReal() compare with the exact spelling "true".
PlistValue PlistValue::boolean(bool flag) { return scalar(Kind::Boolean, flag ? "true" : "false"); }
PlistValue PlistValue::date(std::string isoText) { return scalar(Kind::Date, std::move(isoText)); }

PlistValue PlistValue::data(std::vector<std::uint8_t> bytes) {
  PlistValue value(Kind::Data);
  value.bytes_ = std::move(bytes);
  return value;
}

bool PlistValue::isScalar() const {
  return kind_ != Kind::Dictionary && kind_ != Kind::Array && kind_ != Kind::Data;
}

std::optional<std::int32_t> PlistValue::toInt() const {
  if (kind_ == Kind::Boolean) return text_ == "true" ? 1 : 0;
  return isScalar() ? integerPrefix(text_) : std::nullopt;
}

std::optional<double> PlistValue::toReal() const {
  if (kind_ == Kind::Boolean) return text_ == "true" ? 1.0 : 0.0;
  return isScalar() ? realPrefix(text_) : std::nullopt;
}

std::optional<bool> PlistValue::toBool() const {
  // Goes through the number, so a string "0.5" is true, "0" is false and "yes" gives nothing.
  const auto number = toReal();
  if (!number) return std::nullopt;
  return *number != 0.0;
}

std::optional<std::string_view> PlistValue::toText() const {
  if (!isScalar()) return std::nullopt;
  // The view points into this value's own text and is valid only while the value lives unchanged.
  return std::string_view(text_);
}

const PlistValue* PlistValue::find(std::string_view key) const {
  if (kind_ != Kind::Dictionary) return nullptr;
  // The map's transparent comparison takes the view without building a std::string.
  const auto member = members_.find(key);
  return member != members_.end() ? &member->second : nullptr;
}

std::optional<std::int32_t> PlistValue::intAt(std::string_view key) const {
  const PlistValue* member = find(key);
  return member != nullptr ? member->toInt() : std::nullopt;
}

std::optional<double> PlistValue::realAt(std::string_view key) const {
  const PlistValue* member = find(key);
  return member != nullptr ? member->toReal() : std::nullopt;
}

std::optional<bool> PlistValue::boolAt(std::string_view key) const {
  const PlistValue* member = find(key);
  return member != nullptr ? member->toBool() : std::nullopt;
}

std::optional<std::string_view> PlistValue::textAt(std::string_view key) const {
  const PlistValue* member = find(key);
  return member != nullptr ? member->toText() : std::nullopt;
}

PlistValue& PlistValue::set(std::string key, PlistValue value) {
  // The reset drops whatever the value held before, such as an array's items.
  if (kind_ != Kind::Dictionary) *this = dictionary();
  // An existing key has its value replaced. The reference stays valid when other keys are added,
  // as map nodes don't move.
  return members_.insert_or_assign(std::move(key), std::move(value)).first->second;
}

PlistValue& PlistValue::append(PlistValue value) {
  if (kind_ != Kind::Array) *this = array();
  // The reference is good only until the next append, which may move the items.
  return items_.emplace_back(std::move(value));
}

bool operator==(const PlistValue& a, const PlistValue& b) {
  // Numbers compare by spelling: a real "1.0" differs from a real "1", and a real from an integer
  // with the same text.
  return a.kind_ == b.kind_ && a.text_ == b.text_ && a.bytes_ == b.bytes_ && a.items_ == b.items_ &&
         a.members_ == b.members_;
}

std::ostream& operator<<(std::ostream& out, PlistValue::Kind kind) {
  // Must follow the order of Kind, whose value is the index.
  static constexpr const char* kNames[] = {"dictionary", "array", "string", "real",
                                          "integer",    "boolean", "date", "data"};
  return out << kNames[static_cast<int>(kind)];
}

std::ostream& operator<<(std::ostream& out, const PlistValue& value) {
  switch (value.kind()) {
    case PlistValue::Kind::Dictionary: {
      out << '{';
      // Empty for the first member, so separators fall only between members.
      const char* separator = "";
      for (const auto& [key, member] : value.members()) {
        out << separator << key << " = " << member;
        separator = "; ";
      }
      return out << '}';
    }
    case PlistValue::Kind::Array: {
      out << '(';
      const char* separator = "";
      for (const PlistValue& item : value.items()) {
        out << separator << item;
        separator = ", ";
      }
      return out << ')';
    }
    case PlistValue::Kind::String:
      return out << '"' << *value.toText() << '"';
    case PlistValue::Kind::Data:
      return out << "<" << value.bytes().size() << " bytes>";
    // The remaining kinds are scalars, so toText() has a value.
    default:
      return out << *value.toText();
  }
}

}  // namespace engine
