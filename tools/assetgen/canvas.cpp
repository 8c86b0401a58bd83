/*
 * Wraps a cairo image surface and adds a blur, two block reductions and a painting helper that
 * work on it. The pixel routines bypass cairo, so they follow its protocol: flush before reading
 * or writing the bytes, then mark the surface dirty so that cairo takes up the change. The blur
 * works in place through one line buffer, while both reductions check their factor and then share
 * blockMeans, which fills a new canvas.
 */
#include "canvas.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace assetgen {

Canvas::Canvas(int width, int height, cairo_format_t format)
    : Canvas(cairo_image_surface_create(format, width, height)) {}

// Both members are built before the check, so the surface is released even when the constructor
// throws. cairo reports failure through a status, not a null pointer, which is why the status is
// asked for here.
Canvas::Canvas(cairo_surface_t* surface) : surface_(surface), context_(cairo_create(surface)) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot create a drawing surface");
  }
}

int Canvas::width() const { return cairo_image_surface_get_width(surface_.get()); }
int Canvas::height() const { return cairo_image_surface_get_height(surface_.get()); }
void Canvas::flush() const { cairo_surface_flush(surface_.get()); }
const std::uint8_t* Canvas::pixels() const { return cairo_image_surface_get_data(surface_.get()); }
int Canvas::stride() const { return cairo_image_surface_get_stride(surface_.get()); }

// Whoever writes through this pointer must mark the surface dirty afterwards, as blur and
// blockMeans do.
std::uint8_t* Canvas::mutablePixels() {
  flush();
  return cairo_image_surface_get_data(surface_.get());
}

namespace {

// One horizontal running-sum pass of a box filter over 4-byte pixels,
// reading `source` (count pixels, `step` bytes apart) and writing `target`
// (packed pixels).
void boxLine(const std::uint8_t* source, std::uint8_t* target, int count, int step, int radius) {
  const int window = 2 * radius + 1;
  for (int channel = 0; channel < 4; ++channel) {
    int sum = 0;
    // Positions beyond an end repeat the end pixel, so borders neither darken nor fade. With
    // radius 1 the first sum is twice pixel 0 plus pixel 1, divided by a window of 3.
    for (int i = -radius; i <= radius; ++i) {
      sum += source[std::clamp(i, 0, count - 1) * step + channel];
    }
    for (int i = 0; i < count; ++i) {
      target[i * 4 + channel] = static_cast<std::uint8_t>(sum / window);
      // Slides the window one pixel on: the entering pixel is added and the leaving one
      // subtracted, so the cost per pixel doesn't depend on the radius.
      sum += source[std::min(i + radius + 1, count - 1) * step + channel];
      sum -= source[std::max(i - radius, 0) * step + channel];
    }
  }
}

}  // namespace

void Canvas::blur(int radius, int passes) {
  std::uint8_t* data = mutablePixels();
  const int w = width(), h = height(), s = stride();
  // Sized for the longer side, since rows and columns both use it. A separate buffer is needed
  // because boxLine still reads source pixels behind the one it is writing.
  std::vector<std::uint8_t> line(static_cast<std::size_t>(std::max(w, h)) * 4);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < h; ++y) {
      boxLine(data + y * s, line.data(), w, 4, radius);
      std::copy_n(line.data(), w * 4, data + y * s);
    }
    for (int x = 0; x < w; ++x) {
      boxLine(data + x * 4, line.data(), h, s, radius);
      for (int y = 0; y < h; ++y) {
        std::copy_n(line.data() + y * 4, 4, data + y * s + x * 4);
      }
    }
  }
  cairo_surface_mark_dirty(surface_.get());
}

Canvas Canvas::reduced(int factor) const {
  if (factor < 1 || width() % factor != 0 || height() % factor != 0) {
    throw std::runtime_error("a canvas reduces only by a factor that divides both of its sides");
  }
  return blockMeans(factor, width() / factor, height() / factor);
}

Canvas Canvas::reducedCentred(int factor) const {
  if (factor < 1) throw std::runtime_error("a canvas reduces only by a factor of 1 or more");
  // Rounds up: a side of 10 with factor 4 gives 3 pixels.
  return blockMeans(factor, (width() + factor - 1) / factor, (height() + factor - 1) / factor);
}

// Each target pixel is the mean of the factor x factor block it covers, the
// canvas lying in the middle of the blocks (clear outside it).
Canvas Canvas::blockMeans(int factor, int targetWidth, int targetHeight) const {
  if (cairo_image_surface_get_format(surface_.get()) != CAIRO_FORMAT_ARGB32) {
    throw std::runtime_error("only an ARGB32 canvas can be reduced");
  }
  flush();
  Canvas target(targetWidth, targetHeight);
  std::uint8_t* out = target.mutablePixels();
  // Half of what the blocks cover beyond the canvas: 3 blocks of 4 over a side of 10 leave 2
  // spare, so left is 1.
  const int left = (targetWidth * factor - width()) / 2;
  const int top = (targetHeight * factor - height()) / 2;
  const int blockArea = factor * factor;
  for (int y = 0; y < targetHeight; ++y) {
    for (int x = 0; x < targetWidth; ++x) {
      int sums[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy) {
        const int sourceY = y * factor + dy - top;
        // Skipped positions count as clear, because the sum is still divided by the whole block
        // area.
        if (sourceY < 0 || sourceY >= height()) continue;
        for (int dx = 0; dx < factor; ++dx) {
          const int sourceX = x * factor + dx - left;
          if (sourceX < 0 || sourceX >= width()) continue;
          const std::uint8_t* pixel = pixels() + sourceY * stride() + sourceX * 4;
          for (int channel = 0; channel < 4; ++channel) sums[channel] += pixel[channel];
        }
      }
      for (int channel = 0; channel < 4; ++channel) {
        // Adding half the area rounds to nearest: with factor 2, a sum of 7 gives (7 + 2) / 4 = 2.
        out[y * target.stride() + x * 4 + channel] = static_cast<std::uint8_t>((sums[channel] + blockArea / 2) / blockArea);
      }
    }
  }
  cairo_surface_mark_dirty(target.surface());
  return target;
}

void paintAt(cairo_t* target, const Canvas& source, double x, double y, double alpha) {
  source.flush();
  cairo_set_source_surface(target, source.surface(), x, y);
  cairo_paint_with_alpha(target, alpha);
}

}  // namespace assetgen
