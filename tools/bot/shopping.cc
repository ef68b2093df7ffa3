/*
 * Buys gear in the village, one shop per visit, in the order of the shop table and of each shop's
 * list. The next ware is worked out afresh from the save store whenever it is asked for, so a
 * purchase moves the choice along by itself and no state is kept here. A visit walks to the
 * keeper, talks until the exit button appears, taps wares while the gold lasts, and leaves by that
 * button.
 */
#include "bot/shopping.h"

#include "bot/menus.h"
#include "bot/stage_player.h"

namespace velthorn::bot {
namespace {

/// The ice ring comes first of the dear ones, since the third stone needs it.
constexpr Ware kRings[] = {kShieldRingWare, kIceRingWare, kDashRingWare, kForceRingWare};

struct Shop {
  std::span<const Ware> wares;
  Type keeper;
  Type keeper_at_work;
  Type exit;
  IniKey opened_by;
};
constexpr Shop kShops[] = {
    {kSmithsWares, Type::Blacksmith, Type::Blacksmith_make_Wepon, Type::Shop_exit_button,
     saved::kBlacksmithFreed},
    {kRings, Type::Master, Type::Master, Type::Magic_exit_button, saved::kSwordTaken},
};

constexpr int kMostLines = 10;
constexpr int kReadingTime = 10;

// Passes over a shop until its opened_by key is set. Gives a pair of nulls when nothing is on
// sale.
std::pair<const Shop*, const Ware*> next_purchase(IniStore& saves) {
  for (const Shop& shop : kShops) {
    for (const Ware& ware : shop.wares) {
      if (saves.is_set(shop.opened_by) && saves.read(ware.owned) == 0) return {&shop, &ware};
    }
  }
  return {};
}

bool walk_up_to(Run& run, Type person) {
  const Instance* found = run.game().find(person);
  if (!found) return false;
  const Box box = found->box();
  return StagePlayer(run, nullptr).attend_to(Goal::standing_at({middle(box).x, box.bottom - kCell / 2}));
}

bool enter(Run& run, const Shop& shop) {
  Game& game = run.game();
  if (!game.exists(shop.keeper) && !walk_up_to(run, shop.keeper_at_work)) return false;
  if (!wait_until(run, [&] { return game.exists(shop.keeper); }) || !walk_up_to(run, shop.keeper)) {
    return false;
  }
  for (int line = 0; line < kMostLines && !game.exists(shop.exit); ++line) {
    run.play({.press = Key::Down});
    run.wait(kReadingTime);
  }
  return game.exists(shop.exit);
}

}  // namespace

const Ware* next_ware(IniStore& saves) { return next_purchase(saves).second; }

bool can_afford_next_ware(IniStore& saves) {
  const Ware* ware = next_ware(saves);
  return ware && saves.read_int(saved::kGold) >= ware->price;
}

bool go_shopping(Run& run) {
  IniStore& saves = run.game().ini;
  const Shop* shop = next_purchase(saves).first;
  if (!shop || !enter(run, *shop)) return false;
  // Once this shop is bought out, the next ware may belong to the other one.
  while (can_afford_next_ware(saves) && next_purchase(saves).first == shop) {
    const Ware& ware = *next_ware(saves);
    run.wait(kReadingTime);
    // A tap that leaves the ware unowned has to end the visit, or the loop would pick the same
    // ware again for ever.
    if (!tap(run, ware.button) || saves.read(ware.owned) == 0) return false;
  }
  return tap(run, shop->exit);
}

}  // namespace velthorn::bot
