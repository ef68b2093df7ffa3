/*
 * Splits text into rows and measures them by the advances of their glyphs. The rows are views into
 * the caller's text, which must outlive the layout.
 */
#include "engine/text.h"

namespace engine {
namespace {

constexpr auto kNone = std::string_view::npos;

/// The last blank that leaves a row no wider than `wrap`, or the first one after a word that is too long.
std::size_t break_point(const FontInfo& font, std::string_view line, double wrap) {
  std::size_t blank = kNone;
  double width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Noted before its width is added, so a blank that itself passes the limit can still end the
    // row.
    if (line[i] == ' ') blank = i;
    width += font.glyph(line[i]).advance;
    if (width > wrap && blank != kNone) return blank;
  }
  return kNone;
}

}  // namespace

double row_width(const FontInfo& font, std::string_view row) {
  double width = 0;
  for (const char c : row) width += font.glyph(c).advance;
  return width;
}

TextLayout lay_out(const FontInfo& font, std::string_view text, double wrap, double row_spacing) {
  TextLayout layout{.row_spacing = row_spacing > 0 ? row_spacing : font.line_height};
  while (!text.empty()) {
    std::size_t end = text.find_first_of("#\n");
    // kNone is larger than any position, so min() keeps the explicit break when no blank is
    // needed.
    if (wrap > 0) end = std::min(end, break_point(font, text.substr(0, end), wrap));
    layout.rows.push_back(text.substr(0, end));
    layout.size.width = std::max(layout.size.width, row_width(font, layout.rows.back()));
    // The breaking character belongs to no row. "a##b" gives three rows, the middle one empty, but
    // "a#" gives one.
    text.remove_prefix(end == kNone ? text.size() : end + 1);
  }
  if (!layout.rows.empty()) {
    // Three rows spaced 20 apart in a font 16 high make 2 * 20 + 16 = 56.
    layout.size.height = static_cast<double>(layout.rows.size() - 1) * layout.row_spacing + font.line_height;
  }
  return layout;
}

}  // namespace engine
