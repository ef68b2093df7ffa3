/*
 * Measures, copies and draws pictures, reduces them to a palette, and writes them as PNG. Image
 * and Canvas share Cairo's premultiplied pixels, while the quantiser and PNG want straight alpha,
 * so quantise and the full-colour write_png go through straight_alpha. Both forms of write_png
 * fill a PngJob with borrowed pointers and pass it to write, which turns a failure into an Error
 * once write_file has released what it opened.
 */
#include "bake/image.h"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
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
      // Undoes the premultiplying, rounded to nearest: 64 at alpha 128 is (64 * 255 + 64) / 128 =
      // 128. A clear pixel would divide by zero, and becomes all zero instead.
      return static_cast<std::uint8_t>(alpha ? (((pixel >> shift) & 255) * 255 + alpha / 2) / alpha : 0);
    };
    colours.push_back({channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)});
  }
  return colours;
}

/// What libpng needs to write one file. It reports a fault by a long jump, so nothing here may need a
/// destructor.
struct PngJob {
  const char* file;
  int width;
  int height;
  int type;
  // Borrowed, like the colours and alphas, so the caller's vectors must last until write returns.
  const std::uint8_t* rows;
  int row_bytes;
  const png_color* colours;
  const png_byte* alphas;
  int entries;
  char message[256];
};

void on_png_error(png_structp png, png_const_charp message) {
  auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
  // The message is copied before the jump since it may not outlive the call. libpng does not allow
  // this function to return.
  std::snprintf(job->message, sizeof job->message, "%s", message);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

bool write_file(PngJob& job) {
  FILE* out = std::fopen(job.file, "wb");
  if (out == nullptr) {
    std::snprintf(job.message, sizeof job.message, "%s", std::strerror(errno));
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Becomes true only after the last libpng call that can jump back. A local changed between
  // setjmp and the jump would have no certain value afterwards.
  bool written = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    // Pages are written once and fetched by every phone: the smallest file is worth the time.
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    // Differences between indices mean nothing, and filtering them makes the file a quarter larger.
    if (job.type == PNG_COLOR_TYPE_PALETTE) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, job.width, job.height, 8, job.type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (job.entries > 0) {
      png_set_PLTE(png, info, job.colours, job.entries);
      // Entries without a stored alpha count as opaque, so the opaque tail is left out: alphas 0,
      // 128, 255, 255 store two, and an all-opaque palette stores none.
      int last_translucent = job.entries;
      while (last_translucent > 0 && job.alphas[last_translucent - 1] == UINT8_MAX) --last_translucent;
      if (last_translucent > 0) png_set_tRNS(png, info, job.alphas, last_translucent, nullptr);
    }
    png_write_info(png, info);
    for (int y = 0; y < job.height; ++y) {
      png_write_row(png, job.rows + static_cast<std::size_t>(y) * job.row_bytes);
    }
    png_write_end(png, nullptr);
    written = true;
  } else if (info == nullptr) {
    std::snprintf(job.message, sizeof job.message, "out of memory");
  }
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last bytes, so a full disk may show only here. The message of an earlier
  // fault is kept.
  if (std::fclose(out) != 0 && written) {
    std::snprintf(job.message, sizeof job.message, "%s", std::strerror(errno));
    written = false;
  }
  return written;
}

void write(PngJob job) {
  if (!write_file(job)) throw Error(std::string(job.file) + ": " + job.message);
}

}  // namespace

