#pragma once
// One switch for the whole engine: GEM_PLAIN_RENDERER=1 in the environment
// turns off every cache and fast codec path, so that frames drawn the plain
// way can be set beside the same frames drawn with them, and a fault in a
// cache can be told from a fault in the game by running once with it off.
//
// Under the switch: no kept frame start, no stretched copies and no
// covered drawing left out (the renderer draws every batch as it comes),
// PNGs read by libpng alone and written by libpng's plain writer, pictures
// kept whole instead of trimmed of their transparent margins, no reduced
// copies (the full picture where a reduced copy or thumbnail would show),
// photos kept at their full size, and the game's slot-count table left
// unread.
// docs/PERFORMANCE.md lists each of them with the benchmark behind it.
//
// The environment is read here alone, once, the first time the switch is
// asked; any thread may ask.

namespace engine {

inline constexpr const char* kPlainRendererVariable = "GEM_PLAIN_RENDERER";

// What a value of the variable asks for: "1" turns the switch on, with a
// log line that says so; no value, "" or "0" leaves it off; anything else
// leaves it off with a log line naming the value, so that a mistyped switch
// does not pass for a run of the plain path.
bool plainRendererAskedBy(const char* value);

// Whether the process runs the plain way (the variable, read once).
bool plainRenderer();

}  // namespace engine
