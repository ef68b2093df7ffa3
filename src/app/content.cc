/*
 * Loads the assets and settings, then has each part of the game register its types in a registry
 * sized to the catalogue. A failed load is not reported here but left for error(), which names the
 * assets' problem before the settings'.
 */
#include "app/content.h"

#include "common/catalogue.h"
#include "hero/hero.h"
#include "navigation/navigation.h"
#include "progress/progress.h"
#include "village/village.h"
#include "world/bosses/bosses.h"
#include "world/enemies/enemies.h"
#include "world/level/level.h"
#include "world/terrain/terrain.h"

namespace velthorn {

Content::Content(const AssetFiles& files)
    : assets(catalogue(), files), settings(read_settings(files)), registry(catalogue().types.size()) {
  register_hero(registry);
  register_terrain(registry);
  register_level(registry);
  register_enemies(registry);
  register_bosses(registry);
  register_navigation(registry);
  register_progress(registry);
  register_village(registry);
  registry.allow_everywhere({"when"});  // Game::admits() reads it
}

}  // namespace velthorn
