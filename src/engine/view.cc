#include "engine/view.h"

#include "engine/draw_list.h"

namespace engine {
namespace {

// Where the target rests, and how far it may stray, as shares of the view's height. The lower bound keeps a
// falling figure above the thumbs.
constexpr double kRestHeight = 0.55;
constexpr double kJumpHeight = 0.24;
constexpr double kHighest = 0.17;
constexpr double kLowest = 0.6;

constexpr double kEaseAcross = 0.4;
constexpr double kEaseUpDown = 0.14;
constexpr double kFastestMove = 48;
/// A climb that changes by more than this from frame to frame is a jump or a fall, not a slope or a lift.
constexpr double kSteadyClimb = 0.5;
constexpr double kGlide = 0.13;
/// A target that leaps further than this share of the view is cut to, not followed.
constexpr double kLongestLeap = 0.75;
constexpr double kEaseLean = 0.12;

}  // namespace

double View::Glide::follow(double target) {
  const double move = target - last_;
  last_ = target;
  if (std::abs(move) > kFastestMove) {
    debt_ += move;
    slack_ += move;
  }
  // Two decays in a row start and end gently.
  debt_ -= debt_ * kGlide;
  slack_ += (debt_ - slack_) * kGlide;
  return target - slack_;
}

bool View::sees(Point point, double margin) const {
  return point.x >= shown_.x - margin && point.x <= shown_.x + shown_.width + margin &&
         point.y >= shown_.y - margin && point.y <= shown_.y + shown_.height + margin;
}

Point View::on_screen(Point in_room) const {
  return {(in_room.x - shown_.x) * kScreen.width / shown_.width,
          (in_room.y - shown_.y) * kScreen.height / shown_.height};
}

void View::resize(Size size) {
  shown_.width = steady_.width = std::max(size.width, 1.0);
  shown_.height = steady_.height = std::max(size.height, 1.0);
}

void View::shake(double dx, double dy) {
  shake_.x += dx;
  shake_.y += dy;
}

void View::update(std::optional<Point> target) {
  lean_.x += (lean_asked_.x - lean_.x) * kEaseLean;
  lean_.y += (lean_asked_.y - lean_.y) * kEaseLean;
  if (target) follow({target->x + lean_.x, target->y + lean_.y});
  shown_ = inside_room({steady_.x + shake_.x, steady_.y + shake_.y, steady_.width, steady_.height});
  shake_ = lean_asked_ = {};
}

void View::follow(Point target) {
  const bool cut = !last_target_ || std::abs(target.x - last_target_->x) > steady_.width * kLongestLeap ||
                   std::abs(target.y - last_target_->y) > steady_.height * kLongestLeap;
  const double climb = cut ? 0 : last_target_->y - target.y;
  const bool in_flight = !cut && std::abs(climb - last_climb_) > kSteadyClimb;
  last_target_ = target;
  last_climb_ = climb;
  if (cut) glide_.reset(target.x);

  Point goal{glide_.follow(target.x) - steady_.width / 2, target.y - steady_.height * kRestHeight};
  // The view does not rise with a jump, so that the ground to land on stays in sight.
  if (in_flight) goal.y = std::clamp(steady_.y, goal.y, target.y - steady_.height * kJumpHeight);
  steady_.x += (goal.x - steady_.x) * (cut ? 1 : kEaseAcross);
  steady_.y += (goal.y - steady_.y) * (cut ? 1 : kEaseUpDown);
  steady_.y =
      std::clamp(steady_.y, target.y - steady_.height * kLowest, target.y - steady_.height * kHighest);
  steady_ = inside_room(steady_);
}

Rect View::inside_room(Rect area) const {
  area.x = std::max(0.0, std::min(area.x, room_.width - area.width));
  area.y = std::max(0.0, std::min(area.y, room_.height - area.height));
  return area;
}

}  // namespace engine
