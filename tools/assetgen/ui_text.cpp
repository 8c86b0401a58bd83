/*
 * Loads the UI font from its file and turns words into cairo paths, which are stroked and then
 * filled to make labels and headings. Font holds the FreeType and cairo objects for its whole
 * life; textPath selects it, measures the text and adds the placed outline to the path. drawLabel
 * paints that path directly, while drawGoldHeading first has softShape build it on a mask for the
 * shadow.
 */
#include "ui_text.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <stdexcept>
#include <string>

#include "font.hpp"

namespace assetgen::ui {

// One FreeType library and face per Font: steps run on their own threads and
// FreeType objects must not be shared between them.
struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
  cairo_font_options_t* options = nullptr;
};

Font::Font() : impl_(new Impl) {
  // A throwing constructor gets no destructor call, so whatever was created is released here. The
  // library is still null if the first call failed.
  if (FT_Init_FreeType(&impl_->library) != 0 || FT_New_Face(impl_->library, kUiFontFile, 0, &impl_->face) != 0) {
    if (impl_->library != nullptr) FT_Done_FreeType(impl_->library);
    delete impl_;
    throw std::runtime_error(std::string("cannot load the UI font ") + kUiFontFile);
  }
  impl_->cairoFace = cairo_ft_font_face_create_for_ft_face(impl_->face, FT_LOAD_NO_HINTING);
  impl_->options = cairo_font_options_create();
  cairo_font_options_set_antialias(impl_->options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(impl_->options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(impl_->options, CAIRO_HINT_METRICS_OFF);
}

Font::~Font() {
  // Released in reverse order: the cairo face draws through the FreeType face, which belongs to
  // the library.
  cairo_font_options_destroy(impl_->options);
  cairo_font_face_destroy(impl_->cairoFace);
  FT_Done_Face(impl_->face);
  FT_Done_FreeType(impl_->library);
  delete impl_;
}

void Font::use(cairo_t* cr, double size) const {
  cairo_set_font_face(cr, impl_->cairoFace);
  cairo_set_font_options(cr, impl_->options);
  cairo_set_font_size(cr, size);
}

void textPath(cairo_t* cr, const Font& font, std::string_view text, double cx, double cy, double size) {
  font.use(cr, size);
  // A string_view need not end in a zero byte, which cairo's text calls require.
  const std::string words(text);
  cairo_text_extents_t ink;
  cairo_text_extents(cr, words.c_str(), &ink);
  cairo_text_extents_t capital;
  // The bearing is negative, upwards from the baseline: -70 with cy 100 puts the baseline at 135.
  cairo_text_extents(cr, "H", &capital);
  // Centred on the ink horizontally and on the capital height vertically, so
  // that words with and without descenders share a baseline.
  cairo_move_to(cr, cx - ink.x_advance / 2, cy - capital.y_bearing / 2);
  cairo_text_path(cr, words.c_str());
}

void drawLabel(cairo_t* cr, const Font& font, std::string_view text, double cx, double cy, double size, Rgb fill,
               Rgb outline) {
  cairo_save(cr);
  cairo_new_path(cr);
  textPath(cr, font, text, cx, cy, size);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, outline);
  cairo_set_line_width(cr, size * 0.14);
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawGoldHeading(Canvas& canvas, const Font& font, std::string_view text, double cx, double cy, double size) {
  const auto shape = [&](cairo_t* c) { textPath(c, font, text, cx, cy, size); };
  softShape(canvas, shape, size * 0.03, size * 0.06, size * 0.08, palette::kPlumDark, 0.7);
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, darker(palette::kGoldDark, 0.35));
  // Each later layer covers the middle of the one before. At size 100 the strokes reach 8 and 2.5
  // outside the letters, leaving a dark rim of 5.5 round a light edge.
  cairo_set_line_width(cr, size * 0.16);
  cairo_stroke_preserve(cr);
  setColor(cr, palette::kGoldLight);
  cairo_set_line_width(cr, size * 0.05);
  cairo_stroke_preserve(cr);
  setGoldSource(cr, cx, cy - size * 0.45, cx + size * 0.1, cy + size * 0.4);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace assetgen::ui
