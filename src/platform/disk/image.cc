#include "platform/disk/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <memory>

namespace platform {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::size_t kTexelBytes = 4;

void premultiply(std::uint8_t* texels, std::size_t count) {
  for (std::uint8_t* texel = texels; texel != texels + count * kTexelBytes; texel += kTexelBytes) {
    for (int c = 0; c < 3; ++c) texel[c] = static_cast<std::uint8_t>((texel[c] * texel[3] + 127) / 255);
  }
}

const std::uint8_t* row_of(const SDL_Surface& surface, int y) {
  return static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
}

/// Most sheets have a palette, which is far quicker to premultiply than their texels.
Image expand_palette(SDL_Surface& file, Alpha alpha) {
  std::array<SDL_Color, 256> colors{};
  std::copy_n(file.format->palette->colors, file.format->palette->ncolors, colors.begin());
  if (Uint32 key = 0; SDL_GetColorKey(&file, &key) == 0) colors[key % colors.size()].a = 0;
  if (alpha == Alpha::Premultiplied)
    premultiply(reinterpret_cast<std::uint8_t*>(colors.data()), colors.size());

  Image image(file.w, file.h);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* from = row_of(file, y);
    std::uint8_t* to = image.at(0, y);
    for (int x = 0; x < file.w; ++x, to += kTexelBytes) std::memcpy(to, &colors[from[x]], kTexelBytes);
  }
  return image;
}

}  // namespace

std::optional<Image> load_png(const std::string& path, Alpha alpha) {
  const Surface file(IMG_Load(path.c_str()), SDL_FreeSurface);
  if (!file) return std::nullopt;
  if (file->format->format == SDL_PIXELFORMAT_INDEX8) return expand_palette(*file, alpha);

  Image image(file->w, file->h);
  if (SDL_ConvertPixels(file->w, file->h, file->format->format, file->pixels, file->pitch,
                        SDL_PIXELFORMAT_RGBA32, image.bytes.data(), file->w * kTexelBytes) != 0) {
    return std::nullopt;
  }
  if (alpha == Alpha::Premultiplied) premultiply(image.bytes.data(), image.bytes.size() / kTexelBytes);
  return image;
}

std::vector<std::optional<Image>> load_pngs(const std::vector<std::string>& paths, Alpha alpha) {
  IMG_Init(IMG_INIT_PNG);  // Left to the threads, they would race to do it.
  std::vector<std::future<std::optional<Image>>> loading;
  loading.reserve(paths.size());
  for (const std::string& path : paths)
    loading.push_back(std::async(std::launch::async, load_png, path, alpha));
  std::vector<std::optional<Image>> images;
  images.reserve(paths.size());
  for (auto& image : loading) images.push_back(image.get());
  return images;
}

bool save_png(const Image& image, const std::string& path) {
  // SDL wants a writable pointer, but only reads through it.
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.bytes.data()), image.width,
                                         image.height, 32, image.width * kTexelBytes, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace platform
