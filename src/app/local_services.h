#pragma once

#include "common/settings.h"
#include "services/local_ads.h"
#include "services/local_device.h"
#include "services/local_games.h"

namespace velthorn {

/// The three local services, furnished with this game's fonts, pictures and settings.
struct LocalServices {
  LocalServices(const Settings& settings, engine::IniStore& ini, engine::Outside& outside);

  engine::Services services() { return {ads, games, device}; }
  /// Back to front.
  std::vector<Overlay*> overlays() { return {&ads, &games, &device}; }

  LocalAds ads;
  LocalGames games;
  LocalDevice device;
};

}  // namespace velthorn
