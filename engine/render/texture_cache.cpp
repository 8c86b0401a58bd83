/*
 * Resolves picture names to files, decodes them and hands the pixels to the renderer, keeping each
 * resulting frame in a map so that later requests cost a lookup. A single request runs straight
 * through on the calling thread, while a preload splits the same path: decoding goes to the
 * workers, and the resulting frames are made and stored afterwards. That split works because the
 * decoding functions are static and reach neither the maps, the checker nor the scale table, none
 * of which has a lock. Failures travel as values and end in a checker frame that is cached like a
 * real one, so a broken picture is not retried until its entry is dropped.
 */
#include "engine/render/texture_cache.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/core/plain_renderer.hpp"
#include "engine/image/image_file.hpp"
#include "engine/image/image_trim.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

// Also the logical size of a missing picture's frame, whatever size the real picture would have
// had.
constexpr int kCheckerSize = 32;
constexpr int kCheckerCell = 8;

Image magentaChecker() {
  Image image{kCheckerSize, kCheckerSize, {}};
  image.rgba.reserve(static_cast<std::size_t>(kCheckerSize) * kCheckerSize * 4);
  for (int y = 0; y < kCheckerSize; ++y) {
    for (int x = 0; x < kCheckerSize; ++x) {
      // The parity of the cell indices picks the colour: pixel (0, 0) gives 0 + 0, magenta; (8, 0)
      // gives 1 + 0, black; (8, 8) gives 1 + 1, magenta again.
      const bool magenta = ((x / kCheckerCell) + (y / kCheckerCell)) % 2 == 0;
      const std::uint8_t rb = magenta ? 255 : 0;
      image.rgba.insert(image.rgba.end(), {rb, 0, rb, 255});
    }
  }
  return image;
}

std::size_t bytesOf(const Texture& texture) {
  // Both sides are widened before multiplying, so a large texture does not overflow int. The
  // texture's own pixels count here, not the logical size, so trimmed margins and pixel scale play
  // no part.
  return static_cast<std::size_t>(texture.pixelWidth()) * static_cast<std::size_t>(texture.pixelHeight()) * 4;
}

}  // namespace

// Flips the vertical axis by measuring how far the lower edge of the visible part lies above the
// picture's bottom. With a logical height of 200, a scale of 2, left 5, top 10 and a visible part
// of 30 x 50, the bottom is 200 - 2 * (10 + 50) = 80 and the frame is (10, 80, 60, 100). The
// logical height must already include the scale, while the trim values must not.
Rect trimmedPictureFrame(const TrimmedImage& trimmed, int logicalHeight, float pixelScale) {
  const auto scaled = [pixelScale](int pixels) { return static_cast<float>(pixels) * pixelScale; };
  const float bottom = static_cast<float>(logicalHeight) - scaled(trimmed.top + trimmed.visibleHeight);
  return Rect(scaled(trimmed.left), bottom, scaled(trimmed.visibleWidth), scaled(trimmed.visibleHeight));
}

// A picture file read and trimmed, or what went wrong.
struct TextureCache::Decoded {
  // Empty exactly when reading failed; callers test this and then use the error text.
  std::optional<TrimmedImage> trimmed;
  // The whole picture in stored pixels, margins included and before any pixel scale is applied.
  Size pictureSize;
  std::string error;
};

TextureCache::TextureCache(Renderer& renderer, Resolver resolver, LogSink log, WorkerPool& workers)
    : renderer_(renderer), resolver_(std::move(resolver)), log_(std::move(log)), workers_(workers) {
  // Filling in a default here lets the other methods call the sink unchecked, as calling an empty
  // std::function throws. The qualified name is needed because the constructor's parameter hides
  // the function of the same name.
  if (!log_) log_ = [](const std::string& line) { engine::log(line); };
}

