#pragma once
// The settings a fresh installation starts with, written at start-up behind
// the "First_Time" gate: sound and music on, one hint, no auto-fill, and no
// stone placed in any of the 48 necklace levels.

namespace engine {
class SettingsStore;
}

namespace gem {

// Writes the defaults, each write followed by a flush, when "First_Time"
// reads false; otherwise writes nothing. "First_Time" itself is written
// last. Returns whether it wrote them.
bool Write_First_Run_Defaults(engine::SettingsStore& store);

}  // namespace gem
