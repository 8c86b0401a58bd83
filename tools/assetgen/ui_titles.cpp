// The game's name on the loading screen and the main menu, and the two
// decorative pieces of the main menu (an open jewellery box and a velvet bust
// wearing a pendant).
#include <algorithm>
#include <cmath>

#include "angles.hpp"
#include "shell/resource_names.hpp"
#include "ui_canvas.hpp"
#include "ui_style.hpp"
#include "ui_text.hpp"

namespace assetgen::ui {
namespace {

namespace names = gem::resources;

// A brilliant-cut diamond seen from the side, `width` across, its girdle at cy.
void drawDiamond(Canvas& canvas, double cx, double cy, double width, Rgb tint) {
  cairo_t* cr = canvas.cr();
  const double w = width / 2;
  const double crown = width * 0.28;
  const double pavilion = width * 0.55;
  const double table = w * 0.55;
  // Shared by the shadow and the closing stroke, so both follow the same edge.
  const auto outline = [&](cairo_t* c) {
    cairo_move_to(c, cx - table, cy - crown);
    cairo_line_to(c, cx + table, cy - crown);
    cairo_line_to(c, cx + w, cy);
    cairo_line_to(c, cx, cy + pavilion);
    cairo_line_to(c, cx - w, cy);
    cairo_close_path(c);
  };
  // Limited to the distance from the top of the canvas so that the halo is not cut off there. In
  // the title 480 high, 0.8 of the width is 138 but cy is 134.4, so the halo takes 134.4.
  const double glow = std::min(width * 0.8, cy);
  setRadialSource(cr, cx, cy, 0, cx, cy, glow, {{0.0, palette::kWhite, 0.55}, {1.0, palette::kWhite, 0.0}});
  cairo_arc(cr, cx, cy, glow, 0, 2 * kPi);
  cairo_fill(cr);
  softShape(canvas, outline, width * 0.02, width * 0.04, width * 0.04, palette::kPlumDark, 0.5);
  // Facets: crown kites and pavilion wedges in alternating light.
  const double xs[] = {-w, -table, -table * 0.35, table * 0.35, table, w};
  // Six positions bound five facets. Each turn draws one triangle above the girdle and one below
  // it.
  for (int i = 0; i < 5; ++i) {
    const double x0 = cx + xs[i];
    const double x1 = cx + xs[i + 1];
    // The outermost positions lie on the girdle, beyond the table, so the first and last facets
    // have that corner at cy instead of at the top.
    cairo_move_to(cr, x0, i == 0 ? cy : cy - crown);
    cairo_line_to(cr, x1, i == 4 ? cy : cy - crown);
    cairo_line_to(cr, (x0 + x1) / 2, cy);
    cairo_close_path(cr);
    // Multiplying by 3 modulo 5 shuffles the steps to 0, 3, 1, 4, 2, so neighbours differ clearly
    // in brightness: 0.35, 0.74, 0.48, 0.87, 0.61.
    setColor(cr, mix(tint, palette::kWhite, 0.35 + 0.13 * ((i * 3) % 5)));
    cairo_fill(cr);
    cairo_move_to(cr, x0, cy);
    cairo_line_to(cr, x1, cy);
    // The lower ends gather near the point without quite meeting. At width 100 the leftmost wedge
    // ends 6.2 left of the centre and the middle one exactly on it.
    cairo_line_to(cr, cx + (x0 + x1 - 2 * cx) * 0.08, cy + pavilion);
    cairo_close_path(cr);
    setColor(cr, mix(tint, i % 2 == 0 ? palette::kMidnightDark : palette::kWhite, i % 2 == 0 ? 0.25 : 0.2));
    cairo_fill(cr);
  }
  cairo_move_to(cr, cx - table, cy - crown);
  cairo_line_to(cr, cx + table, cy - crown);
  cairo_line_to(cr, cx + table * 0.6, cy - crown * 0.55);
  cairo_line_to(cr, cx - table * 0.6, cy - crown * 0.55);
  cairo_close_path(cr);
  setColor(cr, palette::kWhite, 0.85);
  cairo_fill(cr);
  // Stroked after the facets so that it covers their outer edges.
  outline(cr);
  setColor(cr, darker(tint, 0.55));
  cairo_set_line_width(cr, width * 0.012);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  drawSparkle(cr, cx - table * 0.7, cy - crown * 0.8, width * 0.35, 1.0);
}

// Positions and sizes are fractions of the canvas, so one layout serves both title pictures.
// Layers go from back to front: ribbon, diamond, words, sparkles. At height 480 the diamond ends
// at about 229, just above the ribbon's top at 241.
void drawTitle(const Output& output, const Font& font, std::string_view name, int width, int height) {
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  const double cx = width / 2.0;
  const double textSize = height * 0.36;
  const double textY = height * 0.7;
  // Behind the words a plum ribbon with gold edges.
  const double ribbonH = textSize * 1.1;
  drawGemPill(canvas, width * 0.04, textY - ribbonH / 2, width * 0.92, ribbonH, palette::kPlum);
  drawDiamond(canvas, cx, height * 0.28, height * 0.36, rgb(0xB8, 0xE4, 0xFF));
  drawGoldHeading(canvas, font, "Gem Atelier", cx, textY, textSize);
  drawSparkle(cr, width * 0.1, height * 0.2, height * 0.12, 0.9);
  drawSparkle(cr, width * 0.88, height * 0.16, height * 0.1, 0.8);
  drawSparkle(cr, width * 0.8, height * 0.9, height * 0.08, 0.7);
  canvas.savePng(output, name);
}

// A strand of `count` round stones hanging from (x0, y) to (x1, y), sagging
// by `sag` in the middle, in the given colours in turn.
void drapedStrand(cairo_t* cr, double x0, double x1, double y, double sag, int count, double radius,
                  std::initializer_list<Rgb> colors) {
  // Needs at least two stones, since the spacing divides by count - 1, and at least one colour.
  // Later stones overlap earlier ones where they touch.
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / (count - 1);
    const double x = x0 + (x1 - x0) * t;
    // The sine is 0 at both ends and 1 halfway. With y 240, sag 180 and 17 stones, the ninth hangs
    // at 420.
    const double by = y + sag * std::sin(kPi * t);
    cairo_arc(cr, x, by, radius, 0, 2 * kPi);
    setJewelSource(cr, x, by, radius, colors.begin()[static_cast<std::size_t>(i) % colors.size()]);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kGoldDark);
    cairo_set_line_width(cr, radius * 0.22);
    cairo_stroke(cr);
  }
}

