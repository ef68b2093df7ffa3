#pragma once

#include "common/save_keys.h"
#include "common/stages.h"
#include "platform/headless/headless.h"

namespace velthorn::bot {

struct Ware {
  Type button;
  int price;
  IniKey owned;
};

/// In the order in which they are sold.
inline constexpr Ware kSmithsWares[] = {
    {Type::Buy_Sword, 600, saved::kSword},     {Type::Buy_Sword_2, 1200, saved::kSword2},
    {Type::Buy_Sword_3, 1800, saved::kSword3}, {Type::Buy_Armor, 450, saved::kArmor},
    {Type::Buy_Armor_2, 900, saved::kArmor2},  {Type::Buy_Armor_3, 1350, saved::kArmor3},
    {Type::Buy_Armor_4, 1800, saved::kArmor4},
};

/// Gear counts the blacksmith's wares; one more is the legendary sword.
inline constexpr int kBestGear = static_cast<int>(std::size(kSmithsWares)) + 1;

/// What a player who replays nothing has by a stage.
int usual_gear(const Stage& stage);
platform::MemoryStore saves_with(int gear);

}  // namespace velthorn::bot
