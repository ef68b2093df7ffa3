/*
 * Estimates the gear bought by a given stage and builds a save that holds a given amount of gear.
 */
#include "bot/gear.h"

namespace velthorn::bot {
namespace {

constexpr int kGoldPerStage = 420;

}  // namespace

int usual_gear(const Stage& stage) {
  int gold = (stage.number - kTutorialStage) * kGoldPerStage;
  int gear = 0;
  for (const Ware& ware : kSmithsWares) {
    // Wares are bought strictly in order: 1260 gold at prices of 500, 600 and 700 gives 2.
    if ((gold -= ware.price) < 0) return gear;
    ++gear;
  }
  return stage.act_number == static_cast<int>(acts().size()) ? kBestGear : gear;
}

platform::MemoryStore saves_with(int gear) {
  platform::MemoryStore store;
  IniStore ini(store);
  for (int i = 0; i < std::min(gear, kBestGear - 1); ++i) ini.write(kSmithsWares[i].owned, 1);
  if (ini.is_set(saved::kArmor4)) ini.write(saved::kArmor, saved::kArmorComplete);
  if (gear == kBestGear) {
    ini.write(saved::kSwordTaken, 1);
    ini.write(saved::kVelthorn, saved::kVelthornOwned);
  }
  // The store is handed back before `ini` is destroyed, so the values must be written out here.
  ini.flush_now();
  return store;
}

}  // namespace velthorn::bot
