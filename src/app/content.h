#pragma once

#include "common/settings.h"
#include "engine/assets.h"
#include "engine/registry.h"

namespace velthorn {

/// All that is the same for every game played from one assets folder.
struct Content {
  /// `files` must outlive it. Look at error() before using it.
  explicit Content(const engine::AssetFiles& files);

  const std::string& error() const { return assets.error().empty() ? settings.error : assets.error(); }

  engine::Assets assets;
  Settings settings;
  engine::Registry registry;
};

}  // namespace velthorn
