/*
 * Drives a small world frame by frame and compares what its instances log with an expected
 * sequence. A test makes probes, tells them through `watch` which types to report contact with,
 * and hooks code into an event through `on`. It then calls `run`, which steps the world and
 * returns the log entries that contain the given text. Where an instance needs its own class, the
 * test puts one in the registry and creates it through the world. Nothing happens between runs, so
 * values set there take effect in the next frame. The terrain test at the end needs no world.
 */
#include "engine/toy.h"

namespace engine::toy {
namespace {

TEST_F(ToyWorld, AFrameRunsItsPhasesInOrder) {
  // At x 2100 the hero is outside the room and Burst, 5 px away, overlaps it, so a single frame
  // also yields the contact and outside events. Burst watches nothing, so no "Burst touch Hero"
  // slips through the filter.
  Probe& hero = make(kHero, 2100, 100);
  make(kBurst, 2105, 100);
  hero.watch(kBurst);
  hero.set_alarm(3, 1);
  // The animation has three images, so this speed reaches its end within the one frame.
  hero.frame_speed = 3;
  world.input().key_down(Key{65});
  EXPECT_EQ(run(1, "Hero"), (Log{"Hero alarm3", "Hero key", "Hero step", "Hero touch Burst",
                                 "Hero animation_end", "Hero outside", "Hero draw", "Hero gui"}));
}

TEST_F(ToyWorld, AnAlarmFiresInTheNthFollowingFrameWhoeverSetsIt) {
  Probe& first = make(kHero);
  Probe& second = make(kShot);
  // A fraction is cut off: 2.9 counts as 2, so the alarm is silent in the first frame and fires in
  // the second.
  first.set_alarm(0, 2.9);
  // Both alarms are set while alarms are being run. If Shot's were still counted down in this same
  // frame, "Shot alarm0" would show up one frame too early.
  first.on["alarm0"] = [&] {
    first.set_alarm(1, 1);
    second.set_alarm(0, 1);
  };
  // An alarm set to 0 never fires in the frames that follow.
  second.set_alarm(5, 0);
  EXPECT_EQ(run(1, "alarm"), Log{});
  EXPECT_EQ(run(1, "alarm"), Log{"Hero alarm0"});
  // Inactive instances do not count down. Shot's alarm has one frame left, waits through these
  // three, and fires once Shot is active again.
  second.set_active(false);
  EXPECT_EQ(run(3, "alarm"), Log{"Hero alarm1"});
  second.set_active(true);
  EXPECT_EQ(run(3, "alarm"), Log{"Shot alarm0"});
}

TEST_F(ToyWorld, ContactsRunByRankAndBothSidesHaveTheirSay) {
  Probe& critter = make(kCritter);
  Probe& shot = make(kShot);
  Probe& hero = make(kHero);
  critter.watch({kHero, kShot});
  shot.watch(kCritter);
  hero.watch(kCritter);
  // The order is not that of creation, which was Critter, Shot, Hero. Each pair is finished from
  // both sides before the next pair begins.
  EXPECT_EQ(run(1, "touch"),
            (Log{"Hero touch Critter", "Critter touch Hero", "Shot touch Critter", "Critter touch Shot"}));

  // Destroying the critter in the first handler does not rob it of its own side of that contact,
  // but the pair with Shot is dropped.
  hero.on["touch Critter"] = [&] { critter.destroy(); };
  EXPECT_EQ(run(1, "touch"), (Log{"Hero touch Critter", "Critter touch Hero"}));
}

TEST_F(ToyWorld, WhatHasTurnedIntoAnotherTypeKeepsItsMotionButNotItsHandlers) {
  Probe& shot = make(kShot);
  Probe& hero = make(kHero);
  shot.watch(kHero);
  shot.vx = 2;
  shot.scale_x = -1;
  hero.watch(kShot);
  // The change happens in the middle of a contact, before Shot has had its side. Having become
  // Burst, it must run neither Shot's side nor Shot's destroy event.
  hero.on["touch Shot"] = [&] { shot.turn_into(kBurst); };
  const Log events = run();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Shot touch Hero"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Shot destroyed"), 0);
  const Instance* burst = world.find(kBurst);
  ASSERT_TRUE(burst);
  // 102 is the starting x of 100 plus one frame at speed 2, so position, speed and mirroring all
  // came across.
  EXPECT_EQ(std::tuple(burst->x, burst->vx, burst->scale_x), std::tuple(102, 2, -1));
}

