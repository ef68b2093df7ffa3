#pragma once

#include "common/game.h"

namespace velthorn {

inline constexpr int kMostPotions = 8;

/// Hearts or mana, and the potions that refill them.
struct Vital {
  int Globals::*level;
  int Globals::*capacity;
  int Globals::*picked_up;  ///< Potions of this run.
  int Globals::*stock;      ///< A copy of `stock_key`: potions of earlier runs.
  IniKey stock_key;

  bool full(const Globals& globals) const { return globals.*level >= globals.*capacity; }
  int potions(const Globals& globals) const { return globals.*picked_up + globals.*stock; }
  void reload_stock(Game& game) const { game.globals.*stock = game.ini.read_int(stock_key); }
};

inline constexpr Vital kHearts{&Globals::PlayerHp, &Globals::PlayerMaxHp, &Globals::HPotion,
                               &Globals::currentHP, saved::kHeartPotions};
inline constexpr Vital kMana{&Globals::PlayerMana, &Globals::PlayerMaxMana, &Globals::MPotion,
                             &Globals::currentMP, saved::kManaPotions};

}  // namespace velthorn
