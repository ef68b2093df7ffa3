/*
 * Plays the arena with three kinds of gear, tries each action and then the hero's death, and fails
 * when a quad uses a page that likely_pages did not name and the first two steps did not draw.
 */
#include "app/likely_pages.h"

#include "support/play.h"

namespace velthorn {
namespace {

std::set<int> drawn_pages(Play& play) {
  std::set<int> pages;
  for (const Quad& quad : play.application().draw_list()) pages.insert(quad.page);
  return pages;
}

// On a phone, a page that was not foreseen stops the game while it is decoded.
TEST(LikelyPages, ForeseeAllThatTheHeroBringsOnInAFight) {
  for (const int velthorn : {0, saved::kVelthornOwned, saved::kVelthornCombined}) {
    Play play;
    if (velthorn == 0) {
      play.save(saved::kSword);
    } else {
      play.equip_fully(velthorn);
    }
    play.arena();
    std::set<int> ready = likely_pages(play.game());
    play.step(2);
    ready.merge(drawn_pages(play));
    ready.insert(Quad::kPlain);

    const auto watch = [&] {
      for (int frame = 0; frame < 45; ++frame, play.step()) {
        for (const int page : drawn_pages(play)) {
          // The insertion succeeds only for a page not seen before, so each unforeseen page is
          // reported once and not again on every frame.
          EXPECT_FALSE(ready.insert(page).second) << play.game().assets().pages()[page].path;
        }
      }
    };
    for (const Key key : {Key::Jump, Key::Attack, Key::Fireball, Key::Ability, Key::Back, Key::PauseResume}) {
      play.press(key);
      watch();
    }
    play.globals().PlayerHp = 0;
    watch();
  }
}

}  // namespace
}  // namespace velthorn
