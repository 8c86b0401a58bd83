// Contact sheets for review by eye, written to contact/ beside the
// resources after every other step: all stones; every level as its finished
// design (page, border and a stone in every slot, composed as the decoration
// scene composes them) beside its kind overlays; all 48 designs together;
// and every other picture of the folder.
//
// Sections: reading the level files, composing a design, the sheets.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "angles.hpp"
#include "generator.hpp"
#include "colour.hpp"
#include "image_reader.hpp"
#include "layout.hpp"
#include "necklace/stone_pictures.hpp"
#include "png_writer.hpp"

namespace assetgen {
namespace {

const Rgb kBackdrop = hexColour(0x3A2440);  // the plum velvet behind the page

// One stone of a level. kind counts from 1, rotation is in degrees, and the position stays in the
// level file's coordinates until paintStone converts it.
struct LevelSlot {
  int kind = 0;
  double x = 0, y = 0, scale = 1, rotation = 0;
};

// A plist dictionary lists each key and its value as neighbouring siblings, so the value is the
// element after the matching key. A missing key throws, but text that isn't a number reads as 0
// through atof.
double number(const pugi::xml_node& dict, const std::string& key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    if (key == k.text().get()) return std::atof(k.next_sibling().text().get());
  }
  throw std::runtime_error("level file lacks " + key);
}

// Works like number, but returns the next dict element after the key, for values that are
// dictionaries themselves.
pugi::xml_node dictionary(const pugi::xml_node& dict, const std::string& key) {
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    if (key == k.text().get()) return k.next_sibling("dict");
  }
  throw std::runtime_error("level file lacks " + key);
}

// The entries are numbered from 1 up to _Total_Diamond, and each needs its shape, position, scale
// and rotation; a missing one throws. The file's order is kept because composeFinished depends on
// it for stacking.
std::vector<LevelSlot> readLevel(const Output& output, int level) {
  pugi::xml_document doc;
  const auto path = output.path("Diamond_Data_Store_" + std::to_string(level) + ".plist");
  if (!doc.load_file(path.c_str())) throw std::runtime_error("cannot read " + path.string());
  const pugi::xml_node d = dictionary(doc.child("plist").child("dict"), "_Diamond_Level");
  const int count = static_cast<int>(number(d, "_Total_Diamond"));
  std::vector<LevelSlot> slots;
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    const pugi::xml_node position = dictionary(d, "_Diamond_Position_" + n);
    slots.push_back({static_cast<int>(number(d, "_Diamond_Shape_" + n)), number(position, "x"), number(position, "y"),
                     number(d, "_Diamond_Scale_" + n), number(d, "_Diamond_Rotation_" + n)});
  }
  return slots;
}

// Shared by the step that writes a level sheet and the one that reads it back, so the two agree on
// the name: level 7 gives contact/level_07.png.
std::string levelSheetName(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "contact/level_%02d.png", level);
  return name;
}

// A stone sprite as the scene draws it: centred on its slot, turned, scaled.
void paintStone(cairo_t* cr, const Canvas& stone, const LevelSlot& slot, double f) {
  // cairo applies the latest transform to the picture first. Read from the bottom up, the stone is
  // moved so that its middle is the origin, scaled, turned, carried to its slot, and finally
  // scaled with the whole design by f.
  const Point at = layout::toCanvas({slot.x, slot.y});
  cairo_save(cr);
  cairo_scale(cr, f, f);
  cairo_translate(cr, at.x, at.y);
  cairo_rotate(cr, slot.rotation * kPi / 180.0);
  // A slot scale equal to kCanvasScale draws one stone pixel per canvas unit, before f is applied.
  cairo_scale(cr, slot.scale / layout::kCanvasScale, slot.scale / layout::kCanvasScale);
  cairo_translate(cr, -stone.width() / 2.0, -stone.height() / 2.0);
  paintAt(cr, stone, 0, 0);
  cairo_restore(cr);
}

