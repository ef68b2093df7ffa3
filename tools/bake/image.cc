#include "bake/image.h"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <cstring>

namespace bake {
namespace {

constexpr int kQuantiserSpeed = 3;

std::vector<liq_color> straight_alpha(const Image& image) {
  std::vector<liq_color> colours;
  colours.reserve(image.pixels.size());
  for (const std::uint32_t pixel : image.pixels) {
    const std::uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) {
      return static_cast<std::uint8_t>(alpha ? (((pixel >> shift) & 255) * 255 + alpha / 2) / alpha : 0);
    };
    colours.push_back({channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)});
  }
  return colours;
}

struct Indexed {
  std::vector<std::uint8_t> pixels;
  liq_palette palette;
};

Indexed quantise(const std::vector<liq_color>& colours, int width, int height, const Palette& palette) {
  const std::unique_ptr<liq_attr, void (*)(liq_attr*)> options(liq_attr_create(), liq_attr_destroy);
  liq_set_max_colors(options.get(), palette.colours);
  liq_set_speed(options.get(), kQuantiserSpeed);
  const std::unique_ptr<liq_image, void (*)(liq_image*)> image(
      liq_image_create_rgba(options.get(), colours.data(), width, height, 0), liq_image_destroy);
  // Otherwise empty space may be merged with a faint glow, and every frame would show its rectangle.
  liq_image_add_fixed_color(image.get(), {0, 0, 0, 0});
  liq_result* result = nullptr;
  if (liq_image_quantize(image.get(), options.get(), &result) != LIQ_OK) throw Error("cannot make a palette");
  liq_set_dithering_level(result, static_cast<float>(palette.dither));
  Indexed indexed{std::vector<std::uint8_t>(colours.size()), {}};
  liq_write_remapped_image(result, image.get(), indexed.pixels.data(), indexed.pixels.size());
  indexed.palette = *liq_get_palette(result);
  liq_result_destroy(result);
  return indexed;
}

}  // namespace

Rect Image::bounds() const {
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (at(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

Image Image::cut(const Rect& area) const {
  Image part(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      part.at(x, y) = at(std::clamp(area.x + x, 0, width - 1), std::clamp(area.y + y, 0, height - 1));
    }
  }
  return part;
}

void Image::paste(const Image& other, int x, int y) {
  for (int row = 0; row < other.height; ++row) {
    for (int column = 0; column < other.width; ++column) at(x + column, y + row) = other.at(column, row);
  }
}

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      pen_(cairo_create(surface_.get()), cairo_destroy) {
  if (cairo_status(pen()) != CAIRO_STATUS_SUCCESS) throw Error("the picture is too large");
}

void Canvas::paint(const Image& image, int x, int y) const {
  auto pixels = image.pixels;
  auto* source =
      cairo_image_surface_create_for_data(reinterpret_cast<std::uint8_t*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                          image.width, image.height, image.width * 4);
  cairo_set_source_surface(pen(), source, x, y);
  cairo_paint(pen());
  cairo_surface_finish(source);
  cairo_surface_destroy(source);
}

Image Canvas::image() const {
  cairo_surface_flush(surface_.get());
  Image copy(cairo_image_surface_get_width(surface_.get()), cairo_image_surface_get_height(surface_.get()));
  std::memcpy(copy.pixels.data(), cairo_image_surface_get_data(surface_.get()), copy.pixels.size() * 4);
  return copy;
}

std::vector<std::uint8_t> write_png(const fs::path& file, const Image& image, const Palette& palette) {
  const auto colours = straight_alpha(image);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGBA;
  const void* pixels = colours.data();
  Indexed indexed{};
  if (palette.colours > 0) {
    indexed = quantise(colours, image.width, image.height, palette);
    png.format = PNG_FORMAT_RGBA_COLORMAP;
    png.colormap_entries = indexed.palette.count;
    pixels = indexed.pixels.data();
  }
  if (!png_image_write_to_file(&png, file.c_str(), 0, pixels, 0, indexed.palette.entries)) {
    throw Error(file.string() + ": " + png.message);
  }
  std::vector<std::uint8_t> alpha(colours.size());
  for (std::size_t i = 0; i < alpha.size(); ++i) {
    alpha[i] = palette.colours > 0 ? indexed.palette.entries[indexed.pixels[i]].a : colours[i].a;
  }
  return alpha;
}

}  // namespace bake
