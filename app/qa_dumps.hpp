#pragma once
// The JSON texts of the QA dumps "tree" and "store".
//
// tree: one object per node, children nested in drawing order:
//   {"type":"engine::Sprite","name":"","tag":-1,"picture":"LD_BG.png",
//    "visible":true,"opacity":255,"scale":[1,1],
//    "box":[x,y,width,height],"actions":0,"children":[...]}
// with "text" for nodes that show one. "box" is the axis-aligned box of the
// node's content in world space (design points, origin bottom left). What
// the director draws above the scene (its overlay: notices such as "Progress
// cannot be saved") follows as the root's "overlay", when there is one.
//
// store: every settings-store key, sorted by key:
//   [{"key":"First_Time","type":"bool","value":true}, ...]

#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/services/settings_store.hpp"

namespace gem::app {

// The C++ type of a node as written in the source ("engine::Sprite").
std::string nodeTypeName(const engine::Node& node);

// `overlay` null: none shows.
std::string sceneTreeJson(const engine::Node& root, const engine::Node* overlay = nullptr);
std::string storeJson(const std::vector<engine::StoreEntry>& entries);

}  // namespace gem::app
