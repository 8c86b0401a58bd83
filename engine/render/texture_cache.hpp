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
//
// Reduced detail: a screen that shows a large picture small asks for
// Detail::Reduced. When the resource folders hold "reduced/<name>", a copy
// exactly 1/k of the picture's size, that copy is loaded and its frame is
// scaled up by k, so a sprite showing it keeps the content size and the
// on-screen size of the full picture at a k*k-th of the texture memory.
// Without a usable copy the full picture stands in (a copy of the wrong
// size is logged).
//
// The plain way (GEM_PLAIN_RENDERER=1, engine/core/plain_renderer.hpp):
// pictures keep their margins (a frame that covers the whole picture) and
// Detail::Reduced gives the full picture.
//
// Stored smaller: a picture that the resource folders' table
// "picture_scales.txt" names (picture_scales.hpp) is shown at k times its
// pixels, as a reduced copy is, at every detail.
//
// Preloading: a screen that opens with many large pictures names them all
// at once; they are decoded and trimmed on the engine's worker pool, the
// largest files first, each claiming its bytes from the pool's memory
// budget, while the textures are made on the calling thread as each
// decoding is handed back (the renderer is not shared between threads).
// Pictures the screen does not show at once may be named as such: their
// textures are made when first drawn, so that the first frame does not wait
// for them (Renderer::createTextureWhenDrawn).

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/image.hpp"
#include "engine/image/image_trim.hpp"
#include "engine/render/picture_scales.hpp"
#include "engine/render/renderer.hpp"
#include "engine/services/worker_pool.hpp"

namespace engine {

enum class Detail { Full, Reduced };

// Where the reduced copy of a picture lies, relative to the resource folders.
inline constexpr std::string_view kReducedPictureFolder = "reduced/";

struct TextureFrame {
  std::shared_ptr<const Texture> texture;  // null only if the renderer cannot make textures at all
  Size logicalSize;  // the whole picture in pixels, margins included
  // Where the texture lies inside the logical picture: pixels, origin at the
  // picture's bottom-left corner, y up (the space of a sprite's content).
  Rect frame;
  bool missing = false;  // the checker stands in for a missing or broken picture
  std::string name{};    // the picture file name it was asked for
  // Logical pixels a texture pixel covers: 1, or k for a reduced copy.
  float pixelScale = 1.0f;
};

// Where a trimmed picture lies inside the logical picture `logicalHeight`
// pixels high, as TextureFrame::frame has it (origin bottom left, y up);
// trim offsets count from the top of the stored picture, whose pixels each
// cover `pixelScale` logical pixels (a whole number for a reduced copy,
// any for a picture reduced to a size of its own).
Rect trimmedPictureFrame(const TrimmedImage& trimmed, int logicalHeight, float pixelScale);

class TextureCache {
 public:
  // Finds the file of a picture name, nullopt when there is none.
  using Resolver = std::function<std::optional<std::filesystem::path>(std::string_view name)>;
  using LogSink = std::function<void(const std::string& line)>;

  // An empty log sink writes to stderr. Preloads decode on `workers`.
  TextureCache(Renderer& renderer, Resolver resolver, LogSink log = {},
               WorkerPool& workers = WorkerPool::shared());

  // A resolver that looks in each folder in turn.
  static Resolver searchFolders(std::vector<std::filesystem::path> folders);

  // Loads the picture on first use, then returns the same texture; each
  // detail is cached on its own.
  TextureFrame get(std::string_view name, Detail detail = Detail::Full);
  bool contains(std::string_view name, Detail detail = Detail::Full) const;
  // Loads every picture of `names` (full detail) that is not cached yet, as
  // get() of each name in turn would, files decoded in parallel. Those also
  // in `hiddenAtFirst` get textures made when first drawn.
  void preload(std::span<const std::string> names, std::span<const std::string> hiddenAtFirst = {});
  std::size_t size() const;

  void removeAll();
  // Drops every texture that only the cache holds.
  void removeUnused();
  // Forgets every picture but those of `names` (both details), and the
  // missing ones among them, so that a screen opened again finds its own
  // pictures decoded while the others' memory goes.
  void keepOnly(std::span<const std::string> names);

  // Pixel memory of the textures the cache holds (4 bytes a pixel).
  std::size_t textureBytes() const;

  // Logical pixels a stored pixel of the picture `name` covers: 1 unless
  // the resource folders' table says it is stored smaller.
  int storedScale(std::string_view name);

 private:
  using Entries = std::map<std::string, TextureFrame, std::less<>>;

  struct Decoded;
  struct PreloadJob;
  std::vector<PreloadJob> preloadJobsOf(std::span<const std::string> names,
                                        std::span<const std::string> hiddenAtFirst);
  void addPreloaded(const std::string& name, TextureFrame frame);
  TextureFrame load(std::string_view name);
  // Reads and trims a file; safe on any thread.
  // With a budget, the picture's bytes are claimed from it while decoding.
  static Decoded decode(const std::filesystem::path& file, ByteBudget* budget = nullptr);
  // The pixels decode() gives, or an empty Image; safe on any thread.
  static Image decodedPixels(const std::filesystem::path& file);
  // Reads a file and keeps it whole; safe on any thread.
  static Decoded decodeWhole(const std::filesystem::path& file, ByteBudget* budget);
  // When a texture is made: now, or when it is first drawn, from its file
  // read again (it holds no pixels until then).
  enum class Making { Now, WhenDrawn };
  TextureFrame frameOfDecoded(std::string_view name, Decoded decoded, int pixelScale, Making making = Making::Now,
                              const std::filesystem::path& file = {});
  const PictureScales& pictureScales();
  TextureFrame loadReduced(std::string_view name);
  std::optional<TextureFrame> frameOfTrimmed(TrimmedImage trimmed, Size pictureSize, int pixelScale,
                                             Making making = Making::Now, const std::filesystem::path& file = {});
  TextureFrame missingPicture(std::string_view name, const std::string& reason);
  Entries& entriesOf(Detail detail) { return entries_[static_cast<std::size_t>(detail)]; }
  const Entries& entriesOf(Detail detail) const { return entries_[static_cast<std::size_t>(detail)]; }

  Renderer& renderer_;
  Resolver resolver_;
  LogSink log_;
  WorkerPool& workers_;
  // One map a detail. A picture without a reduced copy has the same
  // texture in both.
  std::array<Entries, 2> entries_;
  std::shared_ptr<const Texture> checker_;
  std::optional<PictureScales> pictureScales_;  // read at the first picture
};

}  // namespace engine
