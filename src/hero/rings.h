#pragma once

#include "common/game.h"

namespace velthorn {

/// How one magic ring is owned and chosen.
struct RingInfo {
  Ring ring;
  IniKey owned;
  bool Globals::*flag;
  Key level_key;
  Key inventory_key;

  /// The shield works without its ring.
  bool usable(const Globals& globals) const { return ring == Ring::Shield || globals.*flag; }
};

inline constexpr RingInfo kRings[] = {
    {Ring::Shield, saved::kShieldRing, &Globals::MRShields, Key::RingShield, Key::InventoryShield},
    {Ring::Dash, saved::kDashRing, &Globals::MRDash, Key::RingDash, Key::InventoryDash},
    {Ring::Force, saved::kForceRing, &Globals::MRForce, Key::RingForce, Key::InventoryForce},
    {Ring::Ice, saved::kIceRing, &Globals::MRIce, Key::RingIce, Key::InventoryIce},
};

/// A hand-edited file can choose a ring that was never bought, which then is none.
inline Ring chosen_ring(Game& game) {
  const auto chosen = static_cast<Ring>(game.ini.read_int(saved::kRing));
  const auto* ring = std::find_if(std::begin(kRings), std::end(kRings),
                                  [chosen](const RingInfo& info) { return info.ring == chosen; });
  return ring != std::end(kRings) && game.ini.is_set(ring->owned) ? chosen : Ring::None;
}

inline void choose_ring(Game& game, Ring ring) {
  game.ini.write(saved::kRing, static_cast<int>(ring));
  game.globals.currentMacicRing = ring;
}

}  // namespace velthorn
