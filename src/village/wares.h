#pragma once

#include "common/catalogue.h"
#include "common/save_keys.h"

// What the two shops sell.

namespace velthorn {

struct Ware {
  Type button;
  int price;  ///< 0 is a gift.
  IniKey owned;
};

/// In the order in which they must be bought.
inline constexpr Ware kSmithsWares[] = {
    {Type::Buy_Sword, 600, saved::kSword},     {Type::Buy_Sword_2, 1200, saved::kSword2},
    {Type::Buy_Sword_3, 1800, saved::kSword3}, {Type::Buy_Armor, 450, saved::kArmor},
    {Type::Buy_Armor_2, 900, saved::kArmor2},  {Type::Buy_Armor_3, 1350, saved::kArmor3},
    {Type::Buy_Armor_4, 1800, saved::kArmor4},
};

inline constexpr int kRingPrice = 3800;
inline constexpr Ware kShieldRingWare{Type::Get_MagicRing_Shield, 0, saved::kShieldRing};
inline constexpr Ware kDashRingWare{Type::Buy_MagicRing_Dash, kRingPrice, saved::kDashRing};
inline constexpr Ware kForceRingWare{Type::Buy_MagicRing_Force, kRingPrice, saved::kForceRing};
inline constexpr Ware kIceRingWare{Type::Buy_MagicRing_Ice, kRingPrice, saved::kIceRing};

}  // namespace velthorn
