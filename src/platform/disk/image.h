#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Red, green, blue and alpha bytes, row by row.
struct Image {
  Image(int width, int height)
      : width(width), height(height), bytes(static_cast<std::size_t>(width) * height * 4) {}

  std::uint8_t* at(int x, int y) { return &bytes[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &bytes[(static_cast<std::size_t>(y) * width + x) * 4]; }
  /// Filtering premultiplied colours leaves no dark fringe round a figure.
  void premultiply();

  int width;
  int height;
  std::vector<std::uint8_t> bytes;
};

std::optional<Image> load_png(const std::string& path);
bool save_png(const Image& image, const std::string& path);

}  // namespace platform
