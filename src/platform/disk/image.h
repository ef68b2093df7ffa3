#pragma once

#include <cstdint>
#include <functional>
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

  int width;
  int height;
  std::vector<std::uint8_t> bytes;
};

/// Filtering premultiplied colours leaves no dark fringe round a figure.
enum class Alpha { Straight, Premultiplied };

struct PngRequest {
  std::string path;
  Alpha alpha = Alpha::Straight;
  double scale = 1;  ///< From a half to 1.
  /// The size its sheet states, which the file must have, or the pictures would be cut from the wrong
  /// places. 0 takes any.
  int width = 0;
  int height = 0;
};

std::optional<Image> load_png(const PngRequest& request);
/// Why load_png gives nothing for the request, in a line that names the file.
std::string load_failure(const PngRequest& request);
using PngTaker = std::function<void(std::size_t request, const std::optional<Image>& image)>;
/// Decodes several side by side, and hands them over in order on the caller's thread.
void load_pngs(const std::vector<PngRequest>& requests, const PngTaker& take);
bool save_png(const Image& image, const std::string& path);

}  // namespace platform
