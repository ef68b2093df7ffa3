/*
 * Furnishes the local ads, games and device services with this game's fonts, pictures and texts.
 * The constructor hands them the constant tables here along with the settings, from which
 * trophies_of() makes the list of achievements and gives them their badges.
 */
#include "app/local_services.h"

#include "common/catalogue.h"

namespace velthorn {
namespace {

using enum Sprite;

constexpr ServiceLook kLook{
    .heading = Font::fnt_start, .title = Font::font, .prose = Font::fnt, .back_key = Key::Back};

constexpr Clip::Scene kScenes[] = {
    {bg_backdrop,
     {bg_act1_layer1, bg_act1_layer2, bg_act1_layer3, bg_act1_layer4},
     0,
     spr_player_walk,
     "Free the villagers"},
    {bg_act2_backdrop,
     {bg_act2_layer1, bg_act2_layer2, bg_act2_layer3, bg_act2_layer4},
     1,
     spr_player_walk_Armor_Upgrade_3,
     "Brave the burning deep"},
    {bg_backdrop,
     {bg_act3_layer1, bg_act3_layer2, bg_act3_layer3, bg_act3_layer4},
     3,
     spr_player_Walk_Velthorn,
     "Wield the legendary Velthorn"},
};

/// The frames of spr_achievement_badge.
constexpr Achievement kBadges[] = {Achievement::Orcs,     Achievement::Act1Boss,  Achievement::Act2Boss,
                                   Achievement::Act3Boss, Achievement::FinalBoss, Achievement::LegendarySword,
                                   Achievement::Stones,   Achievement::Meeting};

// The settings must list the achievements in the order of the Achievement enum, because the badges
// are placed by index_of().
Trophies trophies_of(const Settings& settings) {
  Trophies trophies{settings.gold_leaderboard, {}, bg_records, spr_achievement_badge, spr_b_Cancel};
  for (const Settings::AchievementInfo& info : settings.achievements) {
    trophies.achievements.push_back({info.id, info.title, info.description, info.steps});
  }
  // The frame follows the order of kBadges, not of the enum: Orcs gets 0, Act1Boss 1 and Meeting
  // 7.
  for (int frame = 0; const Achievement shown : kBadges) {
    trophies.achievements[index_of(shown)].badge = frame++;
  }
  return trophies;
}

}  // namespace

LocalServices::LocalServices(const Settings& settings, IniStore& ini, Outside& outside)
    : ads(settings.ads_available, kLook, {kScenes, spr_shop_Button_exit}),
      games(ini, kLook, trophies_of(settings)),
      device(outside, kLook) {}

}  // namespace velthorn
