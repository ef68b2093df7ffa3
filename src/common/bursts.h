#pragma once

#include "common/object.h"

// How shots end. Either side of a contact may be the one that ends them.

namespace velthorn {

/// Turns a shot into a burst that stays where it is.
inline void burst_into(Instance& shot, Type burst) {
  Instance& made = shot.turn_into(burst);
  made.vx = made.vy = made.gravity = 0;
}

/// Turns a fireball into its explosion, which drifts on at `speed`.
inline void explode_fireball(Instance& fireball, double speed) {
  fireball.turn_into(Type::Damage_Fireball).set_speed(speed);
  static_cast<Game&>(fireball.world()).FXDB(Sound::snd_fire_burst);
}

/// What is left of anything made of ice.
inline constexpr Burst kIceShards{Type::SapphireChunk, {8, 17}, {-4, 4}, {-4, 4}};

}  // namespace velthorn