void label(cairo_t* cr, double x, double y, const std::string& text, double size = 18) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_set_source_rgb(cr, 1, 0.95, 0.8);
  cairo_show_text(cr, text.c_str());
}

// What one level sheet needs from disk. The border is optional only until readLevelPictures fills
// it, since a Canvas has no empty state to start from.
struct LevelPictures {
  std::vector<LevelSlot> slots;
  std::vector<Canvas> stones;  // by kind, index 0 is kind 1
  std::optional<Canvas> border;
};

LevelPictures readLevelPictures(const Output& output, int level) {
  LevelPictures pictures;
  pictures.slots = readLevel(output, level);
  const auto& row = stone_pictures::levelStones(level);
  // Pushing in the order of the row puts kind k at index k - 1, the place where composeFinished
  // looks it up.
  for (int k = 0; k < row.count; ++k) {
    pictures.stones.push_back(readPicture(output.path(stone_pictures::pictureName(row.kinds[static_cast<std::size_t>(k)]))));
  }
  pictures.border.emplace(readPicture(output.path("DM_Nacklash_Border_" + std::to_string(level) + ".png")));
  return pictures;
}

// Page and border (already scaled by f), then the slots from the last to the
// first, as the scene adds them.
void composeFinished(cairo_t* cr, const Canvas& page, const Canvas& border, const LevelPictures& pictures, double f) {
  paintAt(cr, page, 0, 0);
  paintAt(cr, border, 0, 0);
  // Going backwards paints the first slot last, so it lies on top where stones overlap. The kind
  // must be between 1 and the number of stones, as the index isn't checked.
  for (auto it = pictures.slots.rbegin(); it != pictures.slots.rend(); ++it) {
    paintStone(cr, pictures.stones[static_cast<std::size_t>(it->kind - 1)], *it, f);
  }
}

void fillBackdrop(cairo_t* cr) {
  setSource(cr, kBackdrop);
  cairo_paint(cr);
}

// overviewSheet works out from these values where the finished design lies on a level sheet, so
// the writing and the cutting must keep using the same ones.
constexpr double kBig = 0.4, kSmall = 0.125;
constexpr int kPad = 16, kTitle = 30;

// One sheet per level: the finished design large, the overlays small (on
// the backdrop, under the border, so that their glow shows).
void writeLevelSheet(const Output& output, int level, const Canvas& pageBig) {
  // The pictures are read at full size, and composeFinished scales the stones while painting. Page
  // and border are scaled beforehand because they are painted without a transform.
  const LevelPictures pictures = readLevelPictures(output, level);
  const Canvas borderBig = scaledCopy(*pictures.border, kBig);
  const Canvas borderSmall = scaledCopy(*pictures.border, kSmall);
  const int kinds = static_cast<int>(pictures.stones.size());
  // Rounds up, so 7 kinds take (7 + 2) / 3 = 3 rows.
  const int columns = 3, rows = (kinds + columns - 1) / columns;
  // The sheet is as tall as the larger of the page and the overlay grid. Each grid row has 24
  // pixels extra for the label above its picture.
  Canvas sheet(pageBig.width() + columns * (borderSmall.width() + kPad) + 2 * kPad,
               std::max(pageBig.height(), rows * (borderSmall.height() + kPad + 24)) + 2 * kPad + kTitle);
  cairo_t* cr = sheet.cr();
  fillBackdrop(cr);
  label(cr, kPad, 30, "Level " + std::to_string(level) + ": " + std::to_string(pictures.slots.size()) + " slots", 24);
  cairo_save(cr);
  cairo_translate(cr, kPad, kPad + kTitle);
  composeFinished(cr, pageBig, borderBig, pictures, kBig);
  cairo_restore(cr);
  for (int k = 0; k < kinds; ++k) {
    const double x = pageBig.width() + 2 * kPad + (k % columns) * (borderSmall.width() + kPad);
    const double y = kPad + kTitle + (k / columns) * (borderSmall.height() + kPad + 24);
    // k counts from 0 and slot kinds from 1, hence the k + 1.
    const int count = static_cast<int>(std::count_if(pictures.slots.begin(), pictures.slots.end(),
                                                     [k](const LevelSlot& s) { return s.kind == k + 1; }));
    label(cr, x, y + 16, "kind " + std::to_string(k + 1) + " (" + std::to_string(count) + ")", 15);
    const Canvas overlay =
        readPicture(output.path("DM_Nacklash_" + std::to_string(level) + "_" + std::to_string(k + 1) + ".png"));
    // The overlay goes down first and the border over it at the same place, 22 pixels below the
    // cell's top to clear the label.
    paintAt(cr, scaledCopy(overlay, kSmall), x, y + 22);
    paintAt(cr, borderSmall, x, y + 22);
  }
  writePng(output, levelSheetName(level), sheet);
}

