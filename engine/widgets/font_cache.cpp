/*
 * Loads TrueType fonts on demand and keeps each one under its path, size and outline width. A
 * failure comes back as text in FontLookup, including a failed library start, which the
 * constructor records and every later find reports.
 */
#include "engine/widgets/font_cache.hpp"

#include "engine/widgets/font_face.hpp"

namespace engine {

FontCache::FontCache() {
  libraryReady_ = TTF_Init() == 0;
  if (!libraryReady_) {
    libraryError_ = std::string("the TrueType library failed to start: ") + TTF_GetError();
  }
}

FontCache::~FontCache() {
  fonts_.clear();  // fonts close before the library shuts down
  if (libraryReady_) {
    TTF_Quit();
  }
}

FontLookup FontCache::find(const std::string& path, int pointSize, int outlineWidth) {
  const std::string subject = "font \"" + path + "\" at " + std::to_string(pointSize) + " pt: ";
  if (!libraryReady_) {
    return {nullptr, subject + libraryError_};
  }
  if (pointSize < 1 || pointSize > kLargestPointSize) {
    return {nullptr, subject + "the point size must be 1.." + std::to_string(kLargestPointSize)};
  }
  if (outlineWidth < 0) {
    return {nullptr, subject + "the outline width " + std::to_string(outlineWidth) + " is negative"};
  }
  // The outline width belongs to the key because it is set on the open handle: sharing one handle
  // between two widths would change the glyphs of both.
  Key key{path, pointSize, outlineWidth};
  if (const auto found = fonts_.find(key); found != fonts_.end()) {
    return {found->second.get(), {}};
  }
  TTF_Font* handle = TTF_OpenFont(path.c_str(), pointSize);
  if (handle == nullptr) {
    return {nullptr, subject + "cannot be loaded: " + TTF_GetError()};
  }
  TTF_SetFontOutline(handle, outlineWidth);
  // The Font takes over the handle and closes it when the map drops it.
  const auto& stored = fonts_.emplace(std::move(key), std::make_unique<Font>(handle, outlineWidth)).first->second;
  return {stored.get(), {}};
}

}  // namespace engine
