/*
 * Draws the printable ASCII characters of each font in white, packs them into one shared atlas,
 * and writes a TOML index of where each glyph lies and how far it moves the pen. Typesetter holds
 * one letter at a time: set puts it in the layout, and draw paints whatever was set last. The
 * glyphs of all fonts must be added before the atlas writes its pages, and can be described only
 * after that.
 */
#include "bake/fonts.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "bake/atlas.h"

namespace bake {
namespace {

constexpr char kFirstGlyph = ' ';
constexpr char kLastGlyph = '~';
constexpr double kDefaultScale = 3;
constexpr int kShades = 64;

struct Glyph {
  int code;
  Atlas::Frame frame;
  double advance;
};

/// Sets single letters in one face, unhinted.
class Typesetter {
 public:
  Typesetter(const toml::node& face, double size)
      : context_(pango_font_map_create_context(pango_cairo_font_map_get_default()), g_object_unref),
        layout_(pango_layout_new(context_.get()), g_object_unref) {
    auto* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_.get(), options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_.get(), false);

    auto* wanted = pango_font_description_from_string(as_string(face).c_str());
    // An absolute size is in device units, so the host's resolution has no say in it.
    pango_font_description_set_absolute_size(wanted, size * PANGO_SCALE);
    pango_layout_set_font_description(layout_.get(), wanted);
    // The family name belongs to the description, so it is looked up before that is freed. Without
    // the lookup, Pango would quietly set the text in some other face.
    const char* family = pango_font_description_get_family(wanted);
    const bool installed = family && pango_font_map_get_family(pango_cairo_font_map_get_default(), family);
    pango_font_description_free(wanted);
    if (!installed) fail(face, "the font '" + as_string(face) + "' is not installed");
  }

  /// Returns the letter's advance.
  double set(char letter) {
    // The length of 1 makes a terminator needless, and one byte is a whole character because the
    // letters are ASCII.
    pango_layout_set_text(layout_.get(), &letter, 1);
    PangoRectangle logical;
    pango_layout_get_extents(layout_.get(), nullptr, &logical);
    return pango_units_to_double(logical.width);
  }

  // Leaves 'H' in the layout, so a letter must be set again before it is drawn.
  double capital_height() {
    set('H');
    PangoRectangle ink;
    pango_layout_get_extents(layout_.get(), &ink, nullptr);
    return pango_units_to_double(ink.height);
  }

  void draw(const Canvas& canvas, double x, double baseline) {
    cairo_move_to(canvas.pen(), x, baseline);
    pango_cairo_layout_line_path(canvas.pen(), pango_layout_get_line_readonly(layout_.get(), 0));
    cairo_set_source_rgb(canvas.pen(), 1, 1, 1);
    cairo_fill(canvas.pen());
  }

 private:
  std::unique_ptr<PangoContext, decltype(&g_object_unref)> context_;
  std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout_;
};

std::vector<Glyph> add_glyphs(const toml::table& font, Atlas& atlas) {
  allow_keys(font, {"face", "size", "line_height", "scale", "blank"});
  const double scale = number_or(font, "scale", kDefaultScale);
  const double size = as_number(required(font, "size")) * scale;
  Typesetter setter(required(font, "face"), size);
  // Capitals sit in the middle of the line, so that centred text looks centred whatever the face.
  const double baseline =
      std::round((as_number(required(font, "line_height")) * scale + setter.capital_height()) / 2);
  const int margin = static_cast<int>(size);

  std::vector<Glyph> glyphs;
  for (char letter = kFirstGlyph; letter <= kLastGlyph; ++letter) {
    double advance = setter.set(letter);
    // The blank is given before scaling, like the size.
    if (letter == ' ') advance = number_or(font, "blank", advance / scale) * scale;
    const Canvas canvas(4 * margin, 4 * margin);
    // The origin given to the atlas is the pen's start at the top of the line, and the baseline
    // lies below it. A scaled line of 60 with capitals 30 high has it at (60 + 30) / 2 = 45, which
    // leaves 15 above the capitals and 15 below.
    setter.draw(canvas, margin, margin + baseline);
    glyphs.push_back({letter, atlas.add(canvas.image(), margin, margin), std::round(advance * 100) / 100});
  }
  return glyphs;
}

}  // namespace

void bake_fonts(const fs::path& file, const fs::path& stem) {
  const auto fonts = read_toml(file);
  Atlas atlas;
  // The keys point into the names held by `fonts`, which outlives this map.
  std::map<std::string_view, std::vector<Glyph>> glyphs;
  for (const auto& [name, font] : fonts) glyphs[name.str()] = add_glyphs(as_table(font), atlas);

  std::ostringstream index;
  atlas.write_pages(stem, {.colours = kShades}, index);
  for (const auto& [name, font] : fonts) {
    index << "\n[fonts." << name.str() << "]\n";
    index << "scale = " << toml::value(number_or(as_table(font), "scale", kDefaultScale)) << "\n";
    for (const char* key : {"size", "line_height"}) {
      index << key << " = " << toml::value(as_number(required(as_table(font), key))) << "\n";
    }
    index << "glyphs = [\n";
    for (const auto& glyph : glyphs[name.str()]) {
      index << "  [" << glyph.code << ", " << atlas.describe(glyph.frame) << ", " << glyph.advance << "],\n";
    }
    index << "]\n";
  }
  std::ofstream(stem.string() + ".toml") << index.str();
}

}  // namespace bake
