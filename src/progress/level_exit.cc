/*
 * Ends a stage when the player touches the exit: the winner takes the player's place, the listed
 * types are frozen, and gold, potions and stage flags go to the save. Each act registers its own
 * exit type, bound to that act's data. The results object is activated last, since it counts its
 * stars from the save written just before.
 */
#include "common/object.h"
#include "progress/progress.h"

namespace velthorn {
namespace {

constexpr double kFrameSpeed = 0.2;
constexpr int kBehindActors = 10;
constexpr Type kFrozenAtExit[] = {Type::Player, Type::Enemy_Parent, Type::Backspace, Type::Control,
                                  Type::Inventory};

/// Ends the run and saves what it gained.
class LevelExit : public Object {
 public:
  explicit LevelExit(const Act* act) : act_(*act) {}

 private:
  // Lowering button_big_star keeps the results screen undrawn and deaf to its buttons until touch
  // raises it.
  void create() override {
    globals().button_big_star = false;
    globals().next = 0;
    frame_speed = kFrameSpeed;
    watch(Type::Player);
  }

  void touch(Instance& player, Type /*as*/) override {
    Globals& g = globals();
    g.button_big_star = true;
    spawn(Type::obj_player_winner, player.x, player.y);
    world().deactivate(kFrozenAtExit);
    ++g.next;

    bank_gold();
    bank_potions(saved::kHeartPotions, g.HPotion, g.currentHP, g.MaxHP);
    bank_potions(saved::kManaPotions, g.MPotion, g.currentMP, g.MaxMP);

    // With no stage, or one of another act, gold and potions are already banked, but no stage flag
    // is written and no results appear.
    const Stage* stage = game().stage();
    if (!stage || stage->act_number != act_.number) return;
    save_stage(*stage);
    world().activate(act_.results);
  }

  void bank_gold() {
    Globals& g = globals();
    if (g.purse() <= g.MaxGold) return;
    g.MaxGold = g.purse();
    ini().write(saved::kGold, g.MaxGold);
    game().services.games.post_score(game().settings.gold_leaderboard, g.MaxGold);
  }

  // Both references are globals, so stock is reset to the saved number even when nothing new is
  // written. With 3 saved, 2 found and a total of 4, the total and the save become 5; with 1
  // found, 4 does not beat 4 and the save stays.
  void bank_potions(const IniKey& key, int found, int& stock, int& total) {
    // Read afresh, since drinking a saved potion has already lowered it.
    stock = ini().read_int(key);
    if (found + stock <= total) return;
    total = found + stock;
    ini().write(key, total);
  }

  void save_stage(const Stage& stage) {
    const Globals& g = globals();
    if (stage.is_level()) {
      // Villagers are indexed by the cage's number, stars by its slot.
      for (const Cage& cage : stage.cages()) {
        set_if(g.jail[cage.number] == 1, cage.villager_key);
        set_if(g.BigStar[cage.slot] == 1, cage.star_key);
      }
    }
    set_if(stage.kind == StageKind::Tutorial, saved::kTutorialDone);
    set_if(stage.room == Room::rm_lvl_Boss && g.InfinityStoneLava == 1, saved::kLavaStone);
    set_if(stage.room == Room::rm_Act_2_lvl_Boss && g.InfinityStoneMetal == 1, saved::kMetalStone);
    set_if(g.TresureChest, stage.chest_key());
    // create sets next to 0 and touch adds 1, so this holds for the first touch.
    set_if(g.next == 1, stage.unlock_key());
  }

  // Writes nothing but 1, so a poorer later run cannot take a flag away. A stage without this flag
  // passes an empty optional and is skipped.
  void set_if(bool earned, const std::optional<IniKey>& flag) {
    if (earned && flag) ini().write(*flag, 1);
  }

  const Act& act_;
};

}  // namespace

void register_level_exits(Registry& registry) {
  for (const Act& act : acts()) {
    registry.add<LevelExit>(act.exit, Sprite::spr_Level_Exit, &act).at_depth(kBehindActors);
  }
}

}  // namespace velthorn
