#pragma once

#include <array>
#include <optional>
#include <span>

#include "common/catalogue.h"
#include "engine/ini_store.h"

namespace velthorn {

inline constexpr int kCagesPerLevel = 3;
inline constexpr int kCageTypes = 30;
inline constexpr int kGoldShopStage = 0;
inline constexpr int kTutorialStage = 1;

/// What the stages of one act share.
struct Act {
  int number;
  Sound music;
  Type music_player;
  Type camera;
  Type tracker;
  Type exit;
  Type results;
  int cages_before;  ///< A cage's number is this plus its slot.
  int cage_slots;
  std::string_view section_stem;
  std::string_view chest_section_stem;
  std::string_view door_section;
};

struct Cage {
  Type type;
  int slot;
  int number;
  std::optional<Sound> voice;
  IniKey villager_key;
  IniKey star_key;
};

enum class StageKind { Tutorial, Level, Boss };

/// One row of the stage table. Routes, doors, trackers, exits, cages and chests all derive from it.
struct Stage {
  int number;
  Room room;
  StageKind kind;
  int act_number;
  int slot;   ///< Its place in the act; 0 for the tutorial.
  Room page;  ///< The map page that holds its door.
  Type door;
  Type loader;                               ///< kNoType for the tutorial, whose door needs none.
  std::array<int, kCagesPerLevel> voices{};  ///< Which villager thanks the hero at each cage; 0 for none.

  const Act& act() const;
  bool is_level() const { return kind == StageKind::Level; }
  bool is_boss() const { return kind == StageKind::Boss; }

  /// Only levels have cages.
  std::array<Cage, kCagesPerLevel> cages() const;
  /// The cage that a type stands for in this stage, if any.
  std::optional<Cage> cage_of(Type type) const;
  std::optional<IniKey> chest_key() const;
  /// The flag that opens this stage's door; none for a door that is always open.
  std::optional<IniKey> door_key() const;
  /// The flag that finishing this stage sets: the next door's, or the next act's.
  std::optional<IniKey> unlock_key() const;
};

std::span<const Act> acts();
/// Stages 1 to 36, in order.
std::span<const Stage> stages();
const Stage* stage_numbered(int number);
const Stage* stage_in(Room room);

}  // namespace velthorn
