/*
 * Registers what dead bosses leave behind: corpses to break, described by a table, and a fallen
 * wizard who leads to the ending. A Corpse collapses to its resting frame, loses health when a
 * dashing hero touches it, and is destroyed once none is left. Being destroyed then scatters
 * blood, may free a stone, and changes the music.
 */
#include "world/bosses/boss.h"

namespace velthorn {
namespace {

constexpr double kCollapseSpeed = 0.2;
constexpr double kCorpseHp = 100;
constexpr Range kBloodCount{304, 407};
constexpr Point kStoneOffset{-30, -35};

struct Stone {
  Type type;
  IniKey saved;
};

struct CorpseKind {
  Type type;
  Sprite sprite;
  double rest_frame;
  Range blood_dx;
  Range blood_dy;
  Sound act_music;
  std::optional<Stone> stone;
};

constexpr CorpseKind kCorpses[] = {
    {Type::Dark_Knight_Dead,
     Sprite::spr_Dark_Knight_Dead,
     5,
     {-84, 84},
     {-62, 82},
     Sound::snd_music,
     Stone{Type::Infinity_Stone_Lava, saved::kLavaStone}},
    {Type::Boss_Golum_Dead,
     Sprite::spr_Boss_Golum_Dead,
     5,
     {-86, 76},
     {-30, 82},
     Sound::snd_music_Act_2,
     Stone{Type::Infinity_Stone_Metal, saved::kMetalStone}},
    {Type::Boss_Ice_Dead, Sprite::spr_Boss_Ice_Dead, 6, {-112, 112}, {0, 75}, Sound::snd_music_Act_3},
};

/// Lies until the hero breaks it, which frees its stone and brings the act's music back.
class Corpse : public Object, public Health {
 public:
  // Keeps a reference, so the kind must outlive the corpse; the rows of kCorpses do.
  explicit Corpse(const CorpseKind* kind) : kind_(*kind) {}

  void create() override {
    set_full_health(kCorpseHp);
    frame_speed = kCollapseSpeed;
    watch(Type::Player);
  }
  void step() override {
    if (hp <= 0) destroy();
  }
  void touch(Instance& /*other*/, Type /*as*/) override {
    // Walking into it does nothing. With a SwordUpgrade of 30, the 100 health lasts for four
    // dashing touches: 70, 40, 10, -20.
    if (globals().Dash) hp -= globals().SwordUpgrade;
  }
  // frame_speed is left running, so each later end of the animation comes back to this frame.
  void animation_end() override { frame = kind_.rest_frame; }
  void destroyed() override {
    scatter({Type::Dark_Knight_Blood, kBloodCount, kind_.blood_dx, kind_.blood_dy});
    // The ice boss's row has no stone, so that is tested before its key is read. A stone already
    // saved is not spawned again.
    if (kind_.stone && ini().read(kind_.stone->saved) == 0) {
      spawn(kind_.stone->type, x + kStoneOffset.x, y + kStoneOffset.y);
    }
    game().guarded_music(kind_.act_music);
  }

 private:
  const CorpseKind& kind_;
};

constexpr double kWizardRestFrame = 9;
constexpr double kEndingDelay = seconds(2);

/// Drops out of the air, and the story ends.
class FallenWizard : public Body {
  void create() override {
    FXDB(Sound::snd_final_boss_death);
    frame_speed = kCollapseSpeed;
    set_alarm(0, kEndingDelay);
  }
  // Only alarm 0 is set here, so the number needs no test.
  void alarm(int /*number*/) override { world().go_to(Room::rm_Ending); }
  void step() override {
    move2();
    apply_gravity();
  }
  void animation_end() override { frame = kWizardRestFrame; }
};

}  // namespace

void register_corpses(Registry& registry) {
  for (const CorpseKind& kind : kCorpses) registry.add<Corpse>(kind.type, kind.sprite, &kind);
  registry.add<FallenWizard>(Type::Final_Boss_Dead, Sprite::spr_Final_Boss_Dead);
}

}  // namespace velthorn
