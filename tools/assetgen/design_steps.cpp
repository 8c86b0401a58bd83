// Writes, for every level, the border (and its quarter-size copy and
// thumbnail for the level screen), one overlay per kind and the level file,
// all from the same design; the table of every level's slot count; and the
// page shared by all levels. The browser's set (web_set.hpp) gets the
// border and the overlays at half size. Four steps share the levels (every fourth level
// each) so that they run side by side with even loads.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "angles.hpp"
#include "designs.hpp"
#include "generator.hpp"
#include "layout.hpp"
#include "level_file.hpp"
#include "png_writer.hpp"
#include "web_set.hpp"

namespace assetgen {
namespace {

// The level screen shows each border about 135 pixels wide. The quarter-size
// copy is the engine's reduced-detail picture; the thumbnail, 1/14 of the
// canvas and centred in its ceil-rounded size, is what the level screen's
// boxes load.
constexpr std::string_view kReducedFolder = "reduced/";
constexpr int kBorderReduction = 4;
constexpr std::string_view kThumbnailFolder = "thumbnails/";
constexpr int kBorderThumbnailReduction = 14;

// Makes cairo draw in layer points (y up) on a design canvas, full size or
// `reduction` times smaller.
void enterLayerSpace(cairo_t* cr, int reduction = 1) {
  cairo_identity_matrix(cr);
  cairo_scale(cr, 1.0 / reduction, 1.0 / reduction);
  cairo_translate(cr, layout::kCanvasWidth / 2.0,
                  layout::kCanvasHeight / 2.0 + layout::kCanvasCentreY / layout::kCanvasScale);
  cairo_scale(cr, 1.0 / layout::kCanvasScale, -1.0 / layout::kCanvasScale);
}

void clear(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
}

void traceSlot(cairo_t* cr, const Design& design, const Slot& slot, double grow) {
  cairo_save(cr);
  cairo_translate(cr, slot.position.x, slot.position.y);
  cairo_scale(cr, 1.0, -1.0);
  cairo_rotate(cr, slot.rotation * kPi / 180.0);
  traceOutline(cr, design.cutOf(slot.kind), slot.size, grow);
  cairo_restore(cr);
}

// Bright cream silhouettes of one kind's slots with a soft golden halo, a
// little larger than the stones so that they show round the settings. Drawn
// as a coverage mask; the palette turns coverage into glow colour.
void drawOverlay(cairo_t* cr, const Design& design, int kind) {
  const struct {
    double grow, alpha;
  } layers[] = {{1.7, 0.28}, {1.46, 0.42}, {1.25, 0.7}, {1.08, 1.0}};
  for (const auto& layer : layers) {
    for (const Slot& slot : design.slots()) {
      if (slot.kind != kind) continue;
      const double grow = 1.0 + (layer.grow - 1.0) * std::min(1.0, 12.0 / slot.size + 0.4);
      traceSlot(cr, design, slot, grow);
      cairo_set_source_rgba(cr, 0, 0, 0, layer.alpha);
      cairo_fill(cr);
    }
  }
}

// Coverage to colour: golden where faint, cream white where solid.
const std::array<PaletteEntry, 256>& overlayPalette() {
  static const std::array<PaletteEntry, 256> kPalette = [] {
    std::array<PaletteEntry, 256> p{};
    const Rgb glow = hexColour(0xFFC23C), core = hexColour(0xFFF8E0);
    for (int i = 0; i < 256; ++i) {
      const Rgb c = mix(glow, core, std::pow(i / 255.0, 3.0));
      p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(std::lround(c.r * 255)),
                                        static_cast<std::uint8_t>(std::lround(c.g * 255)),
                                        static_cast<std::uint8_t>(std::lround(c.b * 255)), static_cast<std::uint8_t>(i)};
    }
    return p;
  }();
  return kPalette;
}

struct LevelCanvases {
  Canvas border{layout::kCanvasWidth, layout::kCanvasHeight};
  Canvas overlay{layout::kCanvasWidth, layout::kCanvasHeight, CAIRO_FORMAT_A8};
  Canvas webOverlay{layout::kCanvasWidth / kWebReduction, layout::kCanvasHeight / kWebReduction, CAIRO_FORMAT_A8};
};

// A coverage mask drawn straight at the web set's size: block means of a
// mask would need a second reducer, and cairo's coverage is exact anyway.
void writeOverlay(const Output& output, const std::string& name, Canvas& canvas, const Design& design, int kind) {
  clear(canvas.cr());
  drawOverlay(canvas.cr(), design, kind);
  output.write(name, encodeIndexedPng(canvas, overlayPalette()));
}

void writeLevel(const Output& output, int level, LevelCanvases& canvases) {
  const Design design = buildDesign(level);
  const std::string n = std::to_string(level);
  cairo_t* cr = canvases.border.cr();
  clear(cr);
  enterLayerSpace(cr);
  design.drawBorder(cr);
  const std::string borderName = "DM_Nacklash_Border_" + n + ".png";
  writePng(output, borderName, canvases.border);
  writePng(output, std::string(kReducedFolder) + borderName, canvases.border.reduced(kBorderReduction));
  writePng(output, std::string(kThumbnailFolder) + borderName,
           canvases.border.reducedCentred(kBorderThumbnailReduction));
  writePng(output, webSetName(borderName), canvases.border.reduced(kWebReduction));
  enterLayerSpace(canvases.overlay.cr());
  enterLayerSpace(canvases.webOverlay.cr(), kWebReduction);
  for (int kind = 1; kind <= design.kindCount(); ++kind) {
    const std::string overlayName = "DM_Nacklash_" + n + "_" + std::to_string(kind) + ".png";
    writeOverlay(output, overlayName, canvases.overlay, design, kind);
    writeOverlay(output, webSetName(overlayName), canvases.webOverlay, design, kind);
  }
  output.write("Diamond_Data_Store_" + n + ".plist", levelFileText(design));
}

void writeLevels(const Output& output, int first) {
  LevelCanvases canvases;
  for (int level = first; level <= stone_pictures::kLevelCount; level += 4) {
    writeLevel(output, level, canvases);
  }
}

void designsA(const Output& output) { writeLevels(output, 1); }
void designsB(const Output& output) { writeLevels(output, 2); }
void designsC(const Output& output) { writeLevels(output, 3); }
void designsD(const Output& output) { writeLevels(output, 4); }

}  // namespace

