// The popup pictures: settings, exit confirmation, level complete and the
// tutorial card. The buttons that the scenes place inside them sit at fixed
// picture coordinates (origin bottom left, y up), so each picture is sized and
// laid out around those places:
//   settings popup 960 x 960: switches at x 750 (y 600 sound, 400 music),
//     home (340, 180), resume (570, 180), close (910, 880);
//   exit popup 940 x 620: yes (280, 240), no (660, 240);
//   level-complete popup 824 x 720: levels (268.67, 189.33), next (555.33, 189.33);
//   reward popup 900 x 760 (the desktop's rewarded-ad stand-in): its ring
//     (ui_reward_ring.cpp) at (450, 390), the host's words at (450, 130);
//   tutorial card 1400 x 1400 drawn at 0.4 about the screen centre, with the
//     demo stones of the scene on its curve.
#include <array>
#include <cmath>
#include <string_view>

#include "angles.hpp"
#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_icons.hpp"
#include "ui_style.hpp"
#include "ui_text.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;

// A plum jewel plaque carrying a gold heading.
void titlePlaque(Canvas& canvas, const Font& font, std::string_view text, double cx, double cy, double width,
                 double height) {
  drawGemPill(canvas, cx - width / 2, cy - height / 2, width, height, palette::kPlum);
  drawGoldHeading(canvas, font, text, cx, cy, height * 0.62);
}

void labelWithIcon(Canvas& canvas, const Font& font, std::string_view word,
                   void (*icon)(cairo_t*, double, double, double), double x, double cy) {
  cairo_t* cr = canvas.cr();
  drawGemDisc(canvas, x, cy, 52, palette::kSapphire);
  drawIcon(
      cr, [&](cairo_t* c) { icon(c, x, cy, 58); }, 2.5);
  drawLabel(cr, font, word, x + 170, cy, 78);
}

void goldRule(cairo_t* cr, double x0, double x1, double y) {
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  setGoldSource(cr, x0, y - 2, x1, y + 2);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  drawSparkle(cr, (x0 + x1) / 2, y, 40, 0.9);
}

void settingsPopup(const Output& output, const Font& font) {
  constexpr int size = 960;
  Canvas canvas(size, size);
  drawPanel(canvas, 20, 40, 900, 890, 70);
  titlePlaque(canvas, font, "Settings", 470, 70, 440, 120);
  // Rows at picture y 600 and 400 (cairo y 360 and 560), switches at x 750.
  labelWithIcon(canvas, font, "Sound", icons::speaker, 180, size - 600);
  labelWithIcon(canvas, font, "Music", icons::note, 180, size - 400);
  goldRule(canvas.cr(), 120, 820, size - 290);
  canvas.savePng(output, names::BT_Setting_Popup);
}

void exitPopup(const Output& output, const Font& font) {
  Canvas canvas(940, 620);
  drawPanel(canvas, 20, 50, 900, 550, 70);
  titlePlaque(canvas, font, "Exit?", 470, 80, 360, 120);
  drawLabel(canvas.cr(), font, "Are you sure?", 470, 225, 72);
  canvas.savePng(output, names::BT_EXIT_POPUP);
}

void levelCompletePopup(const Output& output, const Font& font) {
  constexpr int width = 824;
  constexpr int height = 720;
  Canvas canvas(width, height);
  drawPanel(canvas, 16, 50, 792, 650, 70);
  cairo_t* cr = canvas.cr();
  // Three gold stars over a burst of light, the middle one raised.
  setRadialSource(cr, 412, 300, 10, 412, 300, 250, {{0.0, palette::kGoldLight, 0.9}, {1.0, palette::kGoldLight, 0.0}});
  cairo_arc(cr, 412, 300, 250, 0, 2 * kPi);
  cairo_fill(cr);
  const std::array<std::array<double, 3>, 3> stars{{{262, 320, 150}, {412, 285, 190}, {562, 320, 150}}};
  for (const auto& star : stars) {
    drawGoldPiece(
        canvas, [&](cairo_t* c) { icons::star5(c, star[0], star[1], star[2]); }, star[0] - star[2] / 2,
        star[1] - star[2] / 2, star[0] + star[2] / 3, star[1] + star[2] / 2, 4);
  }
  const std::array<std::array<double, 3>, 5> glints{
      {{150, 230, 44}, {690, 220, 40}, {330, 200, 30}, {505, 190, 34}, {412, 410, 36}}};
  for (const auto& glint : glints) drawSparkle(cr, glint[0], glint[1], glint[2], 0.95);
  titlePlaque(canvas, font, "Level complete!", 412, 82, 600, 120);
  canvas.savePng(output, names::BT_LCPopup);
}

