#pragma once
// Reads a PNG or JPEG picture from disk into a canvas (premultiplied ARGB32),
// for steps that look at what other steps wrote.

#include <filesystem>

#include "canvas.hpp"

namespace assetgen {

// Throws when the file cannot be read.
Canvas readPicture(const std::filesystem::path& path);
// The picture scaled down (or up) by `factor`, filtered once.
Canvas scaledCopy(const Canvas& source, double factor);

}  // namespace assetgen
