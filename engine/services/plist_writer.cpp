#include "engine/services/plist_writer.hpp"

#include <pugixml.hpp>

#include "engine/services/atomic_write.hpp"
#include "engine/services/base64.hpp"

namespace engine {
namespace {

using Kind = PlistValue::Kind;

const char* elementName(Kind kind) {
  switch (kind) {
    case Kind::Dictionary: return "dict";
    case Kind::Array: return "array";
    case Kind::String: return "string";
    case Kind::Real: return "real";
    case Kind::Integer: return "integer";
    case Kind::Date: return "date";
    case Kind::Data: return "data";
    case Kind::Boolean: break;
  }
  return "boolean";
}

void appendValue(pugi::xml_node parent, const PlistValue& value) {
  if (value.kind() == Kind::Boolean) {
    parent.append_child(*value.toBool() ? "true" : "false");
    return;
  }
  pugi::xml_node element = parent.append_child(elementName(value.kind()));
  switch (value.kind()) {
    case Kind::Dictionary:
      for (const auto& [key, member] : value.members()) {
        element.append_child("key").text().set(key.c_str());
        appendValue(element, member);
      }
      break;
    case Kind::Array:
      for (const PlistValue& item : value.items()) appendValue(element, item);
      break;
    case Kind::Data:
      element.text().set(encodeBase64(value.bytes()).c_str());
      break;
    default:
      element.text().set(std::string(*value.toText()).c_str());
  }
}

// pugixml writes a carriage return inside text as it is, and XML readers
// turn a bare one into a line feed; written as a character reference it
// reads back as itself. Only keys and values can hold one: the layout of
// the document uses tabs and line feeds.
std::string referenceCarriageReturns(const std::string& xml) {
  std::string out;
  out.reserve(xml.size());
  for (const char c : xml) {
    if (c == '\r') {
      out += "&#13;";
    } else {
      out += c;
    }
  }
  return out;
}

struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string formatPlist(const PlistValue& value) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node plist = document.append_child("plist");
  plist.append_attribute("version") = "1.0";
  appendValue(plist, value);
  StringWriter writer;
  document.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
  return referenceCarriageReturns(writer.text);
}

bool writePlistFile(const std::filesystem::path& file, const PlistValue& value) {
  return atomicWrite(file, formatPlist(value));
}

}  // namespace engine
