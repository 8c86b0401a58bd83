#pragma once
// Serves:   SdlRenderer on every SDL renderer, for drawings on the screen.
// Limits:   keeps a picture only of starts that draw about one and a half
//           screens or more; drawing into a render target stops it.
// Switches: GEM_PLAIN_RENDERER=1: never made (engine/core/plain_renderer.hpp).
//
// Frames that start as the previous one did, for every SDL renderer.
//
// A frame on the screen is a clear followed by drawings (batches). On a
// screen that mostly stands still, the first drawings of a frame repeat
// those of the frame before (the backdrop, a full-window glow blended over
// it, the page) and only the later ones change (stones flying in,
// particles). When a frame's first change comes at drawing N, the cache
// keeps the screen as it stands after the N drawings before it. A later
// frame whose first N drawings are those again holds them back as they come
// and, at the Nth, shows the kept picture instead (a plain copy of rows),
// then draws the rest as usual. The same drawings after the same clear give
// the same pixels, so the frame is exactly the one drawn in full. When a
// drawing differs before the Nth, the held ones are drawn after all and the
// kept picture is given up (a new one is kept where this frame changes).
// Rows that a later drawing of the frame copies over whole from edge to
// edge (the decoration screen's panel art) are left out of the picture
// shown, unless the frame may keep a longer start, which it reads back
// from the screen before that drawing.
//
// Drawings are the same when they clear to the same colour, or when their
// texture is the same picture (serial number; a render target may be drawn
// into between frames, so a drawing of one is never the same), with equal
// blend mode, clip, vertices and indices. A kept picture grows to a later
// first change only once the frames have changed no earlier for a while, so
// that a screen whose changes come and go does not read the screen back
// every frame. Kept pictures are small wins below about one and a half
// screens of drawn area, and are not kept then.
//
// The picture is read back from the screen on every renderer: a copy of
// memory on SDL's software renderer, a wait for the graphics chip on an
// accelerated one, paid only when a picture is kept anew. Drawing the kept
// drawings again into a render target would spare that wait but not give
// the same pixels: SDL's targets are drawn upside down on OpenGL, and a
// quad whose edge runs through pixel centres then covers another row. The
// picture is shown texel on pixel with nearest sampling, which a rasteriser
// in software copies as rows of memory; filtered, showing it took about as
// long as the rest of the frame.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

// One drawing of the SDL renderers: a clear of the whole target, or
// triangles of one texture (or plain colour) and blend mode under a clip.
struct SdlDrawing {
  bool clears = false;
  Color4B clearColour;
  const Texture* texture = nullptr;
  BlendMode blend = BlendMode::Alpha;
  std::optional<SDL_Rect> clip;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// The whole of the renderer's current target (the screen when none is set).
SDL_Rect targetBounds(SDL_Renderer* renderer);

// Draws `drawing` on the current target, whose clip must already be set,
// and adds the pixels it covers to `stats`.
void drawOn(SDL_Renderer* renderer, const SdlDrawing& drawing, RenderStats& stats);

class FrameStartCache {
 public:
  // Counts what it draws in `stats`, which must outlive it. The kept
  // picture is held in `pictureFormat`: the screen's own format lets SDL's
  // software renderer read the screen back and show the picture as plain
  // copies of memory, where another format converts every pixel twice.
  FrameStartCache(SDL_Renderer* renderer, RenderStats& stats, Uint32 pictureFormat);
  ~FrameStartCache();
  FrameStartCache(const FrameStartCache&) = delete;
  FrameStartCache& operator=(const FrameStartCache&) = delete;

  // The next drawing on the screen, whose clip is set: drawn now, or held
  // back while the frame repeats the kept picture's start. Only a frame
  // whose first drawing clears the screen is compared. `later`: the
  // drawings that follow it before the screen is next read or shown.
  void draw(const SdlDrawing& drawing, std::span<const SdlDrawing> later);
  // Draws what is held (and keeps the screen if the frame has repeated the
  // previous one so far); the rest of the frame is drawn as it comes. For
  // when the renderer leaves the screen, reads it back, or is flushed.
  void stop();
  // Before the frame is shown: draws what is held, keeps the screen if the
  // whole frame repeated the one before, and readies the next frame.
  void endFrame();

  // Batches (drawings other than clears) of the last frame on the screen
  // shown by the kept picture instead of drawn.
  std::size_t reusedDrawings() const { return reused_; }

 private:
  // A drawing as recorded: its texture by serial number, as the texture
  // itself may be gone by the time it is compared.
  struct Recorded {
    SdlDrawing drawing;
    std::uint64_t serial = 0;  // 0: plain colour or a clear
    bool mayChange = false;    // of a render target
  };
  static constexpr std::size_t kSteadyFrames = 4;

  static bool same(const Recorded& recorded, const SdlDrawing& drawing, std::uint64_t serial);
  bool repeatsPrevious(std::size_t index, const SdlDrawing& drawing, std::uint64_t serial) const;
  bool repeatsKept(std::size_t index, const SdlDrawing& drawing, std::uint64_t serial) const;
  void record(const SdlDrawing& drawing, std::uint64_t serial);
  void finishComparing();
  void drawHeld(std::size_t count);
  void showKept(std::span<const SdlDrawing> later);
  void showRows(int top, int bottom);
  bool mayGrow() const;
  void firstChangeAt(std::size_t index);
  bool worthKeeping(std::size_t count) const;
  void keep(std::size_t count);
  bool pictureFitsScreen() const;

  SDL_Renderer* renderer_;
  RenderStats& stats_;
  Uint32 pictureFormat_;
  std::vector<Recorded> now_;      // this frame's drawings, [0, nowCount_)
  std::vector<Recorded> before_;   // the previous frame's, [0, beforeCount_)
  std::vector<Recorded> kept_;     // those whose result the picture holds, [0, keptCount_)
  std::size_t nowCount_ = 0;
  std::size_t beforeCount_ = 0;
  std::size_t keptCount_ = 0;      // 0: no kept picture
  int screenWidth_ = 0;            // the screen's size, read as the frame starts
  int screenHeight_ = 0;
  SDL_Texture* picture_ = nullptr;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  std::array<std::size_t, kSteadyFrames> recentChanges_{};  // first changes of the last frames
  std::size_t recentNext_ = 0;
  std::size_t changeAt_ = 0;       // this frame's first change (nowCount_ while none)
  std::size_t reused_ = 0;
  bool started_ = false;           // the frame has drawn on the screen
  bool comparing_ = false;         // this frame is compared with the previous and the kept
  bool repeating_ = false;         // ... and repeats the previous one so far
  bool holding_ = false;           // drawings [0, nowCount_) are held back
  bool shownKept_ = false;         // the kept picture stands for this frame's start
};

}  // namespace engine
