// What a level box carries besides the design: a plum nameplate for the
// design's number (the game prints the number over it, so one picture serves
// all 48 boxes) and the emerald tick of a finished design, a shape as well
// as a colour so that it reads without colour.
//
// Both are drawn at the box's scale of 0.35: the plate 240 x 120 (about
// 84 x 42 points), the tick 160 x 160 (about 56 points across).
#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_icons.hpp"
#include "ui_style.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;

void numberPlaque(const Output& output) {
  constexpr int width = 240;
  constexpr int height = 120;
  Canvas canvas(width, height);
  const double margin = height * 0.08;
  drawGemPill(canvas, margin, margin * 0.8, width - 2 * margin, height - 2.4 * margin, palette::kPlum);
  canvas.savePng(output, names::LS_Number_Plaque);
}

void doneMark(const Output& output) {
  constexpr int size = 160;
  Canvas canvas(size, size);
  const double c = size / 2.0;
  const double radius = size * 0.44;
  drawGemDisc(canvas, c - 1, c - 2, radius, palette::kEmerald);
  drawIcon(
      canvas.cr(), [&](cairo_t* cr) { icons::tick(cr, c - 1, c - 2, radius * 1.1); }, size * 0.025);
  canvas.savePng(output, names::LS_Done_Mark);
}

void levelMarks(const Output& output) {
  numberPlaque(output);
  doneMark(output);
}

ASSETGEN_STEP("ui_level_marks", 0, levelMarks);

}  // namespace
}  // namespace assetgen::ui
