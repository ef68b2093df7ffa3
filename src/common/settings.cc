/*
 * Reads settings.toml into a Settings, checking links and record ids on the way. Every failure is
 * reported through the one DataFile, whose error is copied into the result at the end, so callers
 * must look at Settings::error before relying on the rest.
 */
#include "common/settings.h"

#include <set>
#include <span>

#include "engine/data.h"
#include "engine/ini_store.h"

namespace velthorn {
namespace {

// The keys of the achievement tables, in the order of Achievement. The game indexes the stored
// array by that enum, so a swapped pair would post the wrong achievement.
constexpr std::string_view kAchievementNames[] = {"meeting",    "orcs",       "act_1_boss",      "act_2_boss",
                                                  "act_3_boss", "final_boss", "legendary_sword", "stones"};

/// The games service keeps its records under these ids in an ini file, which must give them back as they are.
void check_record_ids(engine::DataFile& file, const engine::Value& leaderboard,
                      std::span<const engine::Value* const> achievements) {
  std::set<std::string, std::less<>> seen;
  const auto check = [&](const engine::Value& value) {
    const std::string& id = file.text(value);
    // unfit_key_name gives a reason only for an id that will not do, and the reason becomes part
    // of the message.
    if (const auto why = engine::unfit_key_name(id)) {
      file.fail(value, "the id '" + engine::printable(id) + "' " + *why +
                           ", which the file of records could not give back");
    }
  };
  check(leaderboard);
  for (const engine::Value* value : achievements) {
    check(*value);
    // insert reports false for an id already in the set, so of two equal ids the later one is
    // blamed.
    if (!seen.insert(file.text(*value)).second) {
      file.fail(*value, "the id '" + engine::printable(file.text(*value)) + "' is another achievement's");
    }
  }
}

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
    // Only a link that names a page is looked up among the assets; other addresses are taken as
    // written.
    if (engine::is_page_name(address) && !files.read(address)) file.fail(link, "there is no page " + address);
  }

  const engine::Value& ads = file.require(file.root(), "ads");
  settings.ads_available = file.flag(file.require(ads, "available"));
  settings.ads_app_id = text(ads, "app_id");
  settings.rewarded_id = text(ads, "rewarded_id");

  const engine::Value& gold = file.require(file.require(file.root(), "leaderboards"), "gold");
  settings.gold_leaderboard = file.text(gold);
  const engine::Value& achievements = file.require(file.root(), "achievements");
  // Keeps the values and not just their text, so that check_record_ids can report a failure at its
  // place in the file. The pointers are used only while `file` is alive.
  std::array<const engine::Value*, std::tuple_size_v<decltype(settings.achievements)>> ids{};
  for (std::size_t i = 0; i < settings.achievements.size(); ++i) {
    const engine::Value& entry = file.require(achievements, kAchievementNames[i]);
    // Optional: an achievement without it has a single step.
    const engine::Value* steps = entry.find("steps");
    ids[i] = &file.require(entry, "id");
    settings.achievements[i] = {file.text(*ids[i]), text(entry, "title"), text(entry, "description"),
                                steps ? file.integer(*steps, 1) : 1};
  }
  check_record_ids(file, gold, ids);
  // Taken last, so that failures from the id check are included.
  settings.error = file.error();
  return settings;
}

}  // namespace velthorn