// Coordinates are fixed for this canvas size and the parts are painted from back to front. The
// body starts at 300, above the lid's lower edge at 310, so it hides the join.
void jewelleryBox(const Output& output) {
  Canvas canvas(520, 560);
  cairo_t* cr = canvas.cr();
  // Lid, standing open behind the box.
  const auto lid = [](cairo_t* c) { roundedRect(c, 60, 60, 400, 250, 30); };
  softShape(canvas, lid, 6, 10, 14, palette::kPlumDark, 0.6);
  lid(cr);
  setGoldSource(cr, 60, 60, 200, 310);
  cairo_fill(cr);
  roundedRect(cr, 80, 80, 360, 210, 20);
  setLinearSource(cr, 0, 80, 0, 290, {{0.0, mix(palette::kRose, palette::kPlum, 0.3)}, {1.0, palette::kPlum}});
  cairo_fill(cr);
  drawSparkle(cr, 140, 130, 50, 0.6);
  // The box itself.
  const auto body = [](cairo_t* c) { roundedRect(c, 40, 300, 440, 230, 24); };
  softShape(canvas, body, 8, 12, 16, palette::kPlumDark, 0.6);
  body(cr);
  setLinearSource(cr, 0, 300, 0, 530, {{0.0, rgb(0x8A, 0x2A, 0x5A)}, {1.0, rgb(0x3A, 0x0C, 0x2C)}});
  // The path is kept so that the gold edge, set as a new source, follows the same outline.
  cairo_fill_preserve(cr);
  setGoldSource(cr, 40, 300, 200, 530);
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  cairo_rectangle(cr, 40, 330, 440, 12);
  setGoldSource(cr, 40, 330, 40, 342);
  cairo_fill(cr);
  // Gold clasp, and a necklace draped from the lid over the front.
  drawGemDisc(canvas, 260, 470, 30, palette::kRuby);
  // Drawn after the clasp and before the pendant. The lowest stone is centred at 420, where the
  // pendant at 432 covers it, and the pendant in turn overlaps the top of the clasp.
  drapedStrand(cr, 100, 420, 240, 180, 17, 13,
               {palette::kRuby, palette::kWhite, palette::kSapphire, palette::kWhite, palette::kEmerald});
  drawGemDisc(canvas, 260, 432, 26, palette::kSapphire);
  drawSparkle(cr, 250, 424, 34, 1.0);
  canvas.savePng(output, names::MS_Object_1);
}

void velvetBust(const Output& output) {
  Canvas canvas(380, 520);
  cairo_t* cr = canvas.cr();
  // The outline is mirrored about x = 190, which is also where the strand and the pendant are
  // centred.
  const auto bust = [](cairo_t* c) {
    cairo_move_to(c, 150, 30);
    cairo_line_to(c, 230, 30);
    cairo_curve_to(c, 232, 110, 250, 150, 340, 200);
    cairo_curve_to(c, 370, 220, 370, 330, 330, 380);
    cairo_curve_to(c, 280, 400, 250, 410, 235, 440);
    cairo_line_to(c, 290, 500);
    cairo_line_to(c, 90, 500);
    cairo_line_to(c, 145, 440);
    cairo_curve_to(c, 130, 410, 100, 400, 50, 380);
    cairo_curve_to(c, 10, 330, 10, 220, 40, 200);
    cairo_curve_to(c, 130, 150, 148, 110, 150, 30);
    cairo_close_path(c);
  };
  softShape(canvas, bust, 6, 10, 14, palette::kPlumDark, 0.6);
  bust(cr);
  setLinearSource(cr, 40, 0, 340, 0,
                  {{0.0, rgb(0x1A, 0x3A, 0x5A)}, {0.4, rgb(0x3A, 0x6A, 0x8A)}, {1.0, rgb(0x0E, 0x20, 0x38)}});
  cairo_fill_preserve(cr);
  setGoldSource(cr, 0, 0, 380, 520);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // A chain of small stones round the neck and a pear-shaped emerald.
  drapedStrand(cr, 105, 275, 170, 120, 17, 7, {palette::kGoldLight, palette::kWhite});
  // The strand's lowest stone is at 290 and this disc reaches up to 284, so it hides the middle of
  // the chain and seems to hang from it.
  drawGemDisc(canvas, 190, 320, 36, palette::kEmerald);
  drawSparkle(cr, 175, 300, 40, 1.0);
  canvas.savePng(output, names::MS_Object_2);
}

void titles(const Output& output) {
  // Loaded once for both titles. If loading throws, none of the four pictures is drawn.
  const Font font;
  drawTitle(output, font, names::LD_Title, 960, 480);
  drawTitle(output, font, names::MS_Title, 1300, 640);
  jewelleryBox(output);
  velvetBust(output);
}

// titles is local to this file, so without this line nothing could reach it.
ASSETGEN_STEP("ui_titles", 0, titles);

}  // namespace
}  // namespace assetgen::ui
