#pragma once

namespace velthorn {

class Game;

/// Brings the hero back where he fell, with full hearts and mana, and lets play go on.
void revive_hero(Game& game);

}  // namespace velthorn
