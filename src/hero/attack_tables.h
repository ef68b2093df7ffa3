#pragma once

#include <array>
#include <span>

#include "common/catalogue.h"

namespace velthorn {

/// A short list of object types that can be a constant.
class Targets {
 public:
  constexpr Targets(std::initializer_list<Type> types) {
    for (const Type type : types) types_[size_++] = type;
  }

  static constexpr Targets run(Type first, Type last) {
    Targets targets{};
    for (Type type = first; type <= last; type = nth_after(type, 1)) targets.types_[targets.size_++] = type;
    return targets;
  }

  constexpr Targets operator+(const Targets& more) const {
    Targets both = *this;
    for (const Type type : more) both.types_[both.size_++] = type;
    return both;
  }

  constexpr const Type* begin() const { return types_.data(); }
  constexpr const Type* end() const { return types_.data() + size_; }

 private:
  std::array<Type, 32> types_{};
  std::size_t size_ = 0;
};

/// What an attack does to what it touches.
enum class Harm {
  None,
  Tier,
  DoubleTier,
  Light,
  Heavy,
  BossHit,
  BossHeal,
  UltimateTier,
  UltimateBreak,
  Cage,
  TakeStone,
};

/// What then becomes of the attack.
enum class Fate { Stays, Ends, Explodes, ExplodesInPlace, Freezes };

struct AttackEntry {
  Targets targets;
  Harm harm;
  Fate fate;
};

/// An attack's entries, in the order in which it meets things that it touches in the same frame.
std::span<const AttackEntry> attack_table(Type attack);

}  // namespace velthorn
