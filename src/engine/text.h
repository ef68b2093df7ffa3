#pragma once

#include <string_view>
#include <vector>

#include "engine/assets.h"

namespace engine {

struct TextLayout {
  std::vector<std::string_view> rows;
  double row_spacing = 0;
  Size size;
};

double row_width(const FontInfo& font, std::string_view row);

/// Breaks at "#" and line breaks, and at blanks where a row would pass `wrap` (0: never).
/// A `row_spacing` of 0 means the font's own.
TextLayout lay_out(const FontInfo& font, std::string_view text, double wrap = 0, double row_spacing = 0);

}  // namespace engine