// Scales the page once for all its sheets, then takes every fourth level: a start of 1 gives 1, 5,
// 9 and so on.
void levelSheets(const Output& output, int first) {
  const Canvas pageBig = scaledCopy(readPicture(output.path("DM_Page.png")), kBig);
  for (int level = first; level <= stone_pictures::kLevelCount; level += 4) writeLevelSheet(output, level, pageBig);
}

// Starts 1 to 4 with a stride of 4 share out the levels without overlap, so no two of these steps
// write the same file.
void levelSheetsA(const Output& output) { levelSheets(output, 1); }
void levelSheetsB(const Output& output) { levelSheets(output, 2); }
void levelSheetsC(const Output& output) { levelSheets(output, 3); }
void levelSheetsD(const Output& output) { levelSheets(output, 4); }

// All 48 finished designs small, eight to a row, cut from the level sheets.
void overviewSheet(const Output& output) {
  const double f = 0.25;
  // The size of a finished design in this sheet: kBig on the level sheet times f, a tenth of the
  // canvas in all.
  const int w = static_cast<int>(layout::kCanvasWidth * kBig * f), h = static_cast<int>(layout::kCanvasHeight * kBig * f);
  // The grid has 8 x 6 = 48 cells. Levels beyond that would fall below the sheet, so rows must
  // grow with kLevelCount.
  const int pad = 10, columns = 8, rows = 6;
  Canvas sheet(columns * (w + pad) + pad, rows * (h + pad + 20) + pad);
  cairo_t* cr = sheet.cr();
  fillBackdrop(cr);
  for (int level = 1; level <= stone_pictures::kLevelCount; ++level) {
    // Level 10, for example, lands in column 9 % 8 = 1 and row 9 / 8 = 1, both counted from 0.
    const double x = pad + ((level - 1) % columns) * (w + pad), y = pad + ((level - 1) / columns) * (h + pad + 20);
    label(cr, x, y + 14, std::to_string(level), 14);
    const Canvas levelSheet = readPicture(output.path(levelSheetName(level)));
    cairo_save(cr);
    // The clip keeps just the finished design and cuts off the title and overlays of the level
    // sheet. It must be set before the transforms, while x and y are still in this sheet's pixels.
    cairo_rectangle(cr, x, y + 20, w, h);
    cairo_clip(cr);
    // On its level sheet the design starts at (16, 46), which f shrinks to (4, 11.5). Taking that
    // off puts the design's corner exactly on the cell's corner.
    cairo_translate(cr, x - kPad * f, y + 20 - (kPad + kTitle) * f);
    cairo_scale(cr, f, f);
    paintAt(cr, levelSheet, 0, 0);
    cairo_restore(cr);
  }
  writePng(output, "contact/designs.png", sheet);
}