TextureCache::Resolver TextureCache::searchFolders(std::vector<std::filesystem::path> folders) {
  // The resolver owns its folder list, so it stays valid after the caller's vector is gone.
  // Earlier folders win when several hold the same name.
  return [folders = std::move(folders)](std::string_view name) -> std::optional<std::filesystem::path> {
    for (const auto& folder : folders) {
      std::filesystem::path candidate = folder / name;
      // The error_code overload keeps a path that cannot be examined from throwing; it counts as
      // not found and the next folder is tried.
      std::error_code ignored;
      if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
    return std::nullopt;
  };
}

TextureFrame TextureCache::get(std::string_view name, Detail detail) {
  Entries& entries = entriesOf(detail);
  if (auto found = entries.find(name); found != entries.end()) return found->second;
  // Loading at reduced detail may call back into this method for the full detail. That fills the
  // other map, so the entry added below shares its texture with the one stored there.
  TextureFrame frame = detail == Detail::Reduced ? loadReduced(name) : load(name);
  frame.name = std::string(name);
  entries.emplace(std::string(name), frame);
  return frame;
}

bool TextureCache::contains(std::string_view name, Detail detail) const {
  // True for a cached checker as well, which keeps a preload from trying a known missing picture
  // again.
  return entriesOf(detail).contains(name);
}

// Counts entries, not textures: a picture cached at both details counts twice, and missing ones
// count too.
std::size_t TextureCache::size() const { return entries_[0].size() + entries_[1].size(); }

TextureFrame TextureCache::load(std::string_view name) {
  const std::optional<std::filesystem::path> file = resolver_ ? resolver_(name) : std::nullopt;
  if (!file) return missingPicture(name, "not found in the resource folders");
  return frameOfDecoded(name, decode(*file), storedScale(name));
}

int TextureCache::storedScale(std::string_view name) { return pictureScales().of(name); }

const PictureScales& TextureCache::pictureScales() {
  if (pictureScales_) return *pictureScales_;
  const std::optional<std::filesystem::path> file = resolver_ ? resolver_(kPictureScalesFileName) : std::nullopt;
  const std::optional<std::string> table = file ? FileSystem::readFile(*file) : std::nullopt;
  // A missing or unreadable table is remembered as an empty one, so the lookup happens once in the
  // cache's life; removeAll does not reset it. Preloading reaches this while building its jobs,
  // before any worker starts, so the unlocked write stays on the calling thread.
  pictureScales_ = table ? PictureScales::parse(*table, log_) : PictureScales{};
  return *pictureScales_;
}

// The plain way keeps the whole picture, margins and all.
TextureCache::Decoded TextureCache::decode(const std::filesystem::path& file, ByteBudget* budget) {
  if (plainRenderer()) return decodeWhole(file, budget);
  TrimmedLoadResult loaded = loadTrimmedImageFile(file, budget);
  if (!loaded.ok()) return {std::nullopt, {}, std::move(loaded.error)};
  return {std::move(loaded.trimmed), {static_cast<float>(loaded.width), static_cast<float>(loaded.height)}, {}};
}

Image TextureCache::decodedPixels(const std::filesystem::path& file) {
  Decoded decoded = decode(file);
  // Goes through the same trimming as the first decoding, so that an unchanged file gives pixels
  // of the size already promised to the renderer for a texture made when drawn.
  return decoded.trimmed ? std::move(decoded.trimmed->image) : Image{};
}

TextureCache::Decoded TextureCache::decodeWhole(const std::filesystem::path& file, ByteBudget* budget) {
  ImageLoadResult loaded = loadImageFile(file, budget);
  if (!loaded.ok()) return {std::nullopt, {}, std::move(loaded.error)};
  // Taken before the image is moved out on the next line.
  const Size size{static_cast<float>(loaded.image->width), static_cast<float>(loaded.image->height)};
  return {untrimmed(*std::move(loaded.image)), size, {}};
}

TextureFrame TextureCache::frameOfDecoded(std::string_view name, Decoded decoded, int pixelScale, Making making,
                                          const std::filesystem::path& file) {
  // Both failures in this method become a checker frame, so callers get a frame in every case and
  // need no error path of their own.
  if (!decoded.trimmed) return missingPicture(name, decoded.error);
  std::optional<TextureFrame> frame =
      frameOfTrimmed(*std::move(decoded.trimmed), decoded.pictureSize, pixelScale, making, file);
  if (!frame) return missingPicture(name, "the renderer could not create its texture");
  return *std::move(frame);
}

// A picture of a preload: its file, how long decoding it may take, and
// what decoding gave.
struct TextureCache::PreloadJob {
  std::string name;
  std::optional<std::filesystem::path> file;
  // Used only to order the decoding; 0 when the size is unknown.
  std::uintmax_t fileBytes = 0;
  int pixelScale = 1;
  Making making = Making::Now;
  // Stays empty when the picture has no file, which is how the end of a preload tells "not found"
  // from "could not be decoded".
  std::optional<Decoded> decoded;
};

// The names not cached yet, each once, with their files.
std::vector<TextureCache::PreloadJob> TextureCache::preloadJobsOf(std::span<const std::string> names,
                                                                  std::span<const std::string> hiddenAtFirst) {
  std::vector<PreloadJob> jobs;
  std::set<std::string, std::less<>> queued;
  const std::set<std::string, std::less<>> hidden(hiddenAtFirst.begin(), hiddenAtFirst.end());
  for (const std::string& name : names) {
    // Skips names already cached at full detail as well as repeats within the list; the failed
    // insert into the set reveals a repeat.
    if (contains(name) || !queued.insert(name).second) continue;
    PreloadJob& job = jobs.emplace_back();
    job.name = name;
    job.making = hidden.contains(name) ? Making::WhenDrawn : Making::Now;
    job.file = resolver_ ? resolver_(name) : std::nullopt;
    job.pixelScale = storedScale(name);
    std::error_code unknownSize;
    if (job.file) job.fileBytes = std::filesystem::file_size(*job.file, unknownSize);
    // On failure file_size returns the largest possible value, which would put the unreadable file
    // at the front of its group; 0 puts it at the back.
    if (unknownSize) job.fileBytes = 0;
  }
  return jobs;
}

// The pictures shown at once are decoded first, so that their textures are
// made here while the hidden ones decode; among each, the larger files come
// first (longest job first): two page-sized pictures left to the end would
// finish one after the other on one worker while the others idle. Each
// texture is made (or set to be made when drawn) as soon as its decoding
// is handed back; the pictures that cannot be shown are logged at the end,
// in the order of `names`.
void TextureCache::preload(std::span<const std::string> names, std::span<const std::string> hiddenAtFirst) {
  // This vector must not grow or shrink from here on, because the completion callbacks below hold
  // references to its elements.
  std::vector<PreloadJob> jobs = preloadJobsOf(names, hiddenAtFirst);
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i].file) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&jobs](std::size_t a, std::size_t b) {
    // When the two differ, the one made now goes first whatever the sizes. Files of 2 MB (now), 9
    // MB (when drawn) and 5 MB (now) are thus decoded in the order 5, 2, 9. Equal sizes keep the
    // order of the names, as the sort is stable.
    if (jobs[a].making != jobs[b].making) return jobs[a].making == Making::Now;
    return jobs[a].fileBytes > jobs[b].fileBytes;
  });
  std::vector<WorkerPool::Job> decoding;
  for (const std::size_t i : order) {
    // The worker's part takes its own copy of the path and no pointer to the cache; only the
    // completion callback touches the cache.
    decoding.push_back(workers_.submit([file = *jobs[i].file, budget = &workers_.memory()] { return decode(file, budget); },
                                       [this, &job = jobs[i]](Decoded decoded) {
                                         job.decoded = std::move(decoded);
                                         // A failed decoding is left in its job with its error
                                         // text, to be reported by the last loop.
                                         if (job.decoded->trimmed) {
                                           addPreloaded(job.name, frameOfDecoded(job.name, *std::move(job.decoded),
                                                                                 job.pixelScale, job.making,
                                                                                 *job.file));
                                         }
                                       }));
  }
  // The callbacks refer to the local jobs, so the results must all be handed back before the loop
  // below reads them and before this method returns.
  workers_.finish(decoding);
  for (PreloadJob& job : jobs) {
    if (!contains(job.name)) {
      // For a job with a result, only the error text matters here: without a trimmed image,
      // frameOfDecoded goes straight to the checker.
      addPreloaded(job.name, job.decoded ? frameOfDecoded(job.name, *std::move(job.decoded), job.pixelScale)
                                         : missingPicture(job.name, "not found in the resource folders"));
    }
  }
}