TEST_F(ToyWorld, ATypesOwnEntryReplacesItsParents) {
  // A zombie is also a critter, so both entries fit it. Only the entry for its own type may run,
  // once.
  make(kShot).watch({kCritter, kZombie});
  make(kZombie);
  EXPECT_EQ(run(1, "touch"), Log{"Shot touch Zombie"});
  // Deactivating a type takes in its descendants: the zombie no longer counts as existing and runs
  // no events, yet it is still held by the world.
  world.deactivate(kCritter);
  EXPECT_FALSE(world.exists(kZombie));
  EXPECT_TRUE(world.exists_active_or_not(kZombie));
  EXPECT_EQ(run(1, "Zombie"), Log{});
}

TEST_F(ToyWorld, HandlersMayCreateAndDestroyFreely) {
  Probe& hero = make(kHero);
  // The id is kept instead of a reference, because the critter will be gone by the time it is
  // looked up.
  const InstanceId victim = make(kCritter).id();
  hero.watch(kShot);
  hero.on["step"] = [&] {
    // Creating this many in the middle of the Step phase would upset a loop over a list that grows
    // under it.
    for (int i = 0; i < 500; ++i) make(kShot);
    world.destroy_all(kCritter);
    // The second call finds the critter already destroyed and must not log it again. "Critter
    // step" is missing too, as the hero's step came first.
    world.destroy_all(kCritter);
  };
  hero.on["touch Shot"] = [&] { hero.partner->destroy(); };
  EXPECT_EQ(run(1, "Critter"), Log{"Critter destroyed"});
  EXPECT_EQ(world.count(kShot), 0) << "what a Step creates meets others in the same frame";
  EXPECT_EQ(world.find(victim), nullptr);
}

TEST_F(ToyWorld, AnimationEndsOnTimeDespiteRounding) {
  Probe& hero = make(kHero);
  // A tenth has no exact binary form, so its running sum can land just beside 3. The end must
  // still come in frame 30, neither in 29 nor in 31.
  hero.frame_speed = 0.1;
  EXPECT_EQ(run(29, "animation_end"), Log{});
  EXPECT_EQ(run(1, "animation_end").size(), 1);
  run(10);
  // Forty frames make four images, less the three of a full cycle, which leaves image 1, again
  // compared in spite of rounding.
  EXPECT_TRUE(hero.frame_equals(1));
}

TEST_F(ToyWorld, ARoomIsCreatedWholeBeforeItStartsAndTheFirstRequestWins) {
  make(kBurst).on["step"] = [&] {
    world.go_to_next_room();
    world.restart_room();
  };
  // Both creates come before the first room_start, so a start handler can rely on everything in
  // the room. The old room logs nothing after the step that asked to leave.
  EXPECT_EQ(run(), (Log{"Burst step", "Hero create", "Shot create", "Hero room_start", "Shot room_start"}));
  EXPECT_EQ(world.room(), kSecondRoom);
}

TEST_F(ToyWorld, ATapReachesWhatLiesUnderItInTheView) {
  make(kHero, 1000, 500);
  make(kShot, 1030, 500);
  run(2);
  const Rect view = world.view().area();
  // Touches are given in window pixels, two to each room pixel here, counted from the view's
  // corner. Shot, 30 px to the side, is not under the finger, and a touch held for three frames
  // makes one tap.
  world.input().touch(0, {(1000 - view.x) * 2, (500 - view.y) * 2});
  EXPECT_EQ(run(3, "tap"), Log{"Hero tap"});
}

