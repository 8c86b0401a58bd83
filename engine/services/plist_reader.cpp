/*
 * Turns XML into a PlistValue tree in two steps: pugixml parses the text into a document, then
 * Converter walks its elements recursively. The entry points build on each other: a resource name
 * is resolved to a path, the file is checked and read, and its bytes go to parsePlist. Size is
 * checked before parsing, depth and count during the walk. Failures end in failure(), which logs
 * the message and returns it with an empty value.
 */
#include "engine/services/plist_reader.hpp"

#include <pugixml.hpp>

#include <cstring>
#include <ostream>
#include <system_error>

#include "engine/services/base64.hpp"
#include "engine/services/log.hpp"

// Sections: element-to-value conversion with its limits; the entry points.

namespace engine {
namespace {

using Kind = PlistValue::Kind;

// ---- Element-to-value conversion ------------------------------------------

// All text of an element (pieces of plain text and CDATA joined).
std::string textOf(const pugi::xml_node& element) {
  std::string text;
  for (const pugi::xml_node& piece : element.children()) {
    if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) text += piece.value();
  }
  return text;
}

bool isNamed(const pugi::xml_node& element, const char* name) { return std::strcmp(element.name(), name) == 0; }

// Holds the state of one conversion: the running value count and the first failure. After a
// failure, convert() returns empty values at once and the container loops stop, so a caller must
// check failed() before using the result.
class Converter {
 public:
  explicit Converter(const PlistLimits& limits) : limits_(limits) {}

  PlistValue convert(const pugi::xml_node& element, int depth) {
    if (failed()) return {};
    // The root is depth 1 and containers pass depth + 1, so a limit of 64 accepts 64 levels and
    // refuses the 65th before recursing further.
    if (depth > limits_.maxDepth) return fail(PlistStatus::OverLimit, "nesting deeper than " + std::to_string(limits_.maxDepth));
    // Counts containers and scalars over the whole document; keys aren't counted, as dictionary()
    // reads them itself.
    if (++values_ > limits_.maxValues) return fail(PlistStatus::OverLimit, "more than " + std::to_string(limits_.maxValues) + " values");
    if (isNamed(element, "dict")) return dictionary(element, depth);
    if (isNamed(element, "array")) return array(element, depth);
    if (isNamed(element, "true") || isNamed(element, "false")) return PlistValue::boolean(isNamed(element, "true"));
    if (isNamed(element, "data")) return data(element);
    for (const auto& [name, kind] : kScalarKinds) {
      if (isNamed(element, name)) return PlistValue::scalar(kind, textOf(element));
    }
    return fail(PlistStatus::Malformed, std::string("unknown element <") + element.name() + ">");
  }

  bool failed() const { return status_ != PlistStatus::Ok; }
  PlistStatus status() const { return status_; }
  const std::string& message() const { return message_; }

  PlistValue fail(PlistStatus status, std::string message) {
    // Later failures don't overwrite the first, so the message names the original cause.
    if (!failed()) {
      status_ = status;
      message_ = std::move(message);
    }
    return {};
  }

 private:
  static constexpr std::pair<const char*, Kind> kScalarKinds[] = {
      {"string", Kind::String}, {"real", Kind::Real}, {"integer", Kind::Integer}, {"date", Kind::Date}};

  // Children alternate: <key>name</key> then the value.
  PlistValue dictionary(const pugi::xml_node& element, int depth) {
    PlistValue result = PlistValue::dictionary();
    for (pugi::xml_node key = element.first_child(); key && !failed(); key = key.next_sibling()) {
      // Loose text between elements is skipped.
      if (key.type() != pugi::node_element) continue;
      if (!isNamed(key, "key")) return fail(PlistStatus::Malformed, std::string("<") + key.name() + "> where a <key> belongs");
      pugi::xml_node value = key.next_sibling();
      while (value && value.type() != pugi::node_element) value = value.next_sibling();
      // Two keys in a row mean the first lacks its value.
      if (!value || isNamed(value, "key")) return fail(PlistStatus::Malformed, "key '" + textOf(key) + "' has no value");
      // A repeated key keeps its last value, since set() replaces.
      result.set(textOf(key), convert(value, depth + 1));
      // Continues from the value, so the loop's next_sibling() moves on towards the following key.
      key = value;
    }
    return result;
  }

