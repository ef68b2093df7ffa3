/*
 * Registers the hero at his depth and contact rank, then has the registrations of his attacks,
 * cameras, controls, inventory, pickups and relics follow.
 */
#include "hero/hero.h"

#include "hero/player.h"

namespace velthorn {

void register_hero(Registry& registry) {
  registry.add<Player>(Type::Player, Sprite::spr_player_idle)
      .at_depth(depth::kHero)
      .with_contact_rank(kHeroContactRank);
  register_attacks(registry);
  register_cameras(registry);
  register_controls(registry);
  register_inventory(registry);
  register_pickups(registry);
  register_relics(registry);
}

}  // namespace velthorn
