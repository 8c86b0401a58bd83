// Buttons: round gems with a white icon (top row, popups, decoration tools),
// pill gems with a word (play, yes, no, OK, next, levels), the on and off
// switches of the settings popup and the small badge of the stock counters.
#include <string_view>

#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_icons.hpp"
#include "ui_style.hpp"
#include "ui_text.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;
using IconPath = void (*)(cairo_t*, double, double, double);

// One row of the round-button table. `size` is the side of the square picture in pixels, and
// drawRoundButton derives all its other measures from it, so changing it scales the whole button.
struct RoundButton {
  std::string_view name;
  int size;
  Rgb color;
  IconPath icon;
};

void drawRoundButton(const Output& output, const RoundButton& button) {
  Canvas canvas(button.size, button.size);
  const double c = button.size / 2.0;
  const double radius = button.size * 0.44;
  // The disc sits slightly left of and above the middle, which leaves more room on the right and
  // below. At size 150 the centre is (73.5, 72) and the radius 66, so the margins are 7.5 left, 6
  // above, 10.5 right and 12 below.
  drawGemDisc(canvas, c - button.size * 0.01, c - button.size * 0.02, radius, button.color);
  // The icon repeats the disc's shifted centre; if one offset changes, the other must follow or
  // the icon sits off the middle.
  drawIcon(
      canvas.cr(), [&](cairo_t* cr) { button.icon(cr, c - button.size * 0.01, c - button.size * 0.02, radius * 1.05); },
      button.size * 0.022);
  canvas.savePng(output, button.name);
}

struct WordButton {
  std::string_view name;
  int width;
  int height;
  Rgb color;
  std::string_view word;
  IconPath icon;  // or none
  // Only read when `icon` is set. Table rows that leave it out get the icon before the word.
  bool iconAfterWord = false;
};

void drawWordButton(const Output& output, const Font& font, const WordButton& button) {
  Canvas canvas(button.width, button.height);
  // Of the 2.4 margins taken from the height, 0.8 lies above the pill and 1.6 below. For the 340 x
  // 150 play button the margin is 12, so the pill is 316 x 121.2 and ends 19.2 above the bottom
  // edge.
  const double margin = button.height * 0.08;
  const double w = button.width - 2 * margin;
  const double h = button.height - 2.4 * margin;
  drawGemPill(canvas, margin, margin * 0.8, w, h, button.color);
  const double cy = margin * 0.8 + h / 2;
  const double textSize = h * 0.56;
  double textX = button.width / 2.0;
  if (button.icon != nullptr) {
    const double iconSize = h * 0.5;
    const double inset = h * 0.55;
    const double iconX = button.iconAfterWord ? button.width - margin - inset : margin + inset;
    drawIcon(
        canvas.cr(), [&](cairo_t* cr) { button.icon(cr, iconX, cy, iconSize); }, h * 0.03);
    // The word is centred in what the icon leaves free, between the icon's inner side and the far
    // end of the pill. The factor 0.6 instead of 0.5 keeps a gap of a tenth of the icon size. On
    // the play button iconX is about 78.7 and the word is centred at about 221.5 instead of 170.
    textX = button.iconAfterWord ? (margin + iconX - iconSize * 0.6) / 2
                                 : (iconX + iconSize * 0.6 + button.width - margin) / 2;
  }
  drawLabel(canvas.cr(), font, button.word, textX, cy, textSize);
  canvas.savePng(output, button.name);
}

