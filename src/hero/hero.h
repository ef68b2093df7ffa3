#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_hero(engine::Registry& registry);

void register_attacks(engine::Registry& registry);
void register_cameras(engine::Registry& registry);
void register_controls(engine::Registry& registry);
void register_inventory(engine::Registry& registry);
void register_pickups(engine::Registry& registry);
void register_relics(engine::Registry& registry);

/// Of two that touch, the hero handles the contact first, then his attack, then anything else.
inline constexpr int kHeroContactRank = 2;
inline constexpr int kAttackContactRank = 1;

}  // namespace velthorn
