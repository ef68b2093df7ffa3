// Pixels in memory, and PNG files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "source.h"

namespace bake {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

/// Premultiplied ARGB, as Cairo has it.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  [[nodiscard]] uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  /// The smallest rectangle round all that is visible.
  [[nodiscard]] Rect bounds() const;
  /// A copy of `area`; beyond the image, its edge is repeated.
  [[nodiscard]] Image cut(const Rect& area) const;
  void paste(const Image& other, int x, int y);

  bool operator==(const Image&) const = default;
};

/// Something to draw on with Cairo.
class Canvas {
 public:
  Canvas(int width, int height);

  [[nodiscard]] cairo_t* pen() const { return pen_.get(); }
  void paint(const Image& image, int x, int y) const;
  [[nodiscard]] Image image() const;

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen_;
};

struct Palette {
  int colours = 0;  ///< 0 keeps full colour.
  double dither = 0;
};

void write_png(const fs::path& file, const Image& image, const Palette& palette = {});

}  // namespace bake
