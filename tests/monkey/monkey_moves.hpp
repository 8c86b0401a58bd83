#pragma once
// The monkey's hand: a seeded generator that looks at the running scene and
// plays one step on it, weighted so that play gets somewhere. On a
// decoration scene it mostly fills slots of the selected kind by dragging
// or tapping, and also picks kinds, pinches, pans and taps whatever is
// shown; on the other scenes it mostly taps their buttons and the level
// boxes; everywhere it sometimes taps at random, waits, presses Back or
// sends the game to the background for a moment.

#include <cstdint>
#include <random>
#include <string>

namespace gem::testing {

class MonkeyGame;

class MonkeyMoves {
 public:
  explicit MonkeyMoves(std::uint32_t seed) : random_(seed) {}

  // Plays one step and says what it did.
  std::string step(MonkeyGame& game);

 private:
  std::string stepOnDecoration(MonkeyGame& game);
  std::string stepOnLevelScreen(MonkeyGame& game);
  std::string stepOnMenus(MonkeyGame& game);
  std::string common(MonkeyGame& game, int choice);

  std::string tapShownNode(MonkeyGame& game);
  std::string fillByDrag(MonkeyGame& game);
  std::string fillByTap(MonkeyGame& game);
  std::string pinch(MonkeyGame& game);
  std::string pan(MonkeyGame& game);

  int pick(std::initializer_list<int> weights);
  float uniform(float low, float high);
  int integer(int low, int high);

  std::mt19937 random_;
};

}  // namespace gem::testing