TEST_F(ToyWorld, MasksMirrorAndMovingGroundIsFoundWhereItIs) {
  Probe& hero = make(kHero, 500, 100);
  // Edges are inclusive. Mirroring turns offset k into -1 - k, so -4 to 9 becomes -10 to 3, hence
  // 490 to 503 around an origin of 500.
  EXPECT_EQ(hero.box(), (Box{496, 90, 509, 109}));
  hero.scale_x = -1;
  EXPECT_EQ(hero.box(), (Box{490, 90, 503, 109}));
  hero.sprite = kNoSprite;
  // With no sprite the box shrinks to the single pixel of the origin.
  EXPECT_EQ(hero.box(), (Box{500, 100, 500, 100}));
  hero.sprite = kBlock;

  Probe& platform = make(kPlatform, 100, 120);
  // Ten frames at 40 px bring the platform from x 100 to 500, right under the hero. A lookup that
  // kept the place where it was created would miss it.
  platform.vx = 40;
  EXPECT_FALSE(hero.meets(kGround, 0, 1));
  run(10);
  EXPECT_TRUE(hero.meets(kGround, 0, 1));
  EXPECT_FALSE(platform.meets(kGround)) << "nothing is its own ground";
  platform.collidable = false;
  EXPECT_FALSE(hero.meets(kGround, 0, 1));
}

TEST_F(ToyWorld, TheDeepestIsDrawnFirstAndThoseOfADepthInTheOrderOfTheirCreation) {
  for (const auto& [type, depth] :
       {std::pair{kHero, 0}, {kShot, 5}, {kCritter, 0}, {kZombie, -3}, {kBurst, 5}, {kPlatform, 0}}) {
    // Depths are mixed across the creation order, so neither sorting by depth alone nor creation
    // order alone gives the expected list.
    make(type).depth = depth;
  }
  EXPECT_EQ(run(1, "draw"),
            (Log{"Shot draw", "Burst draw", "Hero draw", "Critter draw", "Platform draw", "Zombie draw"}));
}

/// Always lives at the same address while there is one, as an allocator that reuses memory at once would
/// have it.
class Lodger : public Instance {
 public:
  // Derived classes inherit this operator and may be larger, so the size is checked. A second
  // instance alive at the same time goes to the heap.
  static void* operator new(std::size_t size) {
    if (taken_ || size > sizeof(room_)) return ::operator new(size);
    taken_ = true;
    return room_.data();
  }
  // Must tell the shared room from heap memory, since `new` hands out either.
  static void operator delete(void* memory) {
    if (memory == room_.data()) {
      taken_ = false;
    } else {
      ::operator delete(memory);
    }
  }

 private:
  alignas(std::max_align_t) static inline std::array<std::byte, 1024> room_;
  static inline bool taken_ = false;
};

class QuietLodger : public Lodger {};

class LoudLodger : public Lodger {
 public:
  // The log is kept by reference and must outlive the instance.
  explicit LoudLodger(std::vector<std::string>* log) : log_(*log) {}

 private:
  void draw_gui(Canvas& /*canvas*/) override { log_.push_back("gui"); }

  std::vector<std::string>& log_;
};

TEST_F(ToyWorld, WhatTakesTheAddressAndDepthOfTheRemovedIsDrawnAsItself) {
  registry.add<QuietLodger>(kShot, kBlock);
  registry.add<LoudLodger>(kBurst, kBlock, &log);
  for (const auto& [first, then, guis] : {std::tuple{kShot, kBurst, 1U}, {kBurst, kShot, 0U}}) {
    Instance& gone = world.create(first, 100, 100);
    run();
    gone.destroy();
    // No drawing happens between the removal and the replacement, so the next drawn frame is the
    // first that could notice the change. Anything remembered by address and depth would then take
    // the newcomer for the old instance.
    world.skip_drawing(true);
    run();
    world.skip_drawing(false);
    const Instance& next = world.create(then, 100, 100);
    // Only the address of `gone` is used here, since the object itself no longer exists.
    ASSERT_EQ(&next, &gone) << "the test needs the same address";
    EXPECT_EQ(run().size(), guis);
    // Frees the shared room, so that the second round starts with it empty.
    world.destroy_all(then);
    run();
  }
}

