// The decoration scene's stone panel and its parts, the loading bar, and the
// level screen's box with its cushion, glass light and progress bar.
//
// Sizes follow where the scenes put things:
//   DM_Panel 1070 x 360 at 0.6 (a full screen width); its scroll view covers
//     the lower left 0.8 x 0.6 of it, boxes at (155 + 235 (n - 1), 170) with
//     the selection mark 135 above and the progress bar 135 below, so the
//     bars (y 22..48) stay on screen when the panel rests at y 100;
//   DM_Panel_Use 2048 x 360: drawn at (1 / 0.6, 1) inside the panel and
//     centred on it, so it covers the panel's own picture and runs on to
//     both edges of every window up to 16:9 landscape (2020 points wide
//     in the fit-scaled scene), under every box the scroll view shows;
//   LS_Box 760 x 785 at 0.35: the level list (2 x 760 by 11.7 x 785 =
//     9184.5) holds the rows up to y 9000 plus half a box, two columns at
//     x 175 and 470 fit, and since the list is aligned to its top the first
//     row rests just below the top row of buttons (a taller box would push
//     it down the screen);
//   LS_Nacklash_Box is placed 30 right of the box centre, so its cushion is
//     drawn 30 left of its own centre;
//   LS_Progress_Back carries its track at (-5, +5) from its centre, where the
//     scene puts the bar.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "angles.hpp"
#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_icons.hpp"
#include "ui_progress.hpp"
#include "ui_style.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;

void velvetFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  setLinearSource(cr, 0, y0, 0, y1, {{0.0, top}, {1.0, bottom}});
  cairo_fill(cr);
}

constexpr int kPanelWidth = 1070;
constexpr int kPanelHeight = 360;
constexpr double kPanelScale = 0.6;
constexpr double kRail = 26;

// The thin gold line under the tray's rail, from `left` to `right`, with
// sparkles every 190 from `sparkleStart` on.
void railLine(cairo_t* cr, double left, double right, double sparkleStart) {
  cairo_move_to(cr, left, kRail + 14);
  cairo_line_to(cr, right, kRail + 14);
  setColor(cr, palette::kGoldMid, 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (double x = sparkleStart; x < right + 40; x += 190) drawSparkle(cr, x, kRail + 14, 22, 0.8);
}

void stonePanel(const Output& output) {
  Canvas canvas(kPanelWidth, kPanelHeight);
  cairo_t* cr = canvas.cr();
  // A velvet tray whose top edge is a rounded gold rail; the bottom runs off
  // the screen.
  roundedRect(cr, 0, 0, kPanelWidth, kPanelHeight + 80, 60);
  setGoldSource(cr, 0, 0, 0, kRail * 1.2);
  cairo_fill(cr);
  roundedRect(cr, 8, kRail, kPanelWidth - 16, kPanelHeight + 40, 46);
  velvetFill(cr, kRail, kPanelHeight, palette::kPlum, palette::kPlumDark);
  railLine(cr, 40, kPanelWidth - 40, 60);
  canvas.savePng(output, names::DM_Panel);
}

// The tray again, straight across the whole window, with the shelf behind
// the boxes: a lighter band between two gold lines. Drawn in the panel's own
// pixels (the picture is shown stretched by 1 / 0.6 across), so that its
// sparkles stay round and line up with the panel's.
void panelStrip(const Output& output) {
  constexpr int width = 2048;
  Canvas canvas(width, kPanelHeight);
  cairo_t* cr = canvas.cr();
  cairo_scale(cr, kPanelScale, 1.0);
  const double trayWidth = width / kPanelScale;
  const double panelLeft = (trayWidth - kPanelWidth) / 2;
  cairo_rectangle(cr, 0, 0, trayWidth, kRail * 1.2);
  setGoldSource(cr, 0, 0, 0, kRail * 1.2);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kRail, trayWidth, kPanelHeight - kRail);
  velvetFill(cr, kRail, kPanelHeight, palette::kPlum, palette::kPlumDark);
  const double shelfTop = 40;
  const double shelfBottom = kPanelHeight - 40;
  cairo_rectangle(cr, 0, shelfTop, trayWidth, shelfBottom - shelfTop);
  velvetFill(cr, shelfTop, shelfBottom, mix(palette::kPlum, palette::kRose, 0.25), palette::kPlum);
  for (const double y : {shelfTop, shelfBottom}) {
    cairo_rectangle(cr, 0, y - 5, trayWidth, 10);
    setGoldSource(cr, 0, y - 5, 0, y + 5);
    cairo_fill(cr);
  }
  railLine(cr, 0, trayWidth, std::fmod(panelLeft + 60, 190.0));
  canvas.savePng(output, names::DM_Panel_Use);
}

