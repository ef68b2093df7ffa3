// Coins that have come to rest are left out of the frame's work. Nothing that they do may change for it.

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "support/play.h"

namespace velthorn {
namespace {

/// A coin after a frame, bit for bit.
struct Motion {
  std::uint64_t x;
  std::uint64_t y;
  std::uint64_t vx;
  std::uint64_t vy;

  bool operator==(const Motion&) const = default;
};

Motion motion_of(const Instance& coin) {
  return {std::bit_cast<std::uint64_t>(coin.x), std::bit_cast<std::uint64_t>(coin.y),
          std::bit_cast<std::uint64_t>(coin.vx), std::bit_cast<std::uint64_t>(coin.vy)};
}

void PrintTo(const Motion& m, std::ostream* out) {
  *out << std::hexfloat << "{" << std::bit_cast<double>(m.x) << ", " << std::bit_cast<double>(m.y) << ", "
       << std::bit_cast<double>(m.vx) << ", " << std::bit_cast<double>(m.vy) << "}";
}

constexpr int kCoins = 30;
constexpr int kFrames = 700;
/// Once nearly all of them rest.
constexpr int kDisturbedAt = 400;

struct Coins {
  std::vector<std::vector<Motion>> frames;
  int resting_before = 0;  ///< Just before they are disturbed.
  int gold = 0;
};

/// Coins thrown onto the arena's floor, frame by frame, and what happens to them at kDisturbedAt. With
/// `awake`, a slab of ground lies within the floor under them: it answers no search that the floor would not
/// answer the same, but it keeps them from resting, so that they work out every frame in full.
Coins coins(bool awake, const std::function<void(Play&)>& disturb) {
  Play play;
  play.arena();
  for (int i = 0; i < kCoins; ++i) play.spawn(Type::Gold, 1200 + i * 60, 770);
  if (awake) {
    Instance& slab = play.spawn(Type::Solid, 1100, kArenaFloor);
    const engine::Box box = slab.box();
    slab.scale_x = 2000.0 / box.width();
    slab.scale_y = 20.0 / box.height();
    slab.x += 1100 - slab.box().left;
    slab.y += kArenaFloor - slab.box().top;
  }
  Coins run;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (frame == kDisturbedAt) {
      for (const Instance* coin : play.game().all(Type::Gold)) run.resting_before += coin->resting();
      disturb(play);
    }
    play.step();
    std::vector<Motion>& now = run.frames.emplace_back();
    for (const Instance* coin : play.game().all(Type::Gold)) now.push_back(motion_of(*coin));
  }
  run.gold = play.globals().gold;
  return run;
}

Instance& coin(Play& play, int which) { return *play.game().all(Type::Gold).at(which); }

/// Moves an instance's box to start at that corner.
void place(Instance& instance, int left, int top) {
  instance.x += left - instance.box().left;
  instance.y += top - instance.box().top;
}

TEST(RestingCoins, MoveAsCoinsThatWorkOutEveryFrame) {
  const struct {
    const char* what;
    std::function<void(Play&)> disturb;
  } cases[] = {
      {"nothing", [](Play&) {}},
      {"a block of ground appearing over some",
       [](Play& play) {
         Instance& block = play.spawn(Type::Solid, 1500, 780);
         block.scale_x = 20;
         block.scale_y = 2;
       }},
      {"ground appearing beside one, and then moving into it",
       [](Play& play) {
         Instance& block = play.spawn(Type::Solid, 0, 0);
         const engine::Box at = coin(play, 10).box();
         place(block, at.right + 3, at.top);
         play.step();
         block.x -= 3;
       }},
      {"lava appearing beside one",
       [](Play& play) {
         const engine::Box at = coin(play, 5).box();
         place(play.spawn(Type::Lava, 0, 0), at.right + 20, at.top);
       }},
      {"each kicked",
       [](Play& play) {
         for (Instance* each : play.game().all(Type::Gold)) {
           each->vx = 1.5;
           each->vy = -3;
         }
       }},
      {"one lifted, another turned over",
       [](Play& play) {
         coin(play, 3).y -= 40;
         coin(play, 7).scale_y = -1;
       }},
      {"the hero walking through them", [](Play& play) { play.hold(Key::Right); }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const Coins resting = coins(false, each.disturb);
    const Coins working = coins(true, each.disturb);
    EXPECT_GT(resting.resting_before, kCoins * 3 / 4);
    EXPECT_EQ(working.resting_before, 0);
    EXPECT_EQ(resting.gold, working.gold);
    ASSERT_EQ(resting.frames.size(), working.frames.size());
    for (std::size_t frame = 0; frame < resting.frames.size(); ++frame) {
      EXPECT_EQ(resting.frames[frame], working.frames[frame]) << "frame " << frame;
      if (resting.frames[frame] != working.frames[frame]) break;
    }
  }
}

}  // namespace
}  // namespace velthorn
