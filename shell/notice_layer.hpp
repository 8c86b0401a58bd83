#pragma once
// The layer above every scene (the director's overlay) that carries the
// notices the game shows whatever scene runs: the note that progress cannot
// be saved, and the desktop host's rewarded-ad panel. Each notice is a
// child found by its name. The layer is there only while a notice shows,
// so scene dumps and frames without one are as they always were. It hears
// no touch: play goes on under it.

#include <memory>
#include <string_view>

#include "engine/core/context.hpp"
#include "engine/core/node.hpp"

namespace gem {

// Puts `notice` over every scene in place of a shown notice of its name.
engine::Node* Show_Notice(const engine::Context& ctx, std::unique_ptr<engine::Node> notice);
// Takes the notice called `name` away (nothing when none shows).
void Hide_Notice(const engine::Context& ctx, std::string_view name);
// Lets the notice called `name` play out its closing for `seconds`: from
// now on it no longer counts as shown (a new notice of that name may show
// beside it), and it is taken away when the time is up.
void Retire_Notice(const engine::Context& ctx, std::string_view name, double seconds);
// The notice called `name`, or null while none shows.
engine::Node* Shown_Notice(const engine::Context& ctx, std::string_view name);

}  // namespace gem
