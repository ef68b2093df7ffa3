#include "platform/disk/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace platform {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

void Image::premultiply() {
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const unsigned alpha = bytes[i + 3];
    if (alpha == 255) continue;
    for (std::size_t c = i; c < i + 3; ++c)
      bytes[c] = static_cast<std::uint8_t>((bytes[c] * alpha + 127) / 255);
  }
}

std::optional<Image> load_png(const std::string& path) {
  const Surface file(IMG_Load(path.c_str()), SDL_FreeSurface);
  if (!file) return std::nullopt;
  const Surface rgba(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return std::nullopt;
  Image image(rgba->w, rgba->h);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.at(0, y),
                static_cast<const char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(image.width) * 4);
  }
  return image;
}

bool save_png(const Image& image, const std::string& path) {
  // SDL wants a writable pointer, but only reads through it.
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.bytes.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace platform