// A satin box filling its picture, with room left for its shadow.
void savePanelPicture(const Output& output, std::string_view name, int width, int height, double radius) {
  Canvas canvas(width, height);
  const double margin = std::max(8.0, width * 0.013);
  drawPanel(canvas, margin, margin * 0.8, width - 2 * margin, height - 2.4 * margin, radius);
  canvas.savePng(output, name);
}

// A gold arrow with a ruby, pointing down at the selected box.
void selectionMark(const Output& output) {
  Canvas canvas(90, 84);
  cairo_t* cr = canvas.cr();
  const auto arrow = [](cairo_t* c) { icons::blockArrow(c, 6, 4, 78, 74, 0.65, true); };
  drawGoldPiece(canvas, arrow, 6, 4, 70, 78, 3);
  cairo_arc(cr, 45, 36, 12, 0, 2 * kPi);
  setJewelSource(cr, 45, 36, 12, palette::kRuby);
  cairo_fill(cr);
  drawSparkle(cr, 40, 31, 12, 1.0);
  canvas.savePng(output, names::DM_Selection_Button);
}

// A lit frame for the selected box: a white glow and a bright gold band
// around the box's satin, clear inside, so the selected box stands out by
// its brightness whatever colours the player tells apart.
void selectedBoxFrame(const Output& output) {
  constexpr int size = 200;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  for (int ring = 0; ring < 4; ++ring) {
    const double inset = 2.0 + 2.0 * ring;
    roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, 40 - inset);
    cairo_set_source_rgba(cr, 1.0, 1.0, 0.9, 0.18 + 0.12 * ring);
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
  }
  roundedRect(cr, 12, 12, size - 24, size - 24, 30);
  setGoldSource(cr, 12, 12, size - 12, size - 12);
  cairo_set_line_width(cr, 9.0);
  cairo_stroke(cr);
  roundedRect(cr, 12, 12, size - 24, size - 24, 30);
  cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.85);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  canvas.savePng(output, names::DM_Panel_Box_Lit);
}

void levelCushion(const Output& output) {
  constexpr int width = 680;
  constexpr int height = 720;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  const double x = 0;  // drawn 30 left of the picture centre
  const double w = width - 60;
  roundedRect(cr, x, 0, w, height, 40);
  setGoldSource(cr, x, 0, x + w * 0.3, height);
  cairo_fill(cr);
  roundedRect(cr, x + 12, 12, w - 24, height - 24, 30);
  setRadialSource(cr, x + w / 2, height * 0.45, 20, x + w / 2, height / 2, height * 0.6,
                  {{0.0, mix(palette::kPlum, palette::kRose, 0.3)}, {1.0, palette::kPlumDark}});
  cairo_fill(cr);
  canvas.savePng(output, names::LS_Nacklash_Box);
}

// The level-screen box and the glass over it share one size.
constexpr int kLevelBoxWidth = 760;
constexpr int kLevelBoxHeight = 785;

// Glass over the display: a diagonal sheen and two glints, mostly clear.
void levelBoxLight(const Output& output) {
  constexpr int width = kLevelBoxWidth;
  constexpr int height = kLevelBoxHeight;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 70, 60);
  cairo_line_to(cr, 330, 60);
  cairo_line_to(cr, 70, 420);
  cairo_close_path(cr);
  setLinearSource(cr, 70, 60, 240, 260, {{0.0, palette::kWhite, 0.28}, {1.0, palette::kWhite, 0.0}});
  cairo_fill(cr);
  drawSparkle(cr, 110, 100, 60, 0.9);
  drawSparkle(cr, 650, 690, 44, 0.7);
  canvas.savePng(output, names::LS_Box_Light);
}

void panels(const Output& output) {
  stonePanel(output);
  panelStrip(output);
  savePanelPicture(output, names::DM_Panel_Box, 200, 200, 36);
  selectionMark(output);
  selectedBoxFrame(output);
  savePanelPicture(output, names::LS_Box, kLevelBoxWidth, kLevelBoxHeight, 60);
  levelCushion(output);
  levelBoxLight(output);
  drawProgressPair(output, {names::DM_Progress_Back, names::DM_Progress_Up, 190, 34, 176, 20});
  drawProgressPair(output, {names::LD_Progress_Back, names::LD_Progress_Up, 760, 90, 728, 58});
  drawProgressPair(output, {names::LS_Progress_Back, names::LS_Progress_Up, 350, 54, 316, 24, -5, 5});
}

ASSETGEN_STEP("ui_panels", 0, panels);

}  // namespace
}  // namespace assetgen::ui
