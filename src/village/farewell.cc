// The first ending scene: beside the fallen wizard, the master comes to fetch the hero home.

#include "village/cutscene.h"
#include "village/speech.h"
#include "village/village.h"

namespace velthorn {
namespace {

using Self = CutsceneActor&;

// Measured from where the camera comes to rest, so a change to its speeds or times moves the
// portal as well.
constexpr Point kPortalFromCamera{150, -15};
constexpr int kWizardAtRest = 9;

// The talk begins at 6 s. It cues the master at 45 s and the hero at 48 s.
constexpr Beat kCamera[] = {
    {0,
     [](Self self) {
       // Stopping comes first, or it would silence the music of this scene too.
       self.world().audio().stop_all();
       self.FXDB(Sound::snd_music_Act_3);
       self.vy = 2;
     }},
    {seconds(3), [](Self self) { self.vy = 0; }},
    {seconds(4.5), [](Self self) { self.vx = 2; }},
    {seconds(8.5),
     [](Self self) {
       self.vx = 0;
       self.spawn(Type::portal_actor, self.x + kPortalFromCamera.x, self.y + kPortalFromCamera.y);
     }},
};

constexpr Beat kHero[] = {
    {0, [](Self self) { self.perform(kHeroIdle, 0.5); }},
    {seconds(3), [](Self self) { self.perform(kHeroSword, 0.25); }},
    {seconds(4), [](Self self) { self.perform(kHeroWalk, 0.3, 3); }},
    {seconds(6),
     [](Self self) {
       self.perform(kHeroIdle, 0.2);
       self.spawn(Type::dialog);
     }},
};

constexpr Beat kHeroLeaves[] = {
    {kOnCue, [](Self self) { self.perform(kHeroWalk, 0.3, 2); }},
    {seconds(5), [](Self self) { self.fade_out(); }},
    {seconds(6),
     [](Self self) {
       self.destroy();
       self.world().audio().stop_all();
       self.FXDB(Sound::snd_scene_end);
       self.world().go_to(Room::rm_Ending2);
     }},
};

constexpr Beat kPortal[] = {
    {0,
     [](Self self) {
       self.scale_x = self.scale_y = 0;
       self.growth = {kPortalGrowth, kPortalGrowth};
       self.frame_speed = kPortalSwirl;
     }},
    {seconds(2),
     [](Self self) {
       self.growth = {};
       // The portal is made when the camera stops at 8.5 s, so the master appears at 10.5 s.
       self.spawn(Type::actor_master);
     }},
};

// He is in place by 12.5 s. A cue reaches only actors that exist, and cuts off the part they are
// playing, so this must be over before his cue at 45 s.
constexpr Beat kMaster[] = {
    {0,
     [](Self self) {
       self.fade_in();
       self.perform(kMasterWalk, 0.2, -kStroll);
     }},
    {seconds(2), [](Self self) { self.perform(kMasterIdle, 0.2); }},
};

// He walks back at the speed he came with, for about the same 2 s, and so vanishes near where he
// appeared. The fade takes some ten steps and has half a second.
constexpr Beat kMasterLeaves[] = {
    {kOnCue, [](Self self) { self.perform(kMasterWalk, 0.2, kStroll); }},
    {seconds(1.5), [](Self self) { self.fade_out(); }},
    {seconds(2), [](Self self) { self.destroy(); }},
};

constexpr Beat kFallenWizard[] = {
    {0,
     [](Self self) {
       self.frame = kWizardAtRest;
       self.frame_speed = 0;
     }},
};

constexpr Beat kWalkOn[] = {
    {0, [](Self self) { self.perform(kHeroWalk, 0.5, 1); }},
    {seconds(1), [](Self self) { self.perform(kHeroIdle, 0.5); }},
};

constexpr std::string_view kConversation = "ending";
constexpr double kBoxY = 350;
constexpr double kTextY = 382;

struct TimedLine {
  double shown_seconds;
  double rate;
  double text_x;
  Type cues = kNoType;
};

constexpr TimedLine kLines[] = {
    {4, 0.5, 430},
    {3, 0.5, 400},
    {4, 0.8, 400},
    {4, 0.8, 400},
    {4, 0.8, 430},
    {4, 0.8, 350},
    {5, 0.8, 430},
    {5, 0.8, 350},
    {1, 0.8, 400},
    {4, 0.8, 350},
    {1, 0.8, 400},
    {3, 0.8, 400, Type::actor_master},
    {1, 0.8, 400, Type::actor_hero_remove_sword},
};
constexpr int kLastLine = std::size(kLines);

/// The hero speaks the odd lines and the master the even ones. The last line is `dialog2`.
class TimedDialogue : public Speech {
 public:
  explicit TimedDialogue(int first_line) { start_line(first_line); }

 private:
  // Lines count from 1, so talk() must lie between 1 and kLastLine.
  const TimedLine& line() const { return kLines[talk() - 1]; }

  void create() override {
    load(kConversation);
    begin(talk());
  }

  void begin(int number) {
    start_line(number);
    // The time runs from the start of the line, typing included, so a line that is typed slowly
    // stands complete for less of it.
    set_alarm(0, seconds(line().shown_seconds));
    if (line().cues != kNoType) CutsceneActor::cue(world(), line().cues);
  }

  void alarm(int /*number*/) override {
    if (talk() == kLastLine) {
      destroy();
    } else if (talk() + 1 == kLastLine) {
      turn_into(Type::dialog2);
    } else {
      begin(talk() + 1);
    }
  }

  void step() override { reveal(line().rate); }

  void draw_gui(Canvas& canvas) override {
    draw_line(canvas, Sprite::spr_TextBox_Master, kBoxY, {line().text_x, kTextY},
              on_even_line() ? kRed : kYellow);
  }
};

}  // namespace

void register_farewell(Registry& registry) {
  registry.add<CutsceneActor>(Type::camera_man, kNoSprite, Part(kCamera));
  registry.add<CutsceneActor>(Type::actor_hero_remove_sword, kHeroIdle, Part(kHero), Part(kHeroLeaves))
      .at_depth(depth::kHero);
  registry.add<CutsceneActor>(Type::actor_hero_walk, kHeroWalk, Part(kWalkOn)).at_depth(depth::kHero);
  registry.add<CutsceneActor>(Type::final_boss_dead_actor, Sprite::spr_Final_Boss_Dead, Part(kFallenWizard));
  registry.add<CutsceneActor>(Type::portal_actor, Sprite::spr_portal_actor, Part(kPortal))
      .at_depth(kPortalDepth);
  registry.add<CutsceneActor>(Type::actor_master, kMasterWalk, Part(kMaster), Part(kMasterLeaves));
  registry.add<TimedDialogue>(Type::dialog, kNoSprite, 1);
  registry.add<TimedDialogue>(Type::dialog2, kNoSprite, kLastLine);
}

}  // namespace velthorn
