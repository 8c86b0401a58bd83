// Writes, for every level, the border, one overlay per kind and the level
// file, all from the same design; and the page shared by all levels. Four
// steps share the levels (every fourth level each) so that they run side by
// side with even loads.
#include <cmath>
#include <numbers>
#include <string>

#include "designs.hpp"
#include "generator.hpp"
#include "layout.hpp"
#include "level_file.hpp"
#include "png_writer.hpp"

namespace assetgen {
namespace {

constexpr double Pi = std::numbers::pi;

// Makes cairo draw in layer points (y up) on a full design canvas.
void enterLayerSpace(cairo_t* cr) {
  cairo_identity_matrix(cr);
  cairo_translate(cr, layout::Canvas_Width / 2.0,
                  layout::Canvas_Height / 2.0 + layout::Canvas_Centre_Y / layout::Canvas_Scale);
  cairo_scale(cr, 1.0 / layout::Canvas_Scale, -1.0 / layout::Canvas_Scale);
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
  cairo_rotate(cr, slot.rotation * Pi / 180.0);
  traceOutline(cr, design.cutOf(slot.kind), slot.size, grow);
  cairo_restore(cr);
}

// Bright cream silhouettes of one kind's slots with a soft halo, a little
// larger than the stones so that they show round the settings.
void drawOverlay(cairo_t* cr, const Design& design, int kind) {
  const struct {
    double grow, alpha;
    Rgb colour;
  } layers[] = {{1.6, 0.22, hexColour(0xFFD25A)},
                {1.42, 0.35, hexColour(0xFFDC78)},
                {1.24, 0.7, hexColour(0xFFEBAA)},
                {1.08, 1.0, hexColour(0xFFFCEE)}};
  for (const auto& layer : layers) {
    for (const Slot& slot : design.slots()) {
      if (slot.kind != kind) continue;
      const double grow = 1.0 + (layer.grow - 1.0) * std::min(1.0, 12.0 / slot.size + 0.4);
      traceSlot(cr, design, slot, grow);
      setSource(cr, layer.colour, layer.alpha);
      cairo_fill(cr);
    }
  }
}

void writeLevel(const Output& output, int level, Canvas& canvas) {
  const Design design = buildDesign(level);
  const std::string n = std::to_string(level);
  cairo_t* cr = canvas.cr();
  clear(cr);
  enterLayerSpace(cr);
  design.drawBorder(cr);
  writePng(output, "DM_Nacklash_Border_" + n + ".png", canvas);
  for (int kind = 1; kind <= design.kindCount(); ++kind) {
    clear(cr);
    drawOverlay(cr, design, kind);
    writePng(output, "DM_Nacklash_" + n + "_" + std::to_string(kind) + ".png", canvas);
  }
  output.write("Diamond_Data_Store_" + n + ".plist", levelFileText(design));
}

void writeLevels(const Output& output, int first) {
  Canvas canvas(layout::Canvas_Width, layout::Canvas_Height);
  for (int level = first; level <= stone_pictures::Level_Count; level += 4) {
    writeLevel(output, level, canvas);
  }
}

void designsA(const Output& output) { writeLevels(output, 1); }
void designsB(const Output& output) { writeLevels(output, 2); }
void designsC(const Output& output) { writeLevels(output, 3); }
void designsD(const Output& output) { writeLevels(output, 4); }

}  // namespace

ASSETGEN_STEP("designs_a", 10, designsA);
ASSETGEN_STEP("designs_b", 10, designsB);
ASSETGEN_STEP("designs_c", 10, designsC);
ASSETGEN_STEP("designs_d", 10, designsD);

Design buildDesign(int level) {
  const RecipeGroup* groups[] = {&Recipes_1_To_12, &Recipes_13_To_24, &Recipes_25_To_36, &Recipes_37_To_48};
  const Recipe& recipe = (*groups[(level - 1) / 12])[static_cast<std::size_t>((level - 1) % 12)];
  Design design(level, *recipe.tone);
  recipe.build(design);
  design.check();
  return design;
}

}  // namespace assetgen
