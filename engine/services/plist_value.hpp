#pragma once
// One value of a property list: dictionary, array, string, real, integer,
// boolean, date or data.
//
// Scalars keep their text as it stood in the file, and numbers are read
// through it: toInt() takes the base-10 prefix (blanks, optional sign,
// digits), so "12.000000" gives 12; toReal() takes the decimal prefix. That
// holds whatever the element was, so a count written as a real, an integer
// or a string reads the same. Anything without a number, and any missing
// key, gives nullopt, never a silent 0.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistValue {
 public:
  enum class Kind { Dictionary, Array, String, Real, Integer, Boolean, Date, Data };
  using Dictionary = std::map<std::string, PlistValue, std::less<>>;
  using Array = std::vector<PlistValue>;

  // An empty dictionary.
  PlistValue() = default;
  static PlistValue dictionary() { return PlistValue(); }
  static PlistValue array();
  static PlistValue string(std::string text);
  static PlistValue real(double number);
  static PlistValue integer(std::int64_t number);
  static PlistValue boolean(bool flag);
  static PlistValue date(std::string isoText);
  static PlistValue data(std::vector<std::uint8_t> bytes);
  // A string, real, integer or date element with its text as read.
  static PlistValue scalar(Kind kind, std::string text);

  Kind kind() const { return kind_; }
  bool isDictionary() const { return kind_ == Kind::Dictionary; }
  bool isArray() const { return kind_ == Kind::Array; }

  // Scalars. A boolean reads as 1 or 0; dictionaries, arrays and data have
  // no number and no text.
  std::optional<std::int32_t> toInt() const;
  std::optional<double> toReal() const;
  // A boolean's flag; for other scalars, whether their number is not 0.
  std::optional<bool> toBool() const;
  std::optional<std::string_view> toText() const;
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  // Dictionaries (nullptr or nullopt when this is no dictionary or the key
  // is missing).
  const PlistValue* find(std::string_view key) const;
  std::optional<std::int32_t> intAt(std::string_view key) const;
  std::optional<double> realAt(std::string_view key) const;
  std::optional<bool> boolAt(std::string_view key) const;
  std::optional<std::string_view> textAt(std::string_view key) const;
  // Turns a non-dictionary into one.
  PlistValue& set(std::string key, PlistValue value);
  const Dictionary& members() const { return members_; }

  // Arrays.
  PlistValue& append(PlistValue value);
  const Array& items() const { return items_; }

  friend bool operator==(const PlistValue& a, const PlistValue& b);

 private:
  explicit PlistValue(Kind kind) : kind_(kind) {}
  bool isScalar() const;

  Kind kind_ = Kind::Dictionary;
  std::string text_;                // string, real, integer, date; "true"/"false" for a boolean
  std::vector<std::uint8_t> bytes_;  // data
  Array items_;
  Dictionary members_;
};

// A compact one-line form for test messages: {a = 1; b = (x, y)}.
std::ostream& operator<<(std::ostream& out, const PlistValue& value);
std::ostream& operator<<(std::ostream& out, PlistValue::Kind kind);

}  // namespace engine
