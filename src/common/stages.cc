/*
 * Holds the tables of acts and stages and derives from them each stage's cages and save keys. A
 * room leads to its stage by arithmetic on ids, and a stage leads to its act by number, so the
 * order of rows matters. The saved section and key names are assembled from the act's stems plus a
 * slot or cage number; changing a stem or a slot cuts existing saves off from their progress.
 */
#include "common/stages.h"

#include "common/save_keys.h"

namespace velthorn {
namespace {

using enum Room;
using enum StageKind;
using enum Type;

// Rows stand in order of act number, because Stage::act() indexes by it. Cage numbers run on
// through the acts: ten levels of three cages fill 1 to 30, so act 2 starts after 30, and its
// eleven levels bring act 3 to start after 63. In act 1 the two level stems differ only in the
// case of their first letter.
constexpr Act kActs[] = {
    {1, Sound::snd_music, Background_Music, Camera, Brain_system_collector, Brain_Next_Room, Brain_Big_star,
     0, 30, "level_", "Level_", "game_buttons"},
    {2, Sound::snd_music_Act_2, Background_Mucis_Act_2, Camera_Act_2, Brain_system_collector_Act_2,
     Brain_Next_Room_Act_2, Brain_Big_star_Act_2, 30, 33, "Act2_level_", "Act2_level_", "Act_2_Button"},
    {3, Sound::snd_music_Act_3, Background_Music_Act_3, Camera_Act_3, Brain_system_collector_Act_3,
     Brain_Next_Room_Act_3, Brain_Big_star_Act_3, 63, 33, "Act3_level_", "Act3_level_", "Act_3_Button"},
};

// The first column must equal the row's position counted from 1, and the rooms must follow each
// other in the same order in rooms.def. The fifth column is the slot within the act: it starts at
// 1 again in each act, and bosses take one too. The last column of a level gives the voices of its
// three cages.
constexpr Stage kStages[] = {
    {1, rm_tutorial, Tutorial, 1, 0, rm_levels, b_Tutorial, kNoType},
    {2, rm_lvl1, Level, 1, 1, rm_levels, obj_lvl1, Loading_screen_lvl_1, {2, 1, 2}},
    {3, rm_lvl2, Level, 1, 2, rm_levels, obj_lvl2, Loading_screen_lvl_2, {1, 2, 3}},
    {4, rm_lvl3, Level, 1, 3, rm_levels, obj_lvl3, Loading_screen_lvl_3, {2, 2, 3}},
    {5, rm_lvl4, Level, 1, 4, rm_levels, obj_lvl4, Loading_screen_lvl_4, {1, 1, 1}},
    {6, rm_lvl5, Level, 1, 5, rm_levels, obj_lvl5, Loading_screen_lvl_5, {2, 1, 3}},
    {7, rm_lvl6, Level, 1, 6, rm_levels_2, obj_lvl6, Loading_screen_lvl_6, {1, 1, 1}},
    {8, rm_lvl7, Level, 1, 7, rm_levels_2, obj_lvl7, Loading_screen_lvl_7, {2, 3, 2}},
    {9, rm_lvl8, Level, 1, 8, rm_levels_2, obj_lvl8, Loading_screen_lvl_8, {2, 2, 2}},
    {10, rm_lvl9, Level, 1, 9, rm_levels_2, obj_lvl9, Loading_screen_lvl_9, {2, 1, 3}},
    {11, rm_lvl10, Level, 1, 10, rm_levels_2, obj_lvl10, Loading_screen_lvl_10, {1, 2, 2}},
    {12, rm_lvl_Boss, Boss, 1, 11, rm_levels_2, lvl_BOSS, Loading_screen_Boss},
    {13, rm_Act_2_lvl1, Level, 2, 1, rm_levels_Act_2, obj_lvl1, Loading_screen_lvl_1, {0, 2, 2}},
    {14, rm_Act_2_lvl2, Level, 2, 2, rm_levels_Act_2, obj_lvl2, Loading_screen_lvl_2, {1, 2, 1}},
    {15, rm_Act_2_lvl3, Level, 2, 3, rm_levels_Act_2, obj_lvl3, Loading_screen_lvl_3, {2, 2, 2}},
    {16, rm_Act_2_lvl4, Level, 2, 4, rm_levels_Act_2, obj_lvl4, Loading_screen_lvl_4, {2, 2, 2}},
    {17, rm_Act_2_lvl5, Level, 2, 5, rm_levels_Act_2, obj_lvl5, Loading_screen_lvl_5, {1, 2, 1}},
    {18, rm_Act_2_lvl6, Level, 2, 6, rm_levels_Act_2, obj_lvl6, Loading_screen_lvl_6, {3, 2, 3}},
    {19, rm_Act_2_lvl7, Level, 2, 7, rm_levels_2_Act_2, obj_lvl7, Loading_screen_lvl_7, {3, 1, 2}},
    {20, rm_Act_2_lvl8, Level, 2, 8, rm_levels_2_Act_2, obj_lvl8, Loading_screen_lvl_8, {1, 3, 3}},
    {21, rm_Act_2_lvl9, Level, 2, 9, rm_levels_2_Act_2, obj_lvl9, Loading_screen_lvl_9, {2, 2, 2}},
    {22, rm_Act_2_lvl10, Level, 2, 10, rm_levels_2_Act_2, obj_lvl10, Loading_screen_lvl_10, {1, 2, 1}},
    {23, rm_Act_2_lvl11, Level, 2, 11, rm_levels_2_Act_2, obj_lvl1, Loading_screen_lvl_1, {3, 2, 2}},
    {24, rm_Act_2_lvl_Boss, Boss, 2, 12, rm_levels_2_Act_2, lvl_BOSS, Loading_screen_Boss},
    {25, rm_Act_3_lvl1, Level, 3, 1, rm_levels_Act_3, obj_lvl1, Loading_screen_lvl_1, {3, 1, 1}},
    {26, rm_Act_3_lvl2, Level, 3, 2, rm_levels_Act_3, obj_lvl2, Loading_screen_lvl_2, {1, 2, 3}},
    {27, rm_Act_3_lvl3, Level, 3, 3, rm_levels_Act_3, obj_lvl3, Loading_screen_lvl_3, {2, 1, 3}},
    {28, rm_Act_3_lvl4, Level, 3, 4, rm_levels_Act_3, obj_lvl4, Loading_screen_lvl_4, {1, 2, 2}},
    {29, rm_Act_3_lvl5, Level, 3, 5, rm_levels_Act_3, obj_lvl5, Loading_screen_lvl_5, {1, 1, 2}},
    {30, rm_Act_3_lvl6, Level, 3, 6, rm_levels_Act_3, obj_lvl6, Loading_screen_lvl_6, {2, 3, 1}},
    {31, rm_Act_3_lvl_Boss, Boss, 3, 7, rm_levels_2_Act_3, Boss_ACT_3, Loading_screen_lvl_7},
    {32, rm_Act_3_lvl8, Level, 3, 8, rm_levels_2_Act_3, obj_lvl8, Loading_screen_lvl_8, {2, 3, 1}},
    {33, rm_Act_3_lvl9, Level, 3, 9, rm_levels_2_Act_3, obj_lvl9, Loading_screen_lvl_9, {1, 2, 1}},
    {34, rm_Act_3_lvl10, Level, 3, 10, rm_levels_2_Act_3, obj_lvl10, Loading_screen_lvl_10, {2, 2, 3}},
    {35, rm_Act_3_lvl11, Level, 3, 11, rm_levels_2_Act_3, obj_lvl1, Loading_screen_lvl_11, {2, 1, 1}},
    {36, rm_Final_Boss, Boss, 3, 12, rm_levels_2_Act_3, Final_BOSS_Wizard, Loading_screen_Boss},
};

}  // namespace

std::span<const Act> acts() { return kActs; }
std::span<const Stage> stages() { return kStages; }

const Stage* stage_numbered(int number) {
  // Numbers count from 1, so 0 and 37 both give null; unlock_key relies on this after the last
  // stage.
  return number >= 1 && number <= static_cast<int>(std::size(kStages)) ? &kStages[number - 1] : nullptr;
}

const Stage* stage_in(Room room) {
  // The distance from rm_tutorial gives the stage number: the room right after it is one stage
  // further. Rooms outside the run fall outside the table's range and give null.
  return stage_numbered(static_cast<int>(room) - static_cast<int>(rm_tutorial) + kTutorialStage);
}

const Act& Stage::act() const { return kActs[act_number - 1]; }

std::array<Cage, kCagesPerLevel> Stage::cages() const {
  const auto cage = [this](int k) -> Cage {
    // Counts cages through the act from 1. For act 2, slot 3 and k = 1 this is 3 * 2 + 1 + 1 = 8,
    // and the number below becomes 30 + 8 = 38, saved as Jail_38 and Bigstar_8 in section
    // Act2_level_3.
    const int cage_slot = kCagesPerLevel * (slot - 1) + k + 1;
    const int cage_number = act().cages_before + cage_slot;
    const Label section(act().section_stem, slot);
    // The cage types wrap around after kCageTypes, so higher slots reuse the first ones. Voice 0
    // means no voice, and voice 1 is snd_villager_1 itself, so the villager sounds need
    // consecutive numbers.
    return {nth_after(Jail, (cage_slot - 1) % kCageTypes),
            cage_slot,
            cage_number,
            voices[k] == 0 ? std::nullopt : std::optional(nth_after(Sound::snd_villager_1, voices[k] - 1)),
            {saved::kSaveFile, section, Label("Jail_", cage_number)},
            {saved::kSaveFile, section, Label("Bigstar_", cage_slot)}};
  };
  return {cage(0), cage(1), cage(2)};
}

std::optional<Cage> Stage::cage_of(Type type) const {
  // Needed because cages() would work out cages for a boss or the tutorial as well.
  if (!is_level()) return std::nullopt;
  for (const Cage& cage : cages()) {
    if (cage.type == type) return cage;
  }
  return std::nullopt;
}

std::optional<IniKey> Stage::chest_key() const {
  if (is_boss()) return std::nullopt;
  // Past the boss test, what is not a level is the tutorial, whose chest has a fixed key.
  if (!is_level()) return IniKey{saved::kSaveFile, "Level_Tutorial", "TresureChest_Tutorial"};
  return IniKey{saved::kSaveFile, Label(act().chest_section_stem, slot), Label("TresureChest_", slot)};
}

std::optional<IniKey> Stage::door_key() const {
  // The first stage of acts 2 and 3 has no key of its own; unlock_key gives the key that opens the
  // whole act instead.
  if (kind == Tutorial || (act_number > 1 && slot == 1)) return std::nullopt;
  // Act 3 has two bosses, and the general rule would give both the key lvl_Bosslv3.
  if (room == rm_Final_Boss) return saved::kFinalBossOpen;
  return IniKey{saved::kSaveFile, Label(act().door_section),
                is_boss() ? Label("lvl_Bosslv", act_number) : Label("lvl_", slot)};
}

// The key to set so that the following stage opens. From the tutorial it is lvl_1, from stage 12
// kAct2Open, from stage 35 kFinalBossOpen, and after the last stage there is none.
std::optional<IniKey> Stage::unlock_key() const {
  const Stage* next = stage_numbered(number + 1);
  if (!next) return std::nullopt;
  if (next->act_number == act_number) return next->door_key();
  // Reached only when the next stage starts a new act, which can only be act 2 or 3.
  return next->act_number == 2 ? saved::kAct2Open : saved::kAct3Open;
}

}  // namespace velthorn
