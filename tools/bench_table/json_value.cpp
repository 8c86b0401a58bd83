/*
 * Builds a JsonValue tree from JSON text by recursive descent and looks members up in it. The
 * parsing methods share one cursor, at_, which only moves forward: any() picks a reader from the
 * next character, and object() and array() call any() again for what they hold. Each reader leaves
 * the cursor just past what it read, and fail() ends the parse by throwing.
 */
#include "json_value.hpp"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace bench_table {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JsonValue document() {
    JsonValue value = any();
    skipSpace();
    // For "{} x" the value ends at offset 2, the space is skipped, and the parse fails at offset
    // 3.
    if (at_ != text_.size()) fail("text after the document");
    return value;
  }

 private:
  [[noreturn]] void fail(const char* what) const {
    throw std::runtime_error(std::string("JSON: ") + what + " at offset " + std::to_string(at_));
  }

  void skipSpace() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }

  bool take(char expected) {
    skipSpace();
    if (at_ < text_.size() && text_[at_] == expected) {
      ++at_;
      return true;
    }
    return false;
  }

  void expect(char expected) {
    if (!take(expected)) fail("unexpected character");
  }

  bool takeWord(std::string_view word) {
    // Compares a prefix only: "nullx" matches null, and the x is left for the caller to reject.
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  JsonValue any() {
    skipSpace();
    if (at_ >= text_.size()) fail("unexpected end");
    JsonValue value;
    const char c = text_[at_];
    if (c == '{') return object();
    if (c == '[') return array();
    if (c == '"') {
      value.kind = JsonValue::Kind::Text;
      value.text = string();
    } else if (const bool isTrue = takeWord("true"); isTrue || takeWord("false")) {
      value.kind = JsonValue::Kind::Boolean;
      value.boolean = isTrue;
    } else if (takeWord("null")) {
      value.kind = JsonValue::Kind::Null;
    } else {
      value.kind = JsonValue::Kind::Number;
      value.number = number();
    }
    return value;
  }

  JsonValue object() {
    JsonValue value;
    value.kind = JsonValue::Kind::Object;
    expect('{');
    if (take('}')) return value;
    do {
      // string() tests the character at the cursor without skipping space, so it is done here.
      skipSpace();
      std::string key = string();
      expect(':');
      // A repeated key overwrites the earlier value. After a comma another key is required, so
      // {"a":1,} fails in string().
      value.members[std::move(key)] = any();
    } while (take(','));
    expect('}');
    return value;
  }

  JsonValue array() {
    JsonValue value;
    value.kind = JsonValue::Kind::Array;
    expect('[');
    if (take(']')) return value;
    do {
      value.items.push_back(any());
    } while (take(','));
    expect(']');
    return value;
  }

  // Escapes other than \uXXXX are kept as their character; \uXXXX (not in
  // benchmark names) becomes '?'.
  std::string string() {
    if (at_ >= text_.size() || text_[at_] != '"') fail("a string was expected");
    ++at_;
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\' && at_ < text_.size()) {
        c = text_[at_++];
        if (c == 'n') c = '\n';
        if (c == 't') c = '\t';
        if (c == 'u') {
          // This can step past the end of the text, which is why the checks below use < and >=
          // instead of equality.
          at_ += 4;
          c = '?';
        }
      }
      out += c;
    }
    if (at_ >= text_.size()) fail("unterminated string");
    ++at_;
    return out;
  }

  double number() {
    // strtod needs a terminating null, which a string_view does not promise, hence the copy; the
    // cap avoids copying the whole remaining text for each number.
    const std::string rest(text_.substr(at_, 64));
    char* end = nullptr;
    const double value = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) fail("a value was expected");
    // Moves on only by what strtod used: for "12.5," that is 4, leaving the comma for take().
    at_ += static_cast<std::size_t>(end - rest.c_str());
    return value;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

const JsonValue* JsonValue::find(std::string_view key) const {
  const auto found = members.find(key);
  return found == members.end() ? nullptr : &found->second;
}

std::string JsonValue::textAt(std::string_view key) const {
  const JsonValue* member = find(key);
  // An absent member and one of another kind both give an empty string; call find() to tell them
  // apart.
  return member != nullptr && member->kind == Kind::Text ? member->text : std::string();
}

double JsonValue::numberAt(std::string_view key) const {
  const JsonValue* member = find(key);
  return member != nullptr && member->kind == Kind::Number ? member->number : 0.0;
}

JsonValue parseJson(std::string_view text) { return Parser(text).document(); }

}  // namespace bench_table