TEST_F(ToyWorld, ASteeredFlyerGetsRoundAnObstacleWithoutEnteringIt) {
  Probe& flyer = make(kCritter, 100, 100);
  Probe& wall = make(kBurst, 150, 100);
  // The wall stands across the straight line to the target. Sixty steps of 5 px allow 300 px for a
  // direct way of 120, which leaves room for the detour.
  wall.scale_y = 3;
  for (int i = 0; i < 60; ++i) {
    const Point before = flyer.position();
    flyer.step_around_toward({220, 100}, 5);
    ASSERT_LE(distance(before, flyer.position()), 5 + kEpsilon);
    ASSERT_FALSE(flyer.overlaps(wall));
  }
  EXPECT_LT(distance(flyer.position(), {220, 100}), 1);
}

TEST_F(ToyWorld, TheViewStaysInTheRoomGlidesOverJumpsAndShowsShakes) {
  Probe& hero = make(kHero, 10, 990);
  run();
  // Centred on the hero, the 400 by 240 view would begin at (-190, 870). It is held at 0 on the
  // left and at 1000 - 240 = 760 at the top.
  EXPECT_EQ(world.view().area(), (Rect{0, 760, 400, 240}));

  hero.move_to({1000, 500});
  run(60);
  hero.x += 240;
  double speed = 0;
  for (int i = 0; i < 90; ++i) {
    const double before = world.view().area().x;
    run();
    const double now = world.view().area().x - before;
    // Bounds the change in speed from one frame to the next, not the speed itself: the view may
    // move fast but must not jerk.
    ASSERT_LT(std::abs(now - speed), 3) << "frame " << i;
    speed = now;
  }
  EXPECT_NEAR(world.view().area().x, 1040, 0.5);

  // Asked for in each step, the shake shifts the view by 7 px and does not add up: 1040 becomes
  // 1047 after five frames.
  hero.on["step"] = [&] { world.view().shake(7, 0); };
  run(5);
  EXPECT_NEAR(world.view().area().x, 1047, 0.5);
}

/// Notes Outside Room from a handler that, as most are, only its own class can name.
class Leaver : public Instance {
 public:
  explicit Leaver(std::vector<std::string>* log) : log_(*log) {}

 private:
  // The name comes from the instance's type at run time, so an heir registered as Burst logs
  // "Burst outside".
  void outside_room() override { log_.push_back(std::string(kTypes[index_of(type())]) + " outside"); }

  std::vector<std::string>& log_;
};

// Declares no handler, so whoever looks for one must also find those inherited from a base class.
class HeirOfLeaver : public Leaver {
 public:
  using Leaver::Leaver;
};

/// Has nothing of its own: it is drawn as its sprite.
class Plain : public Instance {};

TEST_F(ToyWorld, OutsideRoomReachesAStillThingMovedOutWhicheverClassHoldsItsHandler) {
  registry.add<Leaver>(kShot, kBlock, &log);
  registry.add<HeirOfLeaver>(kBurst, kBlock, &log);
  Instance& shot = world.create(kShot, 100, 100);
  Instance& burst = world.create(kBurst, 200, 100);
  EXPECT_EQ(run(3, "outside"), Log{});
  // The two have no speed of their own. Another instance writes their position, so the check
  // cannot be limited to things that move themselves.
  make(kHero).on["step"] = [&] { shot.x = burst.x = -50; };
  EXPECT_EQ(run(1, "outside"), (Log{"Shot outside", "Burst outside"}));
}

TEST_F(ToyWorld, WithNoDrawOfItsOwnAThingShowsWhateverOfItsPictureReachesTheView) {
  registry.add<Plain>(kBurst, kBlock);
  make(kHero, 100, 500);
  // Gives the view time to settle. The hero is in sight as well but adds no quad, so the counts
  // below are those of Burst alone.
  run(30);
  const Rect view = world.view().area();
  struct Case {
    double beyond_view;  ///< Of its origin, past the right edge.
    double scale_x;
    double alpha;
    std::size_t quads;
  };
  // The picture reaches 10 px to either side of the origin, before scaling.
  for (const auto& [beyond, scale_x, alpha, quads] :
       {Case{5, 1, 1, 1}, Case{11, 1, 1, 0}, Case{90, 10, 1, 1}, Case{90, -10, 1, 1}, Case{90, 10, 0, 0},
        Case{-200, 1, 0, 0}}) {
    Instance& burst = world.create(kBurst, view.x + view.width + beyond, 500);
    burst.scale_x = scale_x;
    burst.alpha = alpha;
    run();
    EXPECT_EQ(world.draw_list().size(), quads) << beyond << " px beyond, scaled " << scale_x;
    burst.destroy();
  }
}

