#pragma once
// Fitting the game again when the window's size changes (a phone turned, a
// browser window resized): the new screen fit, then the running scene
// built afresh for it, without a transition, since every scene lays itself
// out from the fit when it is built. A design goes on where the player was
// (the kind, the page's place and zoom, input on), unless its opening still
// runs, which then starts again; a design's playback goes on from the
// moment it had reached.

namespace engine {
struct Context;
}

namespace gem {

// When the window's size is no longer the one the design area was fitted
// to, fits it again and reopens the running scene. Waits (returns false)
// while a popup is open, which rebuilding would lose, or a scene change
// runs.
bool Refit_Window(const engine::Context& ctx);

}  // namespace gem