// The settings switches: a jewel track with a gold knob, and the state word.
void drawSwitch(const Output& output, const Font& font, std::string_view name, bool on) {
  const int width = 220;
  const int height = 110;
  Canvas canvas(width, height);
  const double margin = 8;
  const double trackH = height - 2.4 * margin;
  drawGemPill(canvas, margin, margin * 0.8, width - 2 * margin, trackH, on ? palette::kEmerald : palette::kSlate);
  const double cy = margin * 0.8 + trackH / 2;
  const double knobR = trackH * 0.4;
  // The knob's centre lies half a track height from the end, so its gap to the end equals the gap
  // above and below it. With a track 90.8 high that is x = 166.6 when on and 53.4 when off.
  const double knobX = on ? width - margin - trackH / 2 : margin + trackH / 2;
  softShape(
      canvas, [&](cairo_t* cr) { cairo_arc(cr, knobX, cy, knobR, 0, 6.2832); }, 2, 4, 5, palette::kPlumDark, 0.6);
  cairo_t* cr = canvas.cr();
  cairo_arc(cr, knobX, cy, knobR, 0, 6.2832);
  setJewelSource(cr, knobX, cy, knobR, palette::kGoldMid);
  // Keeps the circle as the current path so that the stroke below can outline it.
  cairo_fill_preserve(cr);
  setColor(cr, darker(palette::kGoldDark, 0.3));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The word is centred in the track without the knob's end, then moved 6 pixels towards the knob:
  // x = 70.6 when on, 149.4 when off.
  const double wordX =
      on ? margin + (width - 2 * margin - trackH) / 2 + 6 : width - margin - (width - 2 * margin - trackH) / 2 - 6;
  drawLabel(cr, font, on ? "ON" : "OFF", wordX, cy, trackH * 0.5);
  canvas.savePng(output, name);
}

// The round badge under a stock counter: a small ruby in gold, left plain so
// that the count or "AD" printed over it stays readable.
void drawCounterBadge(const Output& output) {
  Canvas canvas(64, 64);
  // Spans 3 to 59 across and 2 to 58 down, so here too the wider margins are on the right and
  // below.
  drawGemDisc(canvas, 31, 30, 28, palette::kRuby);
  canvas.savePng(output, names::Diamond_AD);
}

void buttons(const Output& output) {
  const RoundButton round[] = {
      {names::BT_SETTING, 150, palette::kAmethyst, icons::gear},
      {names::BT_Previous, 150, palette::kSapphire, icons::leftArrow},
      {names::BT_HOME, 170, palette::kEmerald, icons::house},
      {names::BT_RESUME, 170, palette::kTopaz, icons::playTriangle},
      {names::BT_CLOSE, 100, palette::kRuby, icons::cross},
      {names::BT_RESET, 150, palette::kTopaz, icons::circularArrow},
      {names::BT_Hint, 150, palette::kSapphire, icons::magnifier},
      {names::BT_AutoFill, 150, palette::kAmethyst, icons::wand},
      {names::MS_privacy_policy, 150, palette::kRose, icons::shield},
      {names::LS_Replay, 150, palette::kTopaz, icons::playTriangle},
  };
  for (const auto& button : round) drawRoundButton(output, button);

  const Font font;
  // Rows may stop after the icon; "Next" alone sets the last field, which puts its triangle behind
  // the word.
  const WordButton words[] = {
      {names::MS_Play, 340, 150, palette::kEmerald, "PLAY", icons::playTriangle},
      {names::BT_YES, 260, 130, palette::kEmerald, "Yes", nullptr},
      {names::BT_NO, 260, 130, palette::kRuby, "No", nullptr},
      {names::BT_OK_BTN, 260, 130, palette::kEmerald, "OK", nullptr},
      {names::LC_NEXT, 250, 130, palette::kEmerald, "Next", icons::playTriangle, true},
      {names::LC_Level, 250, 130, palette::kSapphire, "Levels", nullptr},
      {names::RP_Save, 300, 130, palette::kEmerald, "Save", nullptr},
  };
  for (const auto& button : words) drawWordButton(output, font, button);
  drawSwitch(output, font, names::BT_ON, true);
  drawSwitch(output, font, names::BT_OFF, false);
  drawCounterBadge(output);
}

ASSETGEN_STEP("ui_buttons", 0, buttons);

}  // namespace
}  // namespace assetgen::ui
