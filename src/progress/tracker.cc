/*
 * Resets the run's globals, restores the act's freed villagers from the save, and keeps the HUD's
 * count current. create has to run before room_start, or its zeroes would wipe the restored flags.
 * Each act has a tracker type of its own, which touches the cages of that act alone.
 */
#include "common/object.h"
#include "progress/progress.h"

namespace velthorn {
namespace {

/// Starts every run from the save alone, and counts the level's free villagers for the HUD.
class StageTracker : public Object {
 public:
  explicit StageTracker(const Act* act) : act_(*act) {}

 private:
  void create() override {
    Globals& g = globals();
    g.gold = g.currentGold = g.MaxGold = g.jail_GUI = 0;
    g.maxjail_GUI = kCagesPerLevel;
    g.SwordTripleAttack = false;
    g.ArmorUpgrade = 0;
    g.InfinityStoneLava = g.InfinityStoneMetal = g.InfinityStoneIce = 0;
    // jail is numbered across acts: with 9 cages before this act, slot 1 is jail[10].
    for (int slot = 1; slot <= act_.cage_slots; ++slot) g.jail[act_.cages_before + slot] = 0;
  }

  void room_start() override {
    for (const Stage& stage : stages()) {
      if (!tracks(stage)) continue;
      for (const Cage& cage : stage.cages()) {
        if (ini().is_set(cage.villager_key)) globals().jail[cage.number] = 1;
      }
    }
  }

  void step() override {
    const Stage* stage = game().stage();
    if (!stage || !tracks(*stage)) return;
    int freed = 0;
    for (const Cage& cage : stage->cages()) {
      const int flag = globals().jail[cage.number];
      // Any value but 0 or 1 leaves the HUD's count as it was, rather than adding it to the sum.
      if (flag != 0 && flag != 1) return;
      freed += flag;
    }
    if (freed > 0) globals().jail_GUI = freed;
  }

  bool tracks(const Stage& stage) const { return stage.is_level() && stage.act_number == act_.number; }

  const Act& act_;
};

}  // namespace

void register_trackers(Registry& registry) {
  for (const Act& act : acts()) registry.add<StageTracker>(act.tracker, kNoSprite, &act);
}

}  // namespace velthorn
