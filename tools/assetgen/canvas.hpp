#pragma once
// A cairo drawing surface with its context, owned together (ARGB32,
// premultiplied, or an 8-bit alpha mask), plus the raster operations cairo
// lacks: a soft blur and an exact reduction by a whole factor.

#include <cairo.h>

#include <cstdint>
#include <memory>

namespace assetgen {

class Canvas {
 public:
  Canvas(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);
  // Takes ownership of an existing image surface (for pictures read from disk).
  explicit Canvas(cairo_surface_t* surface);

  cairo_t* cr() const { return context_.get(); }
  cairo_surface_t* surface() const { return surface_.get(); }
  int width() const;
  int height() const;
  // Finishes pending drawing; call before reading pixels.
  void flush() const;
  const std::uint8_t* pixels() const;
  std::uint8_t* mutablePixels();
  int stride() const;

  // A few box-blur passes over the whole ARGB32 picture (every channel, so
  // the premultiplied colours stay valid). radius in pixels.
  void blur(int radius, int passes = 3);

  // A copy 1/factor the size (ARGB32 only; both sides must divide by
  // factor): each pixel is the mean of the factor x factor block it covers,
  // taken on the premultiplied values so that edges against clear areas keep
  // their colour. Integer rounding, so the same canvas gives the same copy.
  Canvas reduced(int factor) const;
  // The same for any factor: the copy is ceil(side / factor) on each side
  // and the canvas lies in its middle, the rest clear. A picture drawn at
  // factor times this copy's size, centred, covers exactly the canvas.
  Canvas reducedCentred(int factor) const;

 private:
  Canvas blockMeans(int factor, int targetWidth, int targetHeight) const;

  struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
  };
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
  std::unique_ptr<cairo_t, ContextDeleter> context_;
};

// Paints `source` into `target` at (x, y) with the current operator.
void paintAt(cairo_t* target, const Canvas& source, double x, double y, double alpha = 1.0);

}  // namespace assetgen
