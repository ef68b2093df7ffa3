#pragma once

#include "common/object.h"

namespace velthorn {

/// What an attack makes, and at which frame of its animation.
struct Strike {
  double frame;
  Sprite hitbox = kNoSprite;  ///< A shot has none.
  Type weapon = Type::Damage_Enemy;
};

/// Makes the hitbox or the shot, turned the way the attacker looks.
void deliver(const Strike& strike, const Object& attacker);

}  // namespace velthorn
