#pragma once

#include "common/catalogue.h"
#include "common/globals.h"
#include "common/save_keys.h"
#include "common/settings.h"
#include "common/stages.h"
#include "engine/services.h"
#include "engine/world.h"

namespace velthorn {

/// The engine's world, plus all that this game's objects share.
class Game : public World {
 public:
  struct Ingredients {
    const Assets& assets;
    const Registry& registry;
    const Settings& settings;
    IniStore& ini;
    Services services;
    Speaker& speaker;
  };

  Game(const Ingredients& with, std::uint64_t seed);

  Globals globals;
  IniStore& ini;
  const Settings& settings;
  const Services services;

  /// Null outside the stage rooms.
  const Stage* stage() const { return stage_in(room()); }
  bool in_boss_room() const { return stage() && stage()->is_boss(); }

  /// Plays an effect once or, with effects switched off, stops it.
  void FXDB(Sound sound);
  /// Loops a track in place of any other or, with music switched off, stops it.
  void BGFX(Sound track);
  /// BGFX, unless the music was switched off in an earlier launch and the switch not touched since.
  void guarded_music(Sound track);
  void stop_act_music();

  void post_achievement(Achievement achievement);
  void increment_achievement(Achievement achievement);

  /// Stops and resumes everything but the hero and the pause menu that an overlay holds still.
  void freeze_play();
  void resume_play();

  /// Sets sword tier, armour tier, hearts and mana by what the blacksmith has sold.
  void load_equipment();

 protected:
  /// A placed thing may say `when = "tutorial"` or `when = "village"`: before or after the tutorial is done.
  bool admits(const Placement& placement) override;
};

/// The priority of every sound that goes through the switches.
inline constexpr int kSoundPriority = 8;

}  // namespace velthorn