// Written by the same build as the level files, from the same designs, so
// the table always agrees with them.
void slotCounts(const Output& output) {
  std::vector<SlotCountRow> rows;
  for (int level = 1; level <= stone_pictures::kLevelCount; ++level) {
    const Design design = buildDesign(level);
    rows.push_back({static_cast<int>(design.slots().size()), levelFileText(design).size()});
  }
  output.write("Diamond_Slot_Counts.plist", slotCountsText(rows));
}

namespace {

// The browser's table of its half-size pictures, from the same designs.
void webScales(const Output& output) {
  std::vector<std::string> names{"DM_Page.png"};
  for (int level = 1; level <= stone_pictures::kLevelCount; ++level) {
    const std::string n = std::to_string(level);
    names.push_back("DM_Nacklash_Border_" + n + ".png");
    for (int kind = 1; kind <= buildDesign(level).kindCount(); ++kind) {
      names.push_back("DM_Nacklash_" + n + "_" + std::to_string(kind) + ".png");
    }
  }
  writeWebScales(output, names);
}

}  // namespace

ASSETGEN_STEP("designs_a", 10, designsA);
ASSETGEN_STEP("designs_b", 10, designsB);
ASSETGEN_STEP("designs_c", 10, designsC);
ASSETGEN_STEP("designs_d", 10, designsD);
ASSETGEN_STEP("slot_counts", 10, slotCounts);
ASSETGEN_STEP("web_scales", 10, webScales);

Design buildDesign(int level) {
  const RecipeGroup* groups[] = {&kRecipes1To12, &kRecipes13To24, &kRecipes25To36, &kRecipes37To48};
  const Recipe& recipe = (*groups[(level - 1) / 12])[static_cast<std::size_t>((level - 1) % 12)];
  Design design(level, *recipe.tone);
  recipe.build(design);
  design.check();
  return design;
}

}  // namespace assetgen
