#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/draw_list.h"
#include "platform/disk/image.h"

namespace platform {

/// Draws a DrawList in software, as a graphics card would: bilinear, premultiplied, without gaps or overlaps.
class Rasteriser {
 public:
  Rasteriser(const engine::Assets& assets, std::string assets_dir)
      : assets_(assets), assets_dir_(std::move(assets_dir)) {}

  /// Stretches the screen over the whole picture. Empty, with error() set, when a page cannot be loaded.
  std::optional<Image> render(const engine::DrawList& list, int width, int height);
  const std::string& error() const { return error_; }

 private:
  const Image* page(int index);

  const engine::Assets& assets_;
  std::string assets_dir_;
  std::map<int, Image> pages_;
  std::string error_;
};

}  // namespace platform
