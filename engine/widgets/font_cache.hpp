#pragma once
// TrueType fonts loaded once per file, point size and outline width.
//
// A FontCache owns its fonts and keeps the TrueType library initialised for
// as long as it lives. Fonts are handed out as const pointers that stay valid
// until the cache dies; the game never sees the library's types.

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine {

class Font;  // a loaded face (engine/widgets/font_face.hpp, for the engine's own sources)

struct FontLookup {
  const Font* font = nullptr;  // owned by the cache; nullptr on failure
  std::string error;           // why the font could not be loaded, naming the file
};

class FontCache {
 public:
  static constexpr int kLargestPointSize = 1000;

  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font at `path` and `pointSize` whose glyphs are grown by
  // `outlineWidth` pixels on every side (0: plain glyphs). Loads it on the
  // first request; a missing or broken file, a point size outside
  // 1..kLargestPointSize or a negative outline is an error, and nothing is
  // cached for it, so a later request tries again.
  FontLookup find(const std::string& path, int pointSize, int outlineWidth = 0);

 private:
  struct Key {
    std::string path;
    int pointSize = 0;
    int outlineWidth = 0;
    // By std::tie: the browser build's std::string has no operator<=>.
    friend bool operator<(const Key& a, const Key& b) {
      return std::tie(a.path, a.pointSize, a.outlineWidth) < std::tie(b.path, b.pointSize, b.outlineWidth);
    }
  };

  bool libraryReady_ = false;
  std::string libraryError_;
  std::map<Key, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
