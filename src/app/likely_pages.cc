#include "app/likely_pages.h"

#include "common/hero_looks.h"
#include "world/terrain/land.h"

namespace velthorn {
namespace {

/// One sprite from each sheet that may appear in the thick of any stage.
constexpr Sprite kInEveryStage[] = {
    Sprite::spr_heart,        Sprite::spr_icon_player, Sprite::spr_Player_lose,  Sprite::spr_fireball,
    Sprite::spr_Force_Damage, Sprite::spr_Gold,        Sprite::spr_button_resume};

/// A sheet's pages are called NAME_0.png, NAME_1.png and so on.
std::string_view sheet_of(const engine::Page& page) {
  return std::string_view(page.path).substr(0, page.path.rfind('_'));
}

std::set<Sprite> likely_sprites(const Game& game) {
  std::set<Sprite> sprites;
  for (const Instance* instance : game.all_active_or_not()) sprites.insert(instance->sprite);
  for (const std::string& material : game.terrain().materials()) {
    if (const Land* land = find_land(material)) sprites.insert(land->first_piece);
  }
  if (game.stage()) {
    sprites.insert(std::begin(kInEveryStage), std::end(kInEveryStage));
    const HeroLook& look = hero_look(game.globals);
    sprites.insert({look.idle, look.cast});
    // His look shows the legendary sword only after his first step, and its ultimate form comes and goes.
    const int velthorn = game.ini.read_int(saved::kVelthorn);
    if (velthorn >= saved::kVelthornOwned) {
      sprites.insert({Sprite::spr_player_Idle_Velthorn, Sprite::spr_ice_damage});
    }
    if (velthorn == saved::kVelthornCombined) {
      sprites.insert({Sprite::spr_player_Ultimate_Velthorn_Idle, Sprite::spr_Ultimate_Fireball});
    }
  }
  sprites.erase(kNoSprite);
  return sprites;
}

}  // namespace

std::set<int> likely_pages(const Game& game) {
  const std::vector<engine::Page>& pages = game.assets().pages();
  // Whole sheets, because a figure's other poses and its shots are packed with it.
  std::set<std::string_view> sheets;
  for (const Sprite sprite : likely_sprites(game)) {
    for (const engine::Picture& picture : game.assets().sprite(sprite).pictures) {
      if (picture.width > 0) sheets.insert(sheet_of(pages[picture.page]));
    }
  }
  std::set<int> likely{game.assets().font(Font::font).glyph('A').picture.page};
  for (int page = 0; page < std::ssize(pages); ++page) {
    if (sheets.contains(sheet_of(pages[page]))) likely.insert(page);
  }
  return likely;
}

}  // namespace velthorn