void TextureCache::addPreloaded(const std::string& name, TextureFrame frame) {
  frame.name = name;
  // An entry already present is left as it is, since emplace does not overwrite.
  entriesOf(Detail::Full).emplace(name, std::move(frame));
}

// The reduced copy when it is usable, else the full picture (shared with the
// full detail's entry); the plain way always shows the full picture.
TextureFrame TextureCache::loadReduced(std::string_view name) {
  if (plainRenderer()) return get(name, Detail::Full);
  const std::string reducedName = std::string(kReducedPictureFolder) + std::string(name);
  const std::optional<std::filesystem::path> reducedFile = resolver_ ? resolver_(reducedName) : std::nullopt;
  const std::optional<std::filesystem::path> fullFile = resolver_ ? resolver_(name) : std::nullopt;
  // Having no reduced copy is an ordinary case and passes without a log line; the fallbacks
  // further down do log their reason.
  if (!reducedFile || !fullFile) return get(name, Detail::Full);
  const auto fallBack = [&](const std::string& why) {
    log_("texture cache: reduced copy of '" + std::string(name) + "' not used: " + why + "; loading the full picture");
    return get(name, Detail::Full);
  };
  // Only the full picture's dimensions are needed, to check the copy against them.
  const ImageSizeResult full = readImageSize(*fullFile);
  if (!full.ok()) return fallBack(full.error);
  Decoded reduced = decode(*reducedFile);
  if (!reduced.trimmed) return fallBack(reduced.error);
  const auto width = static_cast<int>(reduced.pictureSize.width);
  const auto height = static_cast<int>(reduced.pictureSize.height);
  // Integer division proposes a factor and the multiplications below confirm it. A 250 x 150 copy
  // of a 1000 x 600 picture gives 4, and both sides match. A copy 300 wide gives 3, but 3 * 300 is
  // 900, so it is refused. An empty copy, or one wider than the full picture, gives 0 and is
  // refused too.
  const int factor = width <= 0 ? 0 : full.width / width;
  if (factor < 1 || width * factor != full.width || height * factor != full.height) {
    return fallBack(std::to_string(width) + " x " + std::to_string(height) + " is no exact fraction of " +
                    std::to_string(full.width) + " x " + std::to_string(full.height));
  }
  std::optional<TextureFrame> frame = frameOfTrimmed(*std::move(reduced.trimmed), reduced.pictureSize, factor);
  if (!frame) return fallBack("the renderer could not create its texture");
  return *std::move(frame);
}

