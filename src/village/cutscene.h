#pragma once

#include "common/object.h"

namespace velthorn {

class CutsceneActor;

/// One thing that an actor does, so many steps after its part began.
struct Beat {
  double at;
  void (*act)(CutsceneActor& self);
};

/// Beats in order of time. One at time 0 is played at once.
using Part = std::span<const Beat>;

/// A cue is acted on one step after it is given.
inline constexpr double kOnCue = 1;

/// A figure of the ending, which moves by its own speeds and clock and touches nothing.
class CutsceneActor : public Object {
 public:
  /// It plays `opening` from its creation, and `on_cue` in place of that once it is cued.
  explicit CutsceneActor(Part opening = {}, Part on_cue = {}) : part_(opening), on_cue_(on_cue) {}

  Point growth;  ///< Added to the scale in every step.

  /// A speed of 0 is standing still.
  void perform(Sprite picture, double animation, double speed = 0);
  void fade_in();
  void fade_out();
  static void cue(World& world, Type actor);

  void create() override { play(part_); }
  void alarm(int /*number*/) override { play_due_beats(); }
  void step() override;

 private:
  void play(Part part);
  void play_due_beats();

  Part part_;
  Part on_cue_;
  double clock_ = 0;
  double fade_ = 0;
};

// What the two scenes have in common.
inline constexpr Sprite kHeroIdle = Sprite::spr_player_Idle_Velthorn;
inline constexpr Sprite kHeroWalk = Sprite::spr_player_Walk_Velthorn;
inline constexpr Sprite kHeroSword = Sprite::spr_player_resword;
inline constexpr Sprite kMasterIdle = Sprite::spr_actor_master_idle;
inline constexpr Sprite kMasterWalk = Sprite::spr_actor_master_walk;
inline constexpr double kStroll = 0.6;
inline constexpr double kPortalGrowth = 0.02;
inline constexpr double kPortalSwirl = 0.5;
inline constexpr int kPortalDepth = 20;

}  // namespace velthorn
