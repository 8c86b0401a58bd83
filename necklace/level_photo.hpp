#pragma once
// The photos the decoration scene saves of the necklaces
// ("Nacklace_Photo_%d.png" in the writable directory), read back for the
// level screen.
//
// The files are read from the writable directory itself, never through the
// resource folders, and not through the texture cache: a cache entry under
// a photo's name would outlive a newer photo of the same level, so each
// screen reads the files again and holds its own textures, which go with
// the last sprite showing them.
//
// A screen shows up to 48 photos of the whole design area; decoding them one
// after the other would hold the screen up, so the reader hands them to the
// engine's worker pool as soon as it is made, while the screen builds its
// boxes. Each decoding claims its bytes from the pool's memory budget, and
// a file whose header claims a larger picture than the engine decodes at
// all is refused unread. Textures are made, and log lines written, on the
// frame thread, when a box takes its photo.
//
// Where the photo's thumbnail (necklace/level_photo_thumbnail.hpp) is there
// and not older than the photo, only the thumbnail is decoded, and shown in
// the photo's place at the photo's size. Otherwise, or when the thumbnail
// cannot be read (with a log line), the photo is decoded and reduced as
// before, and its thumbnail written again from it, so that the next screen
// reads the small file. The plain way (engine/core/plain_renderer.hpp)
// neither reads thumbnails nor writes them again, and keeps each photo
// whole, at full size.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/image_trim.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/worker_pool.hpp"

namespace engine {
struct Context;
}

namespace gem {

// Where the photo of `level` is kept: the decoration scene saves it there
// and the level screen reads it back.
std::filesystem::path Level_Photo_Path(const engine::Context& context, int level);

class Level_Photo_Reader {
 public:
  // Starts reading the photos of levels 1..lastLevel.
  Level_Photo_Reader(const engine::Context& context, int lastLevel);

  // The photo of `level`, its transparent margins trimmed like a cached
  // picture's, once it has been read; nullopt when there is none, or (with
  // a log line) when the file cannot be decoded or turned into a texture.
  // Each level's photo can be taken once.
  std::optional<engine::TextureFrame> take(int level);

  // A photo file as the worker pool read it.
  struct Photo {
    std::filesystem::path file;
    bool exists = false;
    std::optional<engine::TrimmedImage> trimmed;  // of the photo, or of its thumbnail
    int width = 0;  // the photo's
    int height = 0;
    float pixelScale = 1.0f;  // photo pixels a stored pixel covers
    std::string error;
    std::string thumbnailError;  // why the thumbnail was passed over
    std::string rewriteError;    // why it was not written again
  };

 private:
  void logThumbnailTrouble(int level, const Photo& photo);

  const engine::Context& context_;
  std::vector<Photo> photos_;  // [level - 1], filled by the hand-backs
  bool rewriteFailureLogged_ = false;  // one line a screen, not one a photo
  // [level - 1]; none for a level without a photo. Last, so that the jobs
  // are cancelled before the photos they hand back to go.
  std::vector<engine::WorkerPool::Job> reading_;
};

}  // namespace gem