// The trimmed picture as a texture; the logical size and frame are in
// pixels of the picture `pixelScale` times as large.
std::optional<TextureFrame> TextureCache::frameOfTrimmed(TrimmedImage trimmed, Size pictureSize, int pixelScale,
                                                         Making making, const std::filesystem::path& file) {
  const auto scale = static_cast<float>(pixelScale);
  const Size logicalSize{pictureSize.width * scale, pictureSize.height * scale};
  // Worked out before the image is moved into the renderer below.
  const Rect frame = trimmedPictureFrame(trimmed, static_cast<int>(logicalSize.height), scale);
  // A texture made when drawn receives only its dimensions now, and the decoded pixels are
  // released when this method returns. The callback keeps its own copy of the path, because it
  // runs after the caller's reference may be gone.
  std::shared_ptr<const Texture> texture =
      making == Making::WhenDrawn ? renderer_.createTextureWhenDrawn(trimmed.image.width, trimmed.image.height,
                                                                     [file] { return decodedPixels(file); })
                                  : renderer_.createTexture(std::move(trimmed.image));
  // Left to the caller to handle: loadReduced can still fall back to the full picture, while
  // frameOfDecoded shows the checker.
  if (!texture) return std::nullopt;
  // The name stays empty here; get and addPreloaded fill it in before storing the frame.
  return TextureFrame{std::move(texture), logicalSize, frame, false, {}, scale};
}

