#pragma once

#include "common/catalogue.h"
#include "common/globals.h"

namespace velthorn {

/// The hero's pictures with one sword and armour.
struct HeroLook {
  Sprite idle;
  Sprite walk;
  Sprite jump;
  Sprite fall;
  Sprite air_attack;
  Sprite cast;
  Sprite strike;  ///< With the legendary sword, the first of the combo.
  double strike_speed;
};

/// The legendary sword shows over any armour, and any armour over a bought sword.
const HeroLook& hero_look(const Globals& globals);

}  // namespace velthorn
