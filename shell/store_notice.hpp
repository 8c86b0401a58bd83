#pragma once
// Tells the player, over every scene, that progress cannot be saved: a
// strip along the top of the screen with "Progress cannot be saved: " and
// why in plain words. It shows while the settings store has a save problem
// (the file could not be opened, or the last flush failed) and goes once
// the store saves again. It does not stop play; while it shows it asks the
// store every two seconds to try again, so progress is saved as soon as
// the folder may be written, the disk has room or the other copy of the
// game has ended.

#include <string>

#include "engine/core/node.hpp"
#include "engine/services/settings_database.hpp"

namespace engine {
struct Context;
}

namespace gem {

inline constexpr const char* kStoreNoticeName = "store_notice";
inline constexpr double kStoreRetrySeconds = 2.0;

// What the notice says for `problem`.
std::string Store_Notice_Text(const engine::SaveProblem& problem);

class Store_Notice : public engine::Node {
 public:
  static std::unique_ptr<Store_Notice> create(const engine::Context& ctx, const engine::SaveProblem& problem);
  Store_Notice(const engine::Context& ctx, const engine::SaveProblem& problem);
};

// Shows the notice whenever the store has a save problem, from now on
// (also for one the store already has). Start-up calls it once.
void Watch_Store_Saving(const engine::Context& ctx);
// Stops watching; the application calls it before its store goes.
void Stop_Watching_Store_Saving(const engine::Context& ctx);

}  // namespace gem
