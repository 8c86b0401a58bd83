#pragma once
// The look every notice strip shares: a dark brown band across the top of
// the screen with one line of outlined text, kept in proportion on every
// screen shape as the scenes' root layers are.

#include <string>

namespace engine {
struct Context;
class Node;
}  // namespace engine

namespace gem {

// Makes `notice` the strip saying `text`.
void Make_Notice_Strip(const engine::Context& ctx, engine::Node& notice, const std::string& text);

}  // namespace gem
