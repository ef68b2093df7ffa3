#pragma once

#include <algorithm>

#include "support/play.h"

namespace velthorn {

/// The hero in the arena, facing right, and one enemy.
class Duel : public Play {
 public:
  /// `velthorn` is as for equip_fully(); 0 leaves him his first sword and no rings.
  explicit Duel(int velthorn = 0, Ring ring = Ring::None, Room room = Room::rm_lvl1, std::uint64_t seed = 1)
      : Play(seed) {
    if (velthorn != 0) equip_fully(velthorn).wear(ring);
    arena(room).step();
    hearts_ = globals().PlayerHp;
  }

  /// Stands it on the floor, `ahead` px to the hero's right.
  Actor& meet(Type type, double ahead) {
    auto& enemy = spawn_on_floor<Actor>(type, hero().x + ahead);
    foe_ = enemy.id();
    return enemy;
  }

  bool foe_lives() { return game().find(foe_) != nullptr; }
  Actor& foe() { return *game().find(foe_)->as<Actor>(); }
  int foe_state() { return static_cast<int>(foe().state); }
  int hearts_lost() { return hearts_ - globals().PlayerHp; }
  void heal() { globals().PlayerHp = hearts_; }

  int step_until_hurt(int limit) {
    return step_until([&] { return hearts_lost() > 0; }, limit);
  }

  /// A block of ground, two cells high, with its left edge at `x`.
  void wall(double x) { spawn(Type::Solid, x, kArenaFloor - 64).scale_y = 2; }

 private:
  InstanceId foe_ = InstanceId::None;
  int hearts_ = 0;
};

inline constexpr int kLegendarySword = saved::kVelthornOwned;
inline constexpr int kUltimateSword = saved::kVelthornCombined;

}  // namespace velthorn
