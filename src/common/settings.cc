#include "common/settings.h"

#include "engine/data.h"

namespace velthorn {
namespace {

constexpr std::string_view kAchievementNames[] = {"meeting",    "orcs",       "act_1_boss",      "act_2_boss",
                                                  "act_3_boss", "final_boss", "legendary_sword", "stones"};

}  // namespace

Settings read_settings(const engine::AssetFiles& files) {
  engine::DataFile file(files, "settings.toml");
  const auto text = [&](const engine::Value& table, std::string_view key) {
    return file.text(file.require(table, key));
  };

  Settings settings;
  const engine::Value& links = file.require(file.root(), "links");
  settings.store_link = text(links, "store");
  settings.maker_link = text(links, "maker");
  settings.privacy_link = text(links, "privacy");
  for (const std::string_view key : {"store", "maker", "privacy"}) {
    const engine::Value& link = file.require(links, key);
    const std::string& address = file.text(link);
    if (engine::is_page_name(address) && !files.read(address)) file.fail(link, "there is no page " + address);
  }

  const engine::Value& ads = file.require(file.root(), "ads");
  settings.ads_available = file.flag(file.require(ads, "available"));
  settings.ads_app_id = text(ads, "app_id");
  settings.rewarded_id = text(ads, "rewarded_id");

  settings.gold_leaderboard = text(file.require(file.root(), "leaderboards"), "gold");
  const engine::Value& achievements = file.require(file.root(), "achievements");
  for (std::size_t i = 0; i < settings.achievements.size(); ++i) {
    const engine::Value& entry = file.require(achievements, kAchievementNames[i]);
    const engine::Value* steps = entry.find("steps");
    settings.achievements[i] = {text(entry, "id"), text(entry, "title"), text(entry, "description"),
                                steps ? file.integer(*steps, 1) : 1};
  }
  settings.error = file.error();
  return settings;
}

}  // namespace velthorn
