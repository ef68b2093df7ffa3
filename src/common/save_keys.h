#pragma once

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

inline constexpr IniKey kRing{kSaveFile, "Magic", "Ring"};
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

// The switches are 0 for on and 1 for off.
inline constexpr IniKey kMusicSwitch{"Setting.ini", "music", "sound"};
inline constexpr IniKey kEffectsSwitch{"FXDB.ini", "music", "soundfx"};
inline constexpr IniKey kControlLayout{"Setting.ini", "control", "hand"};
inline constexpr IniKey kBridgeStage{"Bridge.ini", "bridge", "stage"};

}  // namespace velthorn::saved
