// The second ending scene: the master and the hero step out of a portal before the cheering village.

#include "village/cutscene.h"
#include "village/village.h"

namespace velthorn {
namespace {

using Self = CutsceneActor&;

constexpr double kPanEndsAt = 300;
constexpr double kHeroBelowPortal = 30;
constexpr int kSwordRaised = 7;
constexpr int kSwordHeld = 6;
constexpr int kRaisedSteps = 10;

constexpr Beat kCamera[] = {{0, [](Self self) { self.vx = -1; }}};

// Its cue comes in the same step as the portal's, so both run on one timeline. The camera moves
// off at 4 s, when the hero appears, and stops at 9 s, when the master does: he appears at 2 s and
// walks for 7.
constexpr Beat kCameraFollowsThem[] = {
    {kOnCue, [](Self self) { self.vx = 0; }},
    {kOnCue + seconds(4), [](Self self) { self.vx = 1; }},
    {kOnCue + seconds(9), [](Self self) { self.vx = 0; }},
};

constexpr Beat kPortal[] = {{0, [](Self self) { self.scale_x = self.scale_y = 0; }}};

constexpr Beat kPortalOpens[] = {
    {kOnCue,
     [](Self self) {
       self.growth = {-kPortalGrowth, kPortalGrowth};
       self.frame_speed = kPortalSwirl;
     }},
    {kOnCue + seconds(2),
     [](Self self) {
       self.growth = {};
       self.spawn(Type::actor_master2);
     }},
    {kOnCue + seconds(4),
     [](Self self) {
       self.FXDB(Sound::snd_crowd);
       self.spawn(Type::main_hero, self.x, self.y + kHeroBelowPortal);
     }},
    {kOnCue + seconds(6),
     [](Self self) {
       // Closing takes the same 2 s at the same rate as opening, so both scales are back at about
       // 0 when the portal is destroyed.
       self.growth = {kPortalGrowth, -kPortalGrowth};
     }},
    {kOnCue + seconds(8), [](Self self) { self.destroy(); }},
};

constexpr Beat kMaster[] = {
    {0,
     [](Self self) {
       self.fade_in();
       self.perform(kMasterWalk, 0.2, kStroll);
     }},
    {seconds(7), [](Self self) { self.perform(kMasterIdle, 0.1); }},
};

// He is created 4 s after the cue, so the credits begin 15 s after it. By then the camera is at
// rest, which they need, as they are placed from its position.
constexpr Beat kHero[] = {
    {0,
     [](Self self) {
       self.fade_in();
       self.perform(kHeroWalk, 0.2, kStroll);
     }},
    {seconds(7), [](Self self) { self.world().audio().stop(Sound::snd_crowd); }},
    {seconds(9), [](Self self) { self.perform(kHeroIdle, 0.2); }},
    {seconds(10),
     [](Self self) {
       self.FXDB(Sound::snd_ending_sword);
       self.perform(kHeroSword, 0);
       // Set after perform(), which puts a new picture back to frame 0. The animation speed of 0
       // then holds this frame until the next beat.
       self.frame = kSwordRaised;
     }},
    {seconds(10) + kRaisedSteps, [](Self self) { self.frame = kSwordHeld; }},
    {seconds(11), [](Self self) { self.spawn(Type::credit_scene); }},
};

/// Pans along the crowd, and starts the scene when it gets to the portal.
class PanningCamera : public CutsceneActor {
 public:
  PanningCamera() : CutsceneActor(kCamera, kCameraFollowsThem) {}

 private:
  // Replaces CutsceneActor::step(), so fades and growth do not run for this camera.
  void step() override {
    // At 1 a step, x = 300 still pans and 299 gives the cue. Without arrived_, the cued parts
    // would start over in every step.
    if (arrived_ || x >= kPanEndsAt) return;
    arrived_ = true;
    cue(world(), Type::camera_man2);
    cue(world(), Type::portal_actor2);
  }

  bool arrived_ = false;
};

}  // namespace

void register_homecoming(Registry& registry) {
  registry.add<PanningCamera>(Type::camera_man2);
  registry
      .add<CutsceneActor>(Type::portal_actor2, Sprite::spr_portal_actor, Part(kPortal), Part(kPortalOpens))
      .at_depth(kPortalDepth);
  registry.add<CutsceneActor>(Type::actor_master2, kMasterWalk, Part(kMaster));
  registry.add<CutsceneActor>(Type::main_hero, kHeroWalk, Part(kHero)).at_depth(depth::kHero);
}

}  // namespace velthorn