TextureFrame TextureCache::missingPicture(std::string_view name, const std::string& reason) {
  log_("texture cache: missing picture '" + std::string(name) + "': " + reason + "; drawing a checker instead");
  // All missing pictures share this one texture. If the renderer fails to create it, the pointer
  // stays null and the next missing picture tries again.
  if (!checker_) checker_ = renderer_.createTexture(magentaChecker());
  const auto size = static_cast<float>(kCheckerSize);
  return {checker_, {size, size}, Rect(0, 0, size, size), true};
}

void TextureCache::removeAll() {
  // Releases the cache's handles only; a texture still held elsewhere lives on until its last
  // holder lets go.
  for (Entries& entries : entries_) entries.clear();
  checker_.reset();
}

void TextureCache::keepOnly(std::span<const std::string> names) {
  const std::set<std::string_view> kept(names.begin(), names.end());
  for (Entries& entries : entries_) {
    // Missing entries go even when their name is to be kept, so the next request looks for the
    // file again.
    std::erase_if(entries, [&](const auto& entry) { return entry.second.missing || !kept.contains(entry.first); });
  }
}

void TextureCache::removeUnused() {
  // A texture is unused when every handle to it is one of the cache's own
  // entries (a picture without a reduced copy sits in both details). All
  // are judged before any entry goes, as dropping one lowers the count.
  std::map<const Texture*, long> heldByCache;
  for (const Entries& entries : entries_) {
    // Bound by reference on purpose: a copied frame would hold one more handle and distort the use
    // counts compared below.
    for (const auto& [name, frame] : entries) ++heldByCache[frame.texture.get()];
  }
  std::set<const Texture*> unused;
  for (const Entries& entries : entries_) {
    for (const auto& [name, frame] : entries) {
      // A picture in both maps with no outside holder has 2 handles and 2 entries, so it is
      // unused; one sprite holding it makes 3 against 2, and it stays. Judging while erasing would
      // go wrong, as the first erased entry leaves 1 handle against the 2 counted.
      if (frame.texture.use_count() == heldByCache[frame.texture.get()]) unused.insert(frame.texture.get());
    }
  }
  // Missing pictures own no texture of their own; forgetting them costs one
  // more log line if they are asked for again.
  for (Entries& entries : entries_) {
    std::erase_if(entries, [&](const auto& entry) {
      const TextureFrame& frame = entry.second;
      return frame.missing || unused.contains(frame.texture.get());
    });
  }
  // Must follow the erasing above, since the missing entries held the checker too. A count of 1
  // then means that nobody outside uses it.
  if (checker_.use_count() == 1) checker_.reset();
}

std::size_t TextureCache::textureBytes() const {
  std::size_t total = checker_ ? bytesOf(*checker_) : 0;
  std::set<const Texture*> counted;
  for (const Entries& entries : entries_) {
    for (const auto& [name, frame] : entries) {
      // The set keeps a texture shared by both details from being added twice; missing entries are
      // skipped because the checker is already in the starting total.
      if (!frame.missing && counted.insert(frame.texture.get()).second) total += bytesOf(*frame.texture);
    }
  }
  return total;
}

}  // namespace engine
