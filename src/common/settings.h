#pragma once

#include <array>
#include <string>

#include "engine/host.h"

namespace velthorn {

enum class Achievement { Meeting, Orcs, Act1Boss, Act2Boss, Act3Boss, FinalBoss, LegendarySword, Stones };

/// assets/settings.toml: what depends on the providers and on where the game is published.
struct Settings {
  struct AchievementInfo {
    std::string id;
    std::string title;
    std::string description;
    int steps = 1;
  };

  std::string store_link;
  std::string maker_link;
  std::string privacy_link;

  bool ads_available = true;
  std::string ads_app_id;
  std::string rewarded_id;

  std::string gold_leaderboard;
  std::array<AchievementInfo, 8> achievements;  ///< In the order of Achievement.

  std::string error;  ///< "file:line: cause" when it could not be read.
};

Settings read_settings(const engine::AssetFiles& files);

}  // namespace velthorn
