/*
 * Turns a leap into keys and judges the result. Steering is asked once a frame, before that frame
 * is played, and answers with keys until the leap is over. On the way it remembers his last
 * footing and whether he flew or was ported. The fairness test reads these afterwards, so it needs
 * a steering that has already flown the leap.
 */
#include "bot/leap.h"

namespace velthorn::bot {
namespace {

using enum Launch;

constexpr int kNever = Style::kNever;
constexpr int kOut = 44;  ///< Far enough aside to clear a corner.

// Launch, air jump, via, turn. The plainest come first, and win a tie.
constexpr Style kStyles[] = {
    {Walk},
    {Jump},
    {Drop},
    {Jump, 0},
    {Jump, -8},
    {Jump, 10},
    {RunUp},
    {RunUp, 0},
    {RunUp, 12},
    {Walk, 0},
    {Walk, 12},
    {Drop, 12},
    {Jump, kNever, 0, 8},
    {Jump, 0, 0, 15},
    {Jump, 0, 0, 23},
    {Jump, 0, kOut, 16},
    {Jump, 0, -kOut, 16},
    {Jump, 0, kOut, 23},
    {Jump, 0, -kOut, 23},
    {Walk, kNever, kOut, 7},
    {Walk, kNever, -kOut, 7},
    {Walk, kNever, kOut, 14},
    {Walk, kNever, -kOut, 14},
    {Walk, 16, kOut, 12},
    {Walk, 16, -kOut, 12},
};

constexpr int kLongestWalk = 40;
constexpr int kLongestLeap = 150;
constexpr int kNearEnough = 3;
constexpr int kBrakingRange = 40;
constexpr int kBoardingLead = 4;
/// No move but a portal's is this long.
constexpr int kPortalStep = 60;

struct Limits {
  int rise;
  int gap;
};
constexpr Limits kOneJump{96, 160};
constexpr Limits kTwoJumps{192, 256};
constexpr int kSpringRise = 200;
/// He stands in the middle of a cell at either end of a gap, give or take.
constexpr int kFooting = kCell + 8;
constexpr int kRiseSlack = 4;

}  // namespace

std::span<const Style> styles() { return kStyles; }

// Far off, it simply pushes toward the aim. Within 40 pixels it compares where he would stop after
// one more push with where he would stop if he let go now, and a tie goes to letting go. If acc
// were 1, a speed of 3 would glide 3 + 2 + 1 = 6 pixels.
int steer(const Stance& stance, int aim) {
  if (std::abs(aim - stance.x) > kBrakingRange) return sign(aim - stance.x);
  const auto miss = [&](int speed) {
    int x = stance.x;
    for (int left = std::abs(speed); left > 0; left -= moves::acc) x += sign(speed) * left;
    return std::abs(aim - x);
  };
  const int way = sign(aim - stance.x);
  const int pushed = std::clamp(stance.hspd + way * moves::acc, -moves::maxspd, moves::maxspd);
  const int coasting = sign(stance.hspd) * std::max(0, std::abs(stance.hspd) - moves::acc);
  return miss(pushed) < miss(coasting) ? way : 0;
}

std::optional<Keys> Steering::next(const Motion& motion) {
  const Stance& now = motion.stance();
  const Style& style = leap_.style;
  const bool grounded = motion.grounded();
  const int aim = leap_.board == kNone ? leap_.aim : middle(motion.deck(leap_.board, kBoardingLead)).x;
  const bool stood_still = frames_ > 1 && now.at() == last_.at();
  ported_ = ported_ || std::abs(now.x - last_.x) + std::abs(now.y - last_.y) > kPortalStep;
  reached_aim_ = reached_aim_ || std::abs(now.x - aim) <= kBrakingRange;
  last_ = now;

  // The first frame is exempt, as a leap may begin with a spring's speed, which would end it later
  // on.
  if (frames_ > 0) {
    const bool arrived = style.turn == 0 && style.launch != Drop && std::abs(now.x - aim) <= kNearEnough;
    const bool walked_enough = arrived || stood_still || frames_ > kLongestWalk;
    if (grounded && (flew() || ported_ || walked_enough)) return std::nullopt;
    if (motion.sprung() || motion.lost() || frames_ > kLongestLeap) return std::nullopt;
  }
  if (grounded) takeoff_ = now.at();
  if (!grounded) ++air_frames_;

  // With a turn of 8 he holds to the offset on the ground and for air frames 1 to 7, and makes for
  // the aim from frame 8.
  Keys keys{.move = ported_ ? 0 : steer(now, air_frames_ < style.turn ? start_x_ + style.via : aim)};
  if (grounded) {
    keys.jump =
        style.launch == Jump || (style.launch == RunUp && motion.brink(now.hspd + keys.move * moves::maxspd));
    if (style.launch == Drop && frames_ == 0) keys.press = Key::Down;
  } else if (now.air_jump && now.vspd >= style.air_jump_at && !ported_) {
    // His downward speed grows by 1 a frame, so a threshold of 0 fires at the top of the arc, -8
    // while he still rises, and 10 well into the fall.
    keys.jump = jumped_twice_ = true;
  }
  ++frames_;
  return keys;
}

bool is_fair(const Chart& chart, const Stance& start, const Steering& steering, Pixel landing) {
  if (!steering.flew() || steering.ported()) return true;
  const Pixel takeoff = steering.takeoff();
  const bool sprung = start.vspd == -moves::kSpringSpeed;
  const bool one_jump = sprung ? !start.air_jump : chart.has(kWater, takeoff.x, takeoff.y - 1);
  const Limits limits = one_jump ? kOneJump : kTwoJumps;
  const int rise = takeoff.y - landing.y - (sprung ? kSpringRise : 0);
  // A drop widens the gap allowed by half its depth: landing 100 pixels lower adds 50. With one
  // jump from the ground a rise of 100 passes, and 101 does not.
  return rise <= limits.rise + kRiseSlack &&
         std::abs(landing.x - takeoff.x) <= limits.gap + kFooting + std::max(0, -rise) / 2;
}

}  // namespace velthorn::bot
