#pragma once

#include "common/globals.h"
#include "engine/ini_store.h"

/// Every stored value but those of the single stages, which Stage gives.
namespace velthorn::saved {

using engine::IniKey;

inline constexpr std::string_view kSaveFile = "Save.ini";

// Counts, which a hand-edited file may take below 0; they read as 0 then.
inline constexpr double kAtLeastNone = 0;
inline constexpr IniKey kGold{kSaveFile, "Collector", "MaxGold", kAtLeastNone};
inline constexpr IniKey kHeartPotions{kSaveFile, "Inventory", "MaxHP", kAtLeastNone};
inline constexpr IniKey kManaPotions{kSaveFile, "Inventory", "MaxMP", kAtLeastNone};

inline constexpr IniKey kSword{kSaveFile, "Upgrade", "Sword"};
inline constexpr IniKey kSword2{kSaveFile, "Upgrade", "Sword2"};
inline constexpr IniKey kSword3{kSaveFile, "Upgrade", "Sword3"};
inline constexpr IniKey kArmor{kSaveFile, "Upgrade", "Armor"};
inline constexpr int kArmorComplete = 2;  ///< The value of kArmor once the fourth is bought.
inline constexpr IniKey kArmor2{kSaveFile, "Upgrade", "Armor2"};
inline constexpr IniKey kArmor3{kSaveFile, "Upgrade", "Armor3"};
inline constexpr IniKey kArmor4{kSaveFile, "Upgrade", "Armor4"};

inline constexpr IniKey kSwordTaken{kSaveFile, "sword", "take"};
inline constexpr IniKey kVelthorn{kSaveFile, "Upgrade", "Velthorn"};
inline constexpr int kVelthornOwned = 1;
inline constexpr int kVelthornCombined = 2;

/// The chosen ring, as a Ring; see chosen_ring() for one that is not owned.
inline constexpr IniKey kRing{kSaveFile, "Magic", "Ring", 0, static_cast<int>(Ring::Ice), true};
inline constexpr IniKey kShieldRing{kSaveFile, "Get", "MagicRing_1"};
inline constexpr IniKey kDashRing{kSaveFile, "Buy", "MagicRingDash"};
inline constexpr IniKey kForceRing{kSaveFile, "Buy", "MagicRingFarce"};
inline constexpr IniKey kIceRing{kSaveFile, "Buy", "MagicRingIce"};

inline constexpr IniKey kLavaStone{kSaveFile, "infinity_stone", "lava"};
inline constexpr IniKey kMetalStone{kSaveFile, "infinity_stone", "Metal"};
inline constexpr IniKey kIceStone{kSaveFile, "infinity_stone", "Ice"};

inline constexpr IniKey kIntroSeen{kSaveFile, "configurator", "allow"};
inline constexpr IniKey kTutorialDone{kSaveFile, "survivor", "mey"};
inline constexpr IniKey kBlacksmithFreed{kSaveFile, "level_1", "Jail_2"};
inline constexpr IniKey kMasterFreed{kSaveFile, "Act2_level_1", "Jail_31"};
inline constexpr IniKey kAct2Open{kSaveFile, "Act_Button", "Act_2"};
inline constexpr IniKey kAct3Open{kSaveFile, "Act_Button", "Act_3"};
inline constexpr IniKey kFinalBossOpen{kSaveFile, "Act_Button", "Final_Boss"};
inline constexpr IniKey kCredits{kSaveFile, "End", "Credits"};

/// A switch of the options screen, which writes only 0 and 1. Any other value reads as the nearer of them, so
/// that the game does what the switch shows.
constexpr IniKey switch_key(std::string_view file, std::string_view section, std::string_view name) {
  return {file, engine::Label(section), engine::Label(name), 0, 1, true};
}

// The sound switches are 0 for on and 1 for off; the layout 0 for the movement pad at the left, 1 mirrored.
inline constexpr IniKey kMusicSwitch = switch_key("Setting.ini", "music", "sound");
inline constexpr IniKey kEffectsSwitch = switch_key("FXDB.ini", "music", "soundfx");
inline constexpr IniKey kControlLayout = switch_key("Setting.ini", "control", "hand");
inline constexpr IniKey kBridgeStage{"Bridge.ini", "bridge", "stage"};

}  // namespace velthorn::saved