TEST_F(ToyWorld, AMostNumerousTypeIsSearchedAsIfOneByOneInTheOrderOfCreation) {
  // Enough to be sorted into strips, the later ones further left.
  std::vector<Probe*> critters;
  critters.reserve(150);
  // The xs run from 1990 down to 53, 13 px apart, so position order is the reverse of creation
  // order.
  for (int i = 0; i < 150; ++i) critters.push_back(&make(kCritter, 1990 - 13.0 * i, 100));
  // The reference answer: a plain scan in creation order that stops at the first hit.
  const auto first_in = [&](const Box& box) -> Instance* {
    for (Instance* critter : world.all(kCritter)) {
      if (critter->box().overlaps(box)) return critter;
    }
    return nullptr;
  };
  const auto expect_as_one_by_one = [&](const Box& box) {
    EXPECT_EQ(world.occupant(box, kCritter), first_in(box)) << box.left << " to " << box.right;
  };
  for (const Box& box :
       {Box{0, 90, 1999, 110}, Box{120, 90, 400, 110}, Box{1000, 0, 1000, 0}, Box{5, 0, 6, 0}}) {
    expect_as_one_by_one(box);
  }

  Probe& moved = *critters[100];
  // Moved from 690 without telling the world. The box also reaches critter 149 at 53, but number
  // 100 is older and must be found first.
  moved.x = 40;
  expect_as_one_by_one({30, 90, 50, 110});
  // Stretched this far, it covers x 300 while its origin stays at 40, so a search by origin alone
  // would miss it.
  moved.scale_x = 30;
  expect_as_one_by_one({300, 90, 301, 110});
  critters[10]->set_active(false);
  expect_as_one_by_one({1860, 90, 1861, 110});

  critters[20]->destroy();
  critters[20] = &make(kCritter, 1500, 100);
  run();
  // The newcomer shares this spot with critter 38 at 1496, which is older and comes first,
  // although the newcomer took over index 20 in the vector.
  expect_as_one_by_one({1500, 90, 1500, 110});
  EXPECT_EQ(world.occupant({1730, 90, 1730, 110}, kCritter), nullptr);
}

TEST_F(ToyWorld, WhenVoicesRunOutTheLeastImportantSoundGoes) {
  Audio& audio = world.audio();
  audio.loop(kTune, 8);
  for (int i = 0; i < 2 * Audio::kVoices; ++i) audio.play(kBeep, 8);
  audio.play(kTune, 1);
  const auto sounds = audio.playing();
  // The loop held its voice against twice as many beeps as there are voices, and the tune played
  // at 1 found no place.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kTune), 1);
  run(3);
  EXPECT_EQ(audio.playing(), std::vector{kTune});
}

TEST(Terrain, SlopesRiseAsTheirNamesSay) {
  using enum Terrain::Shape;
  struct Case {
    Terrain::Shape shape;
    int top_at_left;
    int top_at_right;
  };
  for (const auto& [shape, left, right] :
       {Case{Full, 0, 0}, Case{Up, 31, 0}, Case{Down, 0, 31}, Case{UpLow, 31, 16}, Case{UpHigh, 15, 0},
        Case{DownHigh, 0, 15}, Case{DownLow, 16, 31}}) {
    Terrain terrain(2, 2);
    terrain.set(1, 1, shape, "");
    // Cell (1, 1) covers pixels 32 to 63 both ways. Each probe is one pixel wide and comes down
    // from above: reaching 32 + top it touches, one pixel shorter it does not. For UpLow the
    // surface is thus at 63 on the left and 48 on the right.
    for (const auto& [x, top] : {std::pair{32, left}, std::pair{63, right}}) {
      EXPECT_TRUE(terrain.overlaps({x, -50, x, 32 + top}));
      EXPECT_FALSE(terrain.overlaps({x, -50, x, 31 + top}));
    }
  }
}

}  // namespace
}  // namespace engine::toy
