// The progress ring of the desktop's rewarded-ad stand-in: a gold band round
// a gold star with twelve empty settings, and the lit topaz that the panel
// sets into them one after the other while the player waits.
//
// Reward_Ring 360 x 360: the settings lie every 30 degrees on a circle of
// radius 140 about the picture's centre, the first at the top, going
// clockwise (where the panel puts the lit stones); Reward_Ring_Gem 64 x 64,
// the stone centred.
#include <cmath>

#include "angles.hpp"
#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_icons.hpp"
#include "ui_style.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;

constexpr int kRingSize = 360;
constexpr double kSettingRadius = 140;
constexpr int kSettings = 12;
constexpr double kSettingSize = 26;  // radius of an empty setting
constexpr int kGemSize = 64;

void goldBand(Canvas& canvas, double c) {
  const auto band = [c](cairo_t* p) {
    cairo_new_sub_path(p);
    cairo_arc(p, c, c, kSettingRadius + 9, 0, 2 * kPi);
    cairo_new_sub_path(p);
    cairo_arc_negative(p, c, c, kSettingRadius - 9, 2 * kPi, 0);
  };
  drawGoldPiece(canvas, band, 0, 0, kRingSize, kRingSize, 2.5);
}

void emptySetting(Canvas& canvas, double x, double y) {
  cairo_t* cr = canvas.cr();
  cairo_arc(cr, x, y, kSettingSize, 0, 2 * kPi);
  setGoldSource(cr, x - kSettingSize, y - kSettingSize, x + kSettingSize, y + kSettingSize);
  cairo_fill(cr);
  cairo_arc(cr, x, y, kSettingSize * 0.74, 0, 2 * kPi);
  setRadialSource(cr, x + 4, y + 5, 2, x, y, kSettingSize,
                  {{0.0, palette::kPlum}, {1.0, darker(palette::kPlumDark, 0.3)}});
  cairo_fill(cr);
}

void ring(const Output& output) {
  Canvas canvas(kRingSize, kRingSize);
  const double c = kRingSize / 2.0;
  goldBand(canvas, c);
  for (int i = 0; i < kSettings; ++i) {
    const double a = -kPi / 2 + 2 * kPi * i / kSettings;
    emptySetting(canvas, c + kSettingRadius * std::cos(a), c + kSettingRadius * std::sin(a));
  }
  const auto star = [c](cairo_t* cr) { icons::star5(cr, c, c + 6, 150); };
  drawGoldPiece(canvas, star, c - 75, c - 70, c + 50, c + 80, 4);
  drawSparkle(canvas.cr(), c - 22, c - 24, 54, 1.0);
  canvas.savePng(output, names::Reward_Ring);
}

void litGem(const Output& output) {
  Canvas canvas(kGemSize, kGemSize);
  cairo_t* cr = canvas.cr();
  const double c = kGemSize / 2.0;
  setRadialSource(cr, c, c, 10, c, c, c, {{0.0, palette::kGoldLight, 0.8}, {1.0, palette::kGoldLight, 0.0}});
  cairo_paint(cr);
  cairo_arc(cr, c, c, kSettingSize * 0.8, 0, 2 * kPi);
  setJewelSource(cr, c, c, kSettingSize * 0.8, palette::kTopaz);
  cairo_fill_preserve(cr);
  setColor(cr, darker(palette::kTopaz, 0.5));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  drawSparkle(cr, c - 6, c - 7, 22, 1.0);
  canvas.savePng(output, names::Reward_Ring_Gem);
}

void rewardRing(const Output& output) {
  ring(output);
  litGem(output);
}

ASSETGEN_STEP("ui_reward_ring", 0, rewardRing);

}  // namespace
}  // namespace assetgen::ui
