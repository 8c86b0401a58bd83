/*
 * Turns generated files into plain structs for the tests and throws std::runtime_error when a file
 * can't be read. Level files are property lists, parsed with pugixml: readLevel finds each entry
 * by its key through valueOf and number. Pictures are decoded with libpng into packed RGBA, whose
 * alpha opaqueBox scans. No state is kept between calls, so each call reads its file again.
 */
#include "tests/assets/resource_files.hpp"

#include <png.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <stdexcept>

#include "tests/support/test_environment.hpp"

namespace gem::assets {
namespace {

// A plist dictionary is a flat run of siblings, key then value, so the value is the node right
// after the matching key. The first match wins; a null dict has no keys and ends in the throw.
pugi::xml_node valueOf(const pugi::xml_node& dict, const std::string& key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    if (key == k.child_value()) return k.next_sibling();
  }
  throw std::runtime_error("missing key " + key);
}

// Only a missing key throws: empty or non-numeric text gives 0, as strtod does.
double number(const pugi::xml_node& dict, const std::string& key) {
  return std::strtod(valueOf(dict, key).child_value(), nullptr);
}

}  // namespace

std::filesystem::path resource(const std::string& name) {
  return std::filesystem::path(gem::testing::resourceDir()) / name;
}

Picture readPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error("cannot read " + path.string());
  }
  image.format = PNG_FORMAT_RGBA;
  Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  // PNG_IMAGE_SIZE depends on the format, so RGBA must be set first; a 10 x 4 picture then takes
  // 160 bytes.
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("cannot decode " + path.string());
  }
  return picture;
}

PixelBox opaqueBox(const Picture& picture) {
  // The box starts inside out, so the first opaque pixel sets all four sides, and maxX stays -1 if
  // there is none.
  int minX = picture.width, minY = picture.height, maxX = -1, maxY = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.alphaAt(x, y) != 0) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = y;
      }
    }
  }
  if (maxX < 0) return {};
  // Both bounds are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Level readLevel(int level) {
  const auto path = resource("Diamond_Data_Store_" + std::to_string(level) + ".plist");
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) throw std::runtime_error("cannot parse " + path.string());
  const pugi::xml_node d = valueOf(doc.child("plist").child("dict"), "_Diamond_Level");
  Level out;
  out.slotCount = static_cast<int>(number(d, "_Total_Diamond"));
  out.kindCount = static_cast<int>(number(d, "_Total_Diamond_Shape"));
  const pugi::xml_node perKind = valueOf(d, "Single_Stone_Store_No");
  for (int k = 1; k <= out.kindCount; ++k) out.stonesPerKind.push_back(static_cast<int>(number(perKind, std::to_string(k))));
  for (int i = 1; i <= out.slotCount; ++i) {
    const std::string n = std::to_string(i);
    const pugi::xml_node position = valueOf(d, "_Diamond_Position_" + n);
    out.slots.push_back({static_cast<int>(number(d, "_Diamond_Shape_" + n)), number(position, "x"),
                         number(position, "y"), number(d, "_Diamond_Scale_" + n), number(d, "_Diamond_Rotation_" + n)});
  }
  return out;
}

}  // namespace gem::assets
