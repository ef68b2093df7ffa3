/*
 * Turns PNG files into Images and back through SDL_image. A load decodes the whole file, checks
 * its size against the request, then builds the result row by row: Rows converts source rows to
 * RGBA when asked, between() picks the source texels for each place, and blend() mixes them where
 * the picture is made smaller. load_pngs runs load_png on several threads but hands the results
 * over on its caller's thread. A failed load gives only an empty optional, and load_failure
 * decodes the file again to find the reason.
 */
#include "platform/disk/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <future>
#include <memory>
#include <span>

namespace platform {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Texel = std::uint32_t;  ///< Four bytes in the order of an Image.

// Scales the three colour bytes by the fourth, alpha, which stays as it is. Adding 127 rounds to
// the nearest: 200 at alpha 128 is 25727 / 255, which gives 100.
void premultiply(std::span<Texel> texels) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(texels.data());
  for (std::uint8_t* texel = bytes; texel != bytes + texels.size_bytes(); texel += sizeof(Texel)) {
    for (int c = 0; c < 3; ++c) texel[c] = static_cast<std::uint8_t>((texel[c] * texel[3] + 127) / 255);
  }
}

/// Converts a decoded file a row at a time, so that a large sheet is never held in full colour at full size.
class Rows {
 public:
  // A palette is converted and premultiplied once here, so that its rows need only a lookup.
  // Entries past the file's own colours stay 0, which is transparent.
  Rows(SDL_Surface& file, Alpha alpha) : file_(file), alpha_(alpha) {
    if (!has_palette()) return;
    std::memcpy(palette_.data(), file.format->palette->colors, file.format->palette->ncolors * sizeof(Texel));
    // The colour key names the palette entry that stands for transparent, and the remainder keeps
    // it within the table.
    if (Uint32 key = 0; SDL_GetColorKey(&file, &key) == 0) palette_[key % palette_.size()] = 0;
    if (alpha == Alpha::Premultiplied) premultiply(palette_);
  }

  /// Good until a row two further on is asked for.
  const std::vector<Texel>& operator[](int y) {
    // Odd and even rows have a slot each, so two neighbouring rows can be held at once.
    auto& [number, texels] = kept_[y % 2];
    // Both slots start out numbered 0, so only the lack of texels tells that row 0 has not been
    // converted yet.
    if (number == y && !texels.empty()) return texels;
    number = y;
    texels.resize(file_.w);
    const auto* from =
        static_cast<const std::uint8_t*>(file_.pixels) + static_cast<std::ptrdiff_t>(y) * file_.pitch;
    if (has_palette()) {
      std::transform(from, from + file_.w, texels.begin(),
                     [this](std::uint8_t index) { return palette_[index]; });
    } else {
      SDL_ConvertPixels(file_.w, 1, file_.format->format, from, file_.pitch, SDL_PIXELFORMAT_RGBA32,
                        texels.data(), file_.w * static_cast<int>(sizeof(Texel)));
      if (alpha_ == Alpha::Premultiplied) premultiply(texels);
    }
    return texels;
  }

 private:
  bool has_palette() const { return file_.format->format == SDL_PIXELFORMAT_INDEX8; }

  SDL_Surface& file_;
  Alpha alpha_;
  std::array<Texel, 256> palette_{};
  std::array<std::pair<int, std::vector<Texel>>, 2> kept_;
};

/// The two source texels that one of a smaller picture lies between, and its way to the second in 256ths.
struct Between {
  int first;
  int second;
  unsigned share;
};

// Lines up the centres of the two pictures' texels. From 4 texels to 2, index 1 lies at 1.5 * 4 /
// 2 - 0.5 = 2.5: between texels 2 and 3, with a share of 128. The count must not exceed the source
// count, or the place could fall below 0, where the cast no longer rounds down.
Between between(int index, int count, int source_count) {
  const double at = (index + 0.5) * source_count / count - 0.5;
  const int first = static_cast<int>(at);
  return {first, std::min(first + 1, source_count - 1), static_cast<unsigned>((at - first) * 256)};
}

