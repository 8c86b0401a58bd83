#pragma once
// Textures by picture file name, loaded once and shared.
//
// Pictures lose their fully transparent margins when loaded; the frame that
// comes back keeps the picture's logical size and says where the trimmed
// texture sits inside it, so a sprite draws it at that offset. A picture
// that is missing or broken gives one log line and a magenta checker texture
// so the game keeps running. Textures are shared_ptr handles: removeUnused
// frees those nobody outside the cache holds. The cache must not outlive the
// renderer it creates textures with.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/renderer.hpp"

namespace engine {

struct TextureFrame {
  std::shared_ptr<const Texture> texture;  // null only if the renderer cannot make textures at all
  Size logicalSize;  // the whole picture in pixels, margins included
  // Where the texture lies inside the logical picture: pixels, origin at the
  // picture's bottom-left corner, y up (the space of a sprite's content).
  Rect frame;
  bool missing = false;  // the checker stands in for a missing or broken picture
  std::string name{};    // the picture file name it was asked for
};

class TextureCache {
 public:
  // Finds the file of a picture name, nullopt when there is none.
  using Resolver = std::function<std::optional<std::filesystem::path>(std::string_view name)>;
  using LogSink = std::function<void(const std::string& line)>;

  // An empty log sink writes to stderr.
  TextureCache(Renderer& renderer, Resolver resolver, LogSink log = {});

  // A resolver that looks in each folder in turn.
  static Resolver searchFolders(std::vector<std::filesystem::path> folders);

  // Loads the picture on first use, then returns the same texture.
  TextureFrame get(std::string_view name);
  bool contains(std::string_view name) const;
  std::size_t size() const { return entries_.size(); }

  void removeAll();
  // Drops every texture that only the cache holds.
  void removeUnused();

  // Pixel memory of the textures the cache holds (4 bytes a pixel).
  std::size_t textureBytes() const;

 private:
  TextureFrame load(std::string_view name);
  TextureFrame missingPicture(std::string_view name, const std::string& reason);

  Renderer& renderer_;
  Resolver resolver_;
  LogSink log_;
  std::map<std::string, TextureFrame, std::less<>> entries_;
  std::shared_ptr<const Texture> checker_;
};

}  // namespace engine
