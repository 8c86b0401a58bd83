/*
 * Writes the scene tree and the settings store as JSON text by appending to one string.
 * sceneTreeJson starts appendNode at the root, which calls itself for the children, and then
 * splices the overlay's tree into the finished root object. storeJson writes a flat list in the
 * order it is given.
 */
#include "app/qa_dumps.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/json_text.hpp"

namespace gem::app {
namespace {

// Ends with the node's closing brace and no newline. The callers add the separators, and
// sceneTreeJson relies on that brace being the last character.
void appendNode(std::string& out, const engine::Node& node, int depth) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  const engine::NodeDetails details = node.details();
  const engine::Size size = node.contentSize();
  // The content rectangle starts at the node's own origin; the transform turns it into the
  // world-space box.
  const engine::Rect box = node.nodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
  out += indent + "{\"type\":" + jsonString(nodeTypeName(node)) + ",\"name\":" + jsonString(node.name()) +
         ",\"tag\":" + std::to_string(node.tag()) + ",\"picture\":" + jsonString(details.picture);
  if (details.text) {
    out += ",\"text\":" + jsonString(*details.text);
  }
  out += std::string(",\"visible\":") + (node.isVisible() ? "true" : "false") +
         ",\"opacity\":" + std::to_string(node.opacity()) + ",\"scale\":[" + jsonNumber(node.scaleX()) + "," +
         jsonNumber(node.scaleY()) + "],\"box\":[" + jsonNumber(box.minX()) + "," + jsonNumber(box.minY()) + "," +
         jsonNumber(box.size.width) + "," + jsonNumber(box.size.height) +
         "],\"actions\":" + std::to_string(node.numberOfRunningActions()) + ",\"children\":[";
  const auto& children = node.childrenInDrawOrder();
  for (std::size_t i = 0; i < children.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    appendNode(out, *children[i], depth + 1);
  }
  // A node without children stays on one line and ends in "children":[]}.
  if (!children.empty()) {
    out += "\n" + indent;
  }
  out += "]}";
}

}  // namespace

std::string nodeTypeName(const engine::Node& node) {
  // Applied to a reference, typeid gives the type of the actual object rather than engine::Node,
  // provided the class is polymorphic.
  const char* mangled = typeid(node).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the mangled name is returned.
  const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                             &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

std::string sceneTreeJson(const engine::Node& root, const engine::Node* overlay) {
  std::string out;
  appendNode(out, root, 0);
  if (overlay != nullptr) {
    // Reopens the root object so that the overlay becomes one more key of it; the brace is put
    // back after the overlay's tree.
    out.pop_back();  // the root's closing brace
    out += ",\"overlay\":\n";
    appendNode(out, *overlay, 1);
    out += "\n}";
  }
  return out + "\n";
}

std::string storeJson(const std::vector<engine::StoreEntry>& entries) {
  std::string out = "[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const engine::StoreEntry& entry = entries[i];
    // Values are held as numbers: for a bool, anything but 0 prints as true, and a type other than
    // Bool is labelled int.
    const bool isBool = entry.type == engine::StoreValueType::Bool;
    out += i == 0 ? "\n" : ",\n";
    out += "  {\"key\":" + jsonString(entry.key) + ",\"type\":" + (isBool ? "\"bool\"" : "\"int\"") +
           ",\"value\":" + (isBool ? (entry.value != 0 ? "true" : "false") : std::to_string(entry.value)) + "}";
  }
  return out + (entries.empty() ? "]\n" : "\n]\n");
}

}  // namespace gem::app