// A heading and room for the progress ring and one line of words below it.
void rewardPopup(const Output& output, const Font& font) {
  Canvas canvas(900, 760);
  drawPanel(canvas, 20, 50, 860, 690, 70);
  titlePlaque(canvas, font, "Reward", 450, 80, 380, 120);
  goldRule(canvas.cr(), 160, 740, 760 - 200);
  canvas.savePng(output, names::Reward_Popup);
}

// Where the scene shows its 15 demo stones (screen points), and where the
// tutorial hand starts; the card is drawn at 0.4 about the screen centre.
constexpr std::array<std::array<double, 2>, 15> kDemoStones{{{89, 782},
                                                             {95, 747},
                                                             {112, 712},
                                                             {135, 674},
                                                             {160, 645},
                                                             {190, 617},
                                                             {220, 597},
                                                             {257, 583},
                                                             {289, 570},
                                                             {350, 569},
                                                             {384, 582},
                                                             {419, 596},
                                                             {450, 618},
                                                             {478, 644},
                                                             {504, 675}}};
constexpr double kCardScale = 0.4;
constexpr int kCardSize = 1400;

std::array<double, 2> onCard(std::array<double, 2> screen) {
  return {kCardSize / 2.0 + (screen[0] - 320) / kCardScale, kCardSize / 2.0 - (screen[1] - 568) / kCardScale};
}

void tutorialCard(const Output& output, const Font& font) {
  Canvas canvas(kCardSize, kCardSize);
  drawPanel(canvas, 20, 20, kCardSize - 40, kCardSize - 40, 110);
  cairo_t* cr = canvas.cr();
  titlePlaque(canvas, font, "How to play", 700, 110, 560, 130);

  // The chain through the demo places, then an empty setting at each place.
  const auto first = onCard(kDemoStones.front());
  cairo_move_to(cr, first[0], first[1]);
  for (const auto& stone : kDemoStones) {
    const auto p = onCard(stone);
    cairo_line_to(cr, p[0], p[1]);
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, palette::kGoldDark, 0.9);
  cairo_set_line_width(cr, 14);
  cairo_stroke_preserve(cr);
  setGoldSource(cr, 0, 300, 1400, 700);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  for (const auto& stone : kDemoStones) {
    const auto p = onCard(stone);
    cairo_arc(cr, p[0], p[1], 40, 0, 2 * kPi);
    setColor(cr, palette::kWhite, 0.85);
    cairo_fill_preserve(cr);
    setGoldSource(cr, p[0] - 40, p[1] - 40, p[0] + 40, p[1] + 40);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  }

  // A pendant hangs from the lowest point of the chain.
  const auto bottom = onCard(kDemoStones[9]);
  const double px = bottom[0] - 60;
  const double top = bottom[1] + 30;
  cairo_move_to(cr, px, top);
  cairo_line_to(cr, px, top + 90);
  setGoldSource(cr, px - 10, top, px + 10, top + 90);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  const double gy = top + 250;
  const auto drop = [&](cairo_t* c) {
    cairo_move_to(c, px, gy - 170);
    cairo_curve_to(c, px + 60, gy - 80, px + 130, gy - 10, px + 130, gy + 60);
    cairo_curve_to(c, px + 130, gy + 140, px + 65, gy + 190, px, gy + 190);
    cairo_curve_to(c, px - 65, gy + 190, px - 130, gy + 140, px - 130, gy + 60);
    cairo_curve_to(c, px - 130, gy - 10, px - 60, gy - 80, px, gy - 170);
    cairo_close_path(c);
  };
  softShape(canvas, drop, 8, 14, 16, palette::kPlumDark, 0.5);
  drop(cr);
  setRadialSource(cr, px - 40, gy - 10, 10, px, gy + 40, 200,
                  {{0.0, lighter(palette::kRuby, 0.6)}, {0.5, palette::kRuby}, {1.0, darker(palette::kRuby, 0.5)}});
  cairo_fill_preserve(cr);
  setGoldSource(cr, px - 130, gy - 170, px + 130, gy + 190);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  drawSparkle(cr, px - 50, gy - 10, 80, 1.0);
  drawSparkle(cr, px + 210, gy - 120, 60, 0.8);
  drawSparkle(cr, px - 230, gy + 80, 50, 0.7);
  canvas.savePng(output, names::Hint_Popup_Image);
}

void popups(const Output& output) {
  const Font font;
  settingsPopup(output, font);
  exitPopup(output, font);
  levelCompletePopup(output, font);
  rewardPopup(output, font);
  tutorialCard(output, font);
}

ASSETGEN_STEP("ui_popups", 0, popups);

}  // namespace
}  // namespace assetgen::ui