Rect Image::bounds() const {
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A clear premultiplied pixel is zero in every channel, so one comparison is enough.
      if (at(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  // The edges are inclusive until here: pixels at (3, 2) and (5, 7) give x 3, y 2, width 3, height
  // 6. With nothing visible, right is still -1 and the result is empty.
  return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

Image Image::cut(const Rect& area) const {
  Image part(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      // An area that starts at x -2 reads column 0 three times before moving on. The image must
      // have at least one pixel for the clamping to work.
      part.at(x, y) = at(std::clamp(area.x + x, 0, width - 1), std::clamp(area.y + y, 0, height - 1));
    }
  }
  return part;
}

// Replaces pixels, clear ones included, rather than blending. Nothing is clipped, so `other` must
// lie wholly inside.
void Image::paste(const Image& other, int x, int y) {
  for (int row = 0; row < other.height; ++row) {
    for (int column = 0; column < other.width; ++column) at(x + column, y + row) = other.at(column, row);
  }
}

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy),
      pen_(cairo_create(surface_.get()), cairo_destroy) {
  // cairo_create hands on an error of its surface, so this one check covers both.
  if (cairo_status(pen()) != CAIRO_STATUS_SUCCESS) throw Error("the picture is too large");
}

void Canvas::paint(const Image& image, int x, int y) const {
  // Cairo wants writable memory, hence the copy.
  auto pixels = image.pixels;
  auto* source =
      cairo_image_surface_create_for_data(reinterpret_cast<std::uint8_t*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                          image.width, image.height, image.width * 4);
  cairo_set_source_surface(pen(), source, x, y);
  cairo_paint(pen());
  // The pen still holds this surface as its source, and finishing cuts it off from the pixels
  // before they are freed. Set a new source before drawing again.
  cairo_surface_finish(source);
  cairo_surface_destroy(source);
}

Image Canvas::image() const {
  // Cairo may hold back drawing until the flush. One copy then does for all rows, as four-byte
  // pixels need no padding between them.
  cairo_surface_flush(surface_.get());
  Image copy(cairo_image_surface_get_width(surface_.get()), cairo_image_surface_get_height(surface_.get()));
  std::memcpy(copy.pixels.data(), cairo_image_surface_get_data(surface_.get()), copy.pixels.size() * 4);
  return copy;
}

Indexed quantise(const Image& picture, const Palette& palette) {
  const auto colours = straight_alpha(picture);
  const std::unique_ptr<liq_attr, void (*)(liq_attr*)> options(liq_attr_create(), liq_attr_destroy);
  // libimagequant takes 2 to 256 here, so a palette whose 0 means full colour is not for this
  // function.
  liq_set_max_colors(options.get(), palette.colours);
  liq_set_speed(options.get(), kQuantiserSpeed);
  // The lower bound of 0 keeps it from giving up over poor quality.
  liq_set_quality(options.get(), 0, palette.enough);
  // The pixels are not copied, so `colours` must outlive the image.
  const std::unique_ptr<liq_image, void (*)(liq_image*)> image(
      liq_image_create_rgba(options.get(), colours.data(), picture.width, picture.height, 0),
      liq_image_destroy);
  // Otherwise empty space may be merged with a faint glow, and every frame would show its rectangle.
  liq_image_add_fixed_color(image.get(), {0, 0, 0, 0});
  liq_result* result = nullptr;
  if (liq_image_quantize(image.get(), options.get(), &result) != LIQ_OK) throw Error("cannot make a palette");
  liq_set_dithering_level(result, static_cast<float>(palette.dither));
  Indexed indexed{picture.width, picture.height, std::vector<std::uint8_t>(colours.size()), {}};
  liq_write_remapped_image(result, image.get(), indexed.pixels.data(), indexed.pixels.size());
  // Read only now: remapping refines the palette.
  const liq_palette& chosen = *liq_get_palette(result);
  for (unsigned i = 0; i < chosen.count; ++i) {
    indexed.palette.push_back(
        {chosen.entries[i].r, chosen.entries[i].g, chosen.entries[i].b, chosen.entries[i].a});
  }
  liq_result_destroy(result);
  return indexed;
}

void write_png(const fs::path& file, const Image& image) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(image.pixels.size() * 4);
  for (const liq_color& colour : straight_alpha(image)) {
    bytes.insert(bytes.end(), {colour.r, colour.g, colour.b, colour.a});
  }
  write({.file = file.c_str(),
         .width = image.width,
         .height = image.height,
         .type = PNG_COLOR_TYPE_RGBA,
         .rows = bytes.data(),
         .row_bytes = image.width * 4,
         .colours = nullptr,
         .alphas = nullptr,
         .entries = 0,
         .message = {}});
}

void write_png(const fs::path& file, const Indexed& image) {
  // An index is one byte, which sets the limit of 256.
  if (image.palette.empty() || image.palette.size() > 256)
    throw Error(file.string() + ": no palette of 1 to 256 colours");
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  for (const Colour& colour : image.palette) {
    colours.push_back({colour.r, colour.g, colour.b});
    alphas.push_back(colour.a);
  }
  write({.file = file.c_str(),
         .width = image.width,
         .height = image.height,
         .type = PNG_COLOR_TYPE_PALETTE,
         .rows = image.pixels.data(),
         .row_bytes = image.width,
         .colours = colours.data(),
         .alphas = alphas.data(),
         .entries = static_cast<int>(colours.size()),
         .message = {}});
}

}  // namespace bake