  PlistValue array(const pugi::xml_node& element, int depth) {
    PlistValue result = PlistValue::array();
    for (const pugi::xml_node& item : element.children()) {
      if (item.type() == pugi::node_element) result.append(convert(item, depth + 1));
      if (failed()) break;
    }
    return result;
  }

  PlistValue data(const pugi::xml_node& element) {
    auto bytes = decodeBase64(textOf(element));
    if (!bytes) return fail(PlistStatus::Malformed, "a <data> element is not base64");
    return PlistValue::data(std::move(*bytes));
  }

  // Held by reference, so the limits must outlive the converter.
  const PlistLimits& limits_;
  std::size_t values_ = 0;
  PlistStatus status_ = PlistStatus::Ok;
  std::string message_;
};

// Gives a null node when there is no element child, which parsePlist reports as malformed.
pugi::xml_node firstElement(const pugi::xml_node& parent) {
  pugi::xml_node child = parent.first_child();
  while (child && child.type() != pugi::node_element) child = child.next_sibling();
  return child;
}

PlistReadResult failure(PlistStatus status, std::string_view origin, const std::string& why) {
  std::string message = "property list '" + std::string(origin) + "': " + why;
  log(message);
  return {status, PlistValue(), std::move(message)};
}

}  // namespace

// ---- Entry points ------------------------------------------------------------

PlistReadResult parsePlist(std::string_view xml, std::string_view origin, const PlistLimits& limits) {
  if (xml.size() > limits.maxBytes) {
    return failure(PlistStatus::OverLimit, origin, "larger than " + std::to_string(limits.maxBytes) + " bytes");
  }
  pugi::xml_document document;
  // parse_ws_pcdata_single keeps text made only of blanks when it is an element's sole child, so a
  // string element holding one space doesn't read as empty.
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
  if (!parsed) {
    return failure(PlistStatus::Malformed, origin,
                   std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset));
  }
  pugi::xml_node root = document.document_element();
  if (isNamed(root, "plist")) root = firstElement(root);
  if (!root) return failure(PlistStatus::Malformed, origin, "no value inside <plist>");
  Converter converter(limits);
  PlistValue value = converter.convert(root, 1);
  // The tree may be partly filled after a failure, so it is dropped here.
  if (converter.failed()) return failure(converter.status(), origin, converter.message());
  return {PlistStatus::Ok, std::move(value), {}};
}

PlistReadResult readPlistFile(const std::filesystem::path& file, const PlistLimits& limits) {
  std::error_code error;
  // A directory counts as missing too, because only regular files pass.
  if (!std::filesystem::is_regular_file(file, error)) {
    return failure(PlistStatus::Missing, file.native(), "no such file");
  }
  // Refuses an oversized file before its bytes are loaded.
  if (std::filesystem::file_size(file, error) > limits.maxBytes) {
    return failure(PlistStatus::OverLimit, file.native(), "larger than " + std::to_string(limits.maxBytes) + " bytes");
  }
  const auto bytes = FileSystem::readFile(file, limits.maxBytes);
  if (!bytes) return failure(PlistStatus::Unreadable, file.native(), "cannot be read");
  return parsePlist(*bytes, file.native(), limits);
}

PlistReadResult readPlistResource(const FileSystem& files, std::string_view name, const PlistLimits& limits) {
  const auto file = files.resolve(name);
  if (!file) return failure(PlistStatus::Missing, name, "not found in the resource folders");
  return readPlistFile(*file, limits);
}

std::ostream& operator<<(std::ostream& out, PlistStatus status) {
  // Indexed by the enum's value, so the names must keep the order of PlistStatus.
  static constexpr const char* kNames[] = {"ok", "missing", "unreadable", "malformed", "over limit"};
  return out << kNames[static_cast<int>(status)];
}

}  // namespace engine