/// Two channels at a time.
Texel blend(Texel a, Texel b, unsigned share) {
  constexpr Texel kEven = 0x00FF00FF;
  constexpr Texel kHalf = 0x00800080;
  const auto mixed = [share](Texel from, Texel to) {
    // Each channel has 16 bits to itself here, and 255 * 256 + 128 still fits, so nothing carries
    // into its neighbour. The half rounds: from 10 to 20 with a share of 64 is 3328 / 256 = 13.
    return (from & kEven) * (256 - share) + (to & kEven) * share + kHalf;
  };
  // The second pair is shifted down to be mixed, and its results already lie in the upper bytes
  // where they belong, so they are masked but not shifted back.
  return ((mixed(a, b) >> 8U) & kEven) | (mixed(a >> 8U, b >> 8U) & ~kEven);
}

// The width alone tells whether a size was stated: with a width of 0 the height is not looked at.
bool has_stated_size(const SDL_Surface& file, const PngRequest& request) {
  return request.width == 0 || (file.w == request.width && file.h == request.height);
}

}  // namespace

std::optional<Image> load_png(const PngRequest& request) {
  const Surface file(IMG_Load(request.path.c_str()), SDL_FreeSurface);
  if (!file || !has_stated_size(*file, request)) return std::nullopt;
  Rows rows(*file, request.alpha);
  const auto shrunk = [&](int size) { return static_cast<int>(std::ceil(size * request.scale)); };
  Image image(shrunk(file->w), shrunk(file->h));

  std::vector<Between> columns(image.width);
  for (int x = 0; x < image.width; ++x) columns[x] = between(x, image.width, file->w);
  std::vector<Texel> row(image.width);
  for (int y = 0; y < image.height; ++y) {
    const Between down = between(y, image.height, file->h);
    // The two rows are the same or next to each other, so fetching the lower one never overwrites
    // the upper.
    const std::vector<Texel>& upper = rows[down.first];
    const std::vector<Texel>& lower = rows[down.second];
    if (request.scale < 1) {
      std::transform(columns.begin(), columns.end(), row.begin(), [&](const Between& across) {
        return blend(blend(upper[across.first], upper[across.second], across.share),
                     blend(lower[across.first], lower[across.second], across.share), down.share);
      });
    }
    // At full size every share is 0 and the upper row is the result itself, so the blending is
    // skipped.
    std::memcpy(image.at(0, y), (request.scale < 1 ? row : upper).data(), row.size() * sizeof(Texel));
  }
  return image;
}

std::string load_failure(const PngRequest& request) {
  const Surface file(IMG_Load(request.path.c_str()), SDL_FreeSurface);
  if (!file) return request.path + ": the picture cannot be loaded";
  if (has_stated_size(*file, request)) return request.path + ": the picture was loaded on a second try";
  const auto size = [](int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
  };
  return request.path + ": the picture is " + size(file->w, file->h) + " pixels, but its sheet says " +
         size(request.width, request.height) + "; run scripts/bake";
}

void load_pngs(const std::vector<PngRequest>& requests, const PngTaker& take) {
  // More at once would be little quicker, and would hold all of a room's pictures twice for a moment.
  constexpr std::size_t kAtOnce = 4;
  IMG_Init(IMG_INIT_PNG);  // Left to the threads, they would race to do it.
  std::vector<std::future<std::optional<Image>>> loading;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // Keeps up to four requests started, counting the one about to be handed over; the number
    // started is also the index of the next. Of six requests, 0 to 3 start at once, and 4 starts
    // after 0 has been taken.
    while (loading.size() < std::min(i + kAtOnce, requests.size())) {
      loading.push_back(std::async(std::launch::async, load_png, requests[loading.size()]));
    }
    // Waits for this request even if later ones are done, which keeps the order. The picture is a
    // temporary that ends with the call, so a taker that wants to keep it must copy it.
    take(i, loading[i].get());
  }
}

// The surface borrows the image's bytes and is gone before the return. They are written as they
// stand, so premultiplied colours are not turned back into straight ones.
bool save_png(const Image& image, const std::string& path) {
  // SDL wants a writable pointer, but only reads through it.
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
                            const_cast<std::uint8_t*>(image.bytes.data()), image.width, image.height, 32,
                            image.width * static_cast<int>(sizeof(Texel)), SDL_PIXELFORMAT_RGBA32),
                        SDL_FreeSurface);
  return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace platform