// A grid of pictures, each scaled to fit a cell, with its name under it.
void gridSheet(const Output& output, const std::vector<std::filesystem::path>& files, int cell, int columns,
               const std::string& name) {
  const int pad = 8, labelHeight = 16;
  // At least one row, so that an empty list still gives a valid sheet.
  const int rows = std::max<int>(1, (static_cast<int>(files.size()) + columns - 1) / columns);
  Canvas sheet(columns * (cell + pad) + pad, rows * (cell + pad + labelHeight) + pad);
  cairo_t* cr = sheet.cr();
  setSource(cr, hexColour(0xE9DECB));
  cairo_paint(cr);
  const auto perRow = static_cast<std::size_t>(columns);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const Canvas picture = readPicture(files[i]);
    const double x = pad + static_cast<double>(i % perRow) * (cell + pad);
    const double y = pad + static_cast<double>(i / perRow) * (cell + pad + labelHeight);
    // Fits the longer side to the cell but never enlarges: 400 x 200 in a cell of 200 gets 0.5,
    // while a 50 x 50 picture keeps its size.
    const double f = std::min(1.0, static_cast<double>(cell) / std::max(picture.width(), picture.height()));
    cairo_save(cr);
    // Halves the space left over on each side, which centres the picture in its cell.
    cairo_translate(cr, x + (cell - picture.width() * f) / 2, y + (cell - picture.height() * f) / 2);
    cairo_scale(cr, f, f);
    paintAt(cr, picture, 0, 0);
    cairo_restore(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_move_to(cr, x, y + cell + 12);
    cairo_set_source_rgb(cr, 0.25, 0.15, 0.1);
    cairo_show_text(cr, files[i].filename().string().c_str());
  }
  writePng(output, name, sheet);
}

bool isStone(const std::string& name) {
  return name.starts_with("DM_Stone_") || name.starts_with("A_DM_Stone_") || name.starts_with("C_DM_Stone_");
}

// These pictures already appear on the level sheets, so userInterfaceSheet leaves them out.
bool isDesignCanvas(const std::string& name) {
  return name.starts_with("DM_Nacklash_") || name == "DM_Page.png";
}

// The top folder only: the reduced copies in reduced/ are no pictures of
// their own.
std::vector<std::filesystem::path> picturesWhere(const Output& output, bool (*wanted)(const std::string&)) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(output.dir())) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg") && wanted(name)) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting keeps the sheet's layout the same from run to
  // run.
  std::sort(files.begin(), files.end());
  return files;
}

void stoneSheet(const Output& output) {
  std::vector<std::filesystem::path> files;
  for (const auto& row : stone_pictures::kStonePictures) {
    for (int k = 0; k < row.count; ++k) {
      const auto path = output.path(stone_pictures::pictureName(row.kinds[static_cast<std::size_t>(k)]));
      // Levels can share a stone picture, and each path is listed only once, at its first use.
      if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
    }
  }
  gridSheet(output, files, 110, 20, "contact/stones.png");
}

void userInterfaceSheet(const Output& output) {
  gridSheet(output, picturesWhere(output, [](const std::string& n) { return !isStone(n) && !isDesignCanvas(n); }), 200,
            8, "contact/ui.png");
}

}  // namespace

constexpr int kContactOrder = 1000;
ASSETGEN_STEP("contact_stones", kContactOrder, stoneSheet);
ASSETGEN_STEP("contact_ui", kContactOrder, userInterfaceSheet);
// One order later than the rest, because overviewSheet reads the level sheets that the
// contact_levels steps write.
ASSETGEN_STEP("contact_designs", kContactOrder + 1, overviewSheet);
ASSETGEN_STEP("contact_levels_a", kContactOrder, levelSheetsA);
ASSETGEN_STEP("contact_levels_b", kContactOrder, levelSheetsB);
ASSETGEN_STEP("contact_levels_c", kContactOrder, levelSheetsC);
ASSETGEN_STEP("contact_levels_d", kContactOrder, levelSheetsD);

}  // namespace assetgen
