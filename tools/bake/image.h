#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "bake/source.h"

// Pixels in memory, and PNG files.

namespace bake {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// Premultiplied ARGB, as Cairo has it.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Image() = default;
  Image(int columns, int rows)
      : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows) {}

  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  /// The smallest rectangle round all that is visible.
  Rect bounds() const;
  /// A copy of `area`; beyond the image, its edge is repeated.
  Image cut(const Rect& area) const;
  void paste(const Image& other, int x, int y);

  bool operator==(const Image&) const = default;
};

/// Something to draw on with Cairo.
class Canvas {
 public:
  Canvas(int width, int height);

  cairo_t* pen() const { return pen_.get(); }
  void paint(const Image& image, int x, int y) const;
  Image image() const;

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen_;
};

struct Palette {
  int colours = 0;  ///< 0 keeps full colour.
  double dither = 0;
  /// The quality, from 0 to 100, past which a sprite is given no more colours.
  int enough = 100;
};

/// Straight alpha, as PNG files have it.
struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  auto operator<=>(const Colour&) const = default;
};

/// A picture as indices into at most 256 colours.
struct Indexed {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<Colour> palette;

  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// At most `palette.colours` colours for `image`, one of them clear, so that empty space stays empty.
Indexed quantise(const Image& image, const Palette& palette);

void write_png(const fs::path& file, const Image& image);
void write_png(const fs::path& file, const Indexed& image);

}  // namespace bake
