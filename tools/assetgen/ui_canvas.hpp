#pragma once
// A cairo drawing surface for one picture, and its encoding as PNG (with
// alpha) or JPEG (opaque, fixed settings so that the bytes never change).

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "generator.hpp"

namespace assetgen::ui {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  std::vector<std::uint8_t> png() const;
  std::vector<std::uint8_t> jpeg(int quality) const;
  void savePng(const Output& output, std::string_view name) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace assetgen::ui
