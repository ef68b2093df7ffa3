/*
 * Moves, animates and collides one thing in a room, and keeps its alarms and life state. Alarms
 * are counted down first and fired afterwards, through two bit sets that pass a number from
 * running to due. Collision tests start from box_at, which scales and places the mask; bounces and
 * detours use it to ask the World about trial positions. Removal only marks the thing and tells
 * the World.
 */
#include "engine/instance.h"

#include "engine/canvas.h"
#include "engine/world.h"

namespace engine {
namespace {

/// How far something that appears inside the ground is lifted to get it out.
constexpr int kDeepestRescue = 32;
/// What a bounce on a floor leaves of the sideways speed, so that loose things come to rest.
constexpr double kFloorGrip = 0.8;
/// A sideways speed that a bounce on a floor leaves below this stops, since it would take a hundred frames to
/// slide a pixel. Loose things then come to rest for good, their frames going round exactly.
constexpr double kSlowestSlide = 0.01;

constexpr int kDetourStep = 15;
constexpr int kWidestDetour = 105;

constexpr std::uint16_t bit(int number) {
  return static_cast<std::uint16_t>(1U << static_cast<unsigned>(number));
}

/// The pixels that the span [low, high] covers once scaled about 0.
std::pair<int, int> scaled(int low, int high, double scale) {
  // Spans include both ends, so the far edge is high + 1: 0 to 15 at scale 2 has edges 0 and 32
  // and covers 0 to 31. At scale -1 it covers -16 to -1. Equal edges still leave one pixel.
  if (scale == 1) return {low, high};
  const int a = pixel(low * scale);
  const int b = pixel((high + 1) * scale);
  return {std::min(a, b), std::max(a, b) - (a == b ? 0 : 1)};
}

}  // namespace

bool Instance::is(Type kind) const { return world_->catalogue().is_kind_of(type_, kind); }

void Instance::destroy() {
  if (!alive()) return;
  // Set before destroyed() runs, so that a destroy() from inside that handler returns at once.
  life_ = Life::Destroyed;
  world_->has_dead_ = true;
  destroyed();
}

void Instance::set_active(bool active) {
  if (!alive() || this->active() == active) return;
  life_ = active ? Life::Active : Life::Inactive;
  ++world_->activations_;
}

Instance& Instance::turn_into(Type type, Creation creation) {
  if (!alive()) return *this;
  life_ = Life::Turned;
  world_->has_dead_ = true;
  Instance& next = world_->add(type, position());
  next.previous_ = previous_;
  // Handed over before create(), which may read or override them. Alarms and watched types are not
  // carried over.
  next.scale_x = scale_x;
  next.scale_y = scale_y;
  next.vx = vx;
  next.vy = vy;
  next.gravity = gravity;
  next.friction = friction;
  if (creation == Creation::Run) next.create();
  return next;
}

void Instance::watch(Type type) {
  if (std::find(watched_.begin(), watched_.end(), type) != watched_.end()) return;
  watched_.push_back(type);
  // What it may meet has changed.
  unsettle();
}

void Instance::watch(std::initializer_list<Type> types) {
  for (const Type type : types) watch(type);
}

Type Instance::entry_for(Type partner) const {
  // Climbs from the partner's own type through its parents, so the first hit is the most specific.
  while (partner != kNoType && std::find(watched_.begin(), watched_.end(), partner) == watched_.end()) {
    partner = world_->catalogue().parents[index_of(partner)];
  }
  return partner;
}

void Instance::set_alarm(int number, double frames) {
  alarms_[number] = std::max(0, floor_to_int(frames + kEpsilon));
  due_alarms_ &= ~bit(number);
  running_alarms_ &= ~bit(number);
  if (alarms_[number] > 0) running_alarms_ |= bit(number);
}

void Instance::count_down_alarms() {
  // Stops once no running bit is this high or higher. With only alarm 2 running, 0 and 1 are
  // skipped for their zero count and the loop ends at 3.
  for (int number = 0; running_alarms_ >= bit(number); ++number) {
    if (alarms_[number] == 0 || --alarms_[number] > 0) continue;
    running_alarms_ &= ~bit(number);
    due_alarms_ |= bit(number);
  }
}

void Instance::fire_alarms() {
  // Both conditions are read again after each handler, since one alarm may stop a later one that
  // is due, or deactivate the thing.
  for (int number = 0; due_alarms_ >= bit(number) && active(); ++number) {
    if ((due_alarms_ & bit(number)) == 0) continue;
    due_alarms_ &= ~bit(number);
    alarm(number);
  }
}

void Instance::move_to(Point to) {
  x = to.x;
  y = to.y;
}

void Instance::set_speed(double speed) {
  const double now = this->speed();
  vx = now == 0 ? speed : vx / now * speed;
  vy = now == 0 ? 0 : vy / now * speed;
}

void Instance::set_motion(double speed, double degrees) {
  const Point motion = polar(speed, degrees);
  vx = motion.x;
  vy = motion.y;
}

void Instance::apply_motion() {
  // Friction stops at 0 rather than turning the motion round: with friction 1, speed 5 becomes 4
  // and 0.5 becomes 0.
  if (friction != 0) set_speed(std::max(0.0, speed() - friction));
  vy += gravity;
  x += vx;
  y += vy;
}

int Instance::frame_count() const { return sprite == kNoSprite ? 1 : world_->assets().sprite(sprite).frames; }

void Instance::animate() {
  if (sprite == kNoSprite || frame_speed == 0) return;
  frame += frame_speed;
  const int count = frame_count();
  if (!frame_reached(count)) return;
  // Takes off whole cycles and keeps the fraction: with 4 frames, 4.5 becomes 0.5. A cycle
  // completed a hair early would leave less than 0.
  frame = std::max(0.0, frame - count * floor_to_int((frame + kEpsilon) / count));
  animation_end();
}

void Instance::draw_self(Canvas& canvas) const {
  canvas.sprite(sprite, frame, x, y,
                {.scale_x = scale_x, .scale_y = scale_y, .angle = angle, .tint = tint, .alpha = alpha});
}

Box Instance::box_at(double at_x, double at_y) const {
  const Sprite shape = mask == kNoSprite ? sprite : mask;
  if (shape == kNoSprite) return box_of({at_x, at_y});
  const Box& local = world_->assets().sprite(shape).mask;
  const auto [left, right] = scaled(local.left, local.right, scale_x);
  const auto [top, bottom] = scaled(local.top, local.bottom, scale_y);
  return Box{left, top, right, bottom}.moved(pixel(at_x), pixel(at_y));
}

bool Instance::overlaps(const Instance& other, double dx, double dy) const {
  return other.has_mask() && box_at(x + dx, y + dy).overlaps(other.box());
}

bool Instance::meets(Type type, double dx, double dy) const {
  return world_->occupant(box_at(x + dx, y + dy), type, this) != nullptr;
}

template <class Blocked>
void Instance::reflect(Blocked blocked) {
  if (blocked(0, 0)) {
    move_to(previous_);
    // Lift 0 tests the previous place itself, then come 1 to 31 pixels higher. If none is free, it
    // stays at the previous place.
    int lift = 0;
    while (lift < kDeepestRescue && blocked(0, -lift)) ++lift;
    if (lift < kDeepestRescue) y -= lift;
  }
  if (!blocked(vx, vy)) return;
  // Both are probed with the old speed. A wall alone turns vx and a floor alone vy; both, or a
  // corner met only diagonally, turn the two. From vx 5 and vy 3, a floor makes 4 and -3.
  const bool wall = blocked(vx, 0);
  const bool floor = blocked(0, vy);
  if (floor) vx = std::abs(vx * kFloorGrip) < kSlowestSlide ? 0 : vx * kFloorGrip;
  if (wall || !floor) vx = -vx;
  if (floor || !wall) vy = -vy;
}

void Instance::bounce() {
  reflect([this](double dx, double dy) { return meets(world_->catalogue().ground, dx, dy); });
}

void Instance::bounce_off_all() {
  const auto obstacles = world_->obstacles_near(*this, speed());
  reflect([&](double dx, double dy) { return world_->blocked(box_at(x + dx, y + dy), obstacles); });
}

void Instance::step_around_toward(Point target, double length) {
  const auto obstacles = world_->obstacles_near(*this, length);
  const double ahead = direction(position(), target);
  length = std::min(length, distance(position(), target));
  const auto try_step = [&](int side, int detour) {
    const Point move = polar(length, ahead + side * detour);
    if (world_->blocked(box_at(x + move.x, y + move.y), obstacles)) return false;
    x += move.x;
    y += move.y;
    // A straight step stores 0 and so forgets the side. When every turn is blocked, the thing
    // stays put and the side is kept.
    detour_side_ = side;
    return true;
  };
  if (try_step(0, 0)) return;
  // It keeps to the side it has chosen, or it would dither in front of a wall.
  for (int detour = kDetourStep; detour_side_ != 0 && detour <= kWidestDetour; detour += kDetourStep) {
    if (try_step(detour_side_, detour)) return;
  }
  for (int detour = kDetourStep; detour <= kWidestDetour; detour += kDetourStep) {
    if (try_step(1, detour) || try_step(-1, detour)) return;
  }
}

}  // namespace engine
