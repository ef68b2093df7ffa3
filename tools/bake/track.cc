/*
 * Turns a track from a TOML file into its value at one moment of an animation. Keys are lone
 * values, spread evenly, or arrays that carry their own times. For a number in a loop the keys are
 * copied a lap to either side; then the last key passed is found and blended towards the next.
 * Held values skip the copies and the blending.
 */
#include "bake/track.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

// Slack in frames, so that rounding in a computed key time cannot make a key count as not yet
// passed.
constexpr double kInstant = 1e-6;

struct Key {
  double time;
  const toml::node* value;
  // Shapes the stretch that leads up to this key, not the one after it; null means smooth.
  const toml::node* ease;
};

// A loop of 8 frames has 8 gaps, as the last frame leads back to the first; played once it has 7.
double span(double length, bool loop) { return loop ? length : length - 1; }

std::vector<Key> read_keys(const toml::node& track, const Clock& clock) {
  const auto items = as_list(&track);
  if (items.empty()) fail(track, "a track needs a key");
  // A lone key that does not loop has no gaps, and the 1 keeps the division below from being by
  // zero.
  const double gaps = std::max(1.0, span(static_cast<double>(items.size()), clock.loop));
  std::vector<Key> keys;
  for (const auto* item : items) {
    if (!item->is_array()) {
      // Four lone values in a loop of 8 frames land on 0, 2, 4 and 6; three over 9 frames without
      // a loop land on 0, 4 and 8.
      keys.push_back(
          {static_cast<double>(keys.size()) * span(clock.length, clock.loop) / gaps, item, nullptr});
      continue;
    }
    const auto parts = as_list(item);
    if (parts.size() < 2 || parts.size() > 3) fail(*item, "a key is [time, value] or [time, value, ease]");
    const double time = as_number(*parts[0]);
    // Equal times would leave a gap of zero, by which sample and slope_at divide.
    if (!keys.empty() && time <= keys.back().time) fail(*item, "key times must rise");
    keys.push_back({time, parts[1], parts.size() == 3 ? parts[2] : nullptr});
  }
  return keys;
}

/// Repeats the keys a lap earlier and a lap later, so that the curve runs smoothly round the loop.
std::vector<Key> wrapped(std::vector<Key> keys, double length) {
  // Keys at 0 and 8 in a loop of 8 share one moment, so the outer laps leave out the copy that
  // would land on a key of the middle lap.
  const bool closed = keys.back().time - keys.front().time >= length - kInstant;
  std::vector<Key> laps;
  for (const double shift : {-length, 0.0, length}) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const bool doubled = closed && ((shift < 0 && i + 1 == keys.size()) || (shift > 0 && i == 0));
      if (!doubled) laps.push_back({keys[i].time + shift, keys[i].value, keys[i].ease});
    }
  }
  return laps;
}

std::size_t last_passed(const std::vector<Key>& keys, double time) {
  std::size_t index = 0;
  while (index + 1 < keys.size() && keys[index + 1].time <= time + kInstant) ++index;
  return index;
}

/// The harmonic mean of the slopes on both sides, and flat at a peak: such a curve never overshoots.
double slope_at(const std::vector<Key>& keys, std::size_t i) {
  if (i == 0 || i + 1 == keys.size()) return 0;
  const auto slope = [&](std::size_t from) {
    return (as_number(*keys[from + 1].value) - as_number(*keys[from].value)) /
           (keys[from + 1].time - keys[from].time);
  };
  const double before = slope(i - 1);
  const double after = slope(i);
  // Slopes of 1 and 3 give 1.5. A product above zero also rules out a sum of zero.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Clock Clock::stretched(double new_length, bool new_loop) const {
  // Spans map the last frame to the last frame: without a loop, frame 7 of 8 becomes frame 14 of
  // 15. A single frame has no span and gives 0.
  const double whole = span(length, new_loop);
  return {whole > 0 ? time * span(new_length, new_loop) / whole : 0, new_length, new_loop};
}

double sample(const toml::node* track, const Clock& clock, double fallback) {
  if (!track) return fallback;
  if (!track->is_array()) return as_number(*track);
  auto keys = read_keys(*track, clock);
  if (clock.loop) keys = wrapped(keys, clock.length);
  const std::size_t i = last_passed(keys, clock.time);
  const double from = as_number(*keys[i].value);
  // Nothing to blend after the last key, nor before the first, where t would be negative.
  if (i + 1 == keys.size() || clock.time <= keys[i].time) return from;

  const Key& next = keys[i + 1];
  const double to = as_number(*next.value);
  const double gap = next.time - keys[i].time;
  const double t = (clock.time - keys[i].time) / gap;
  const std::string ease = next.ease ? as_string(*next.ease) : "smooth";
  if (ease == "hold") return from;
  if (ease == "linear") return std::lerp(from, to, t);
  if (ease == "in") return std::lerp(from, to, t * t);
  if (ease == "out") return std::lerp(from, to, t * (2 - t));
  if (ease != "smooth") fail(*next.ease, "unknown ease '" + ease + "'");
  // A cubic Hermite curve: the first term is flat at both keys, the second bends it to their
  // slopes.
  return std::lerp(from, to, t * t * (3 - 2 * t)) +
         gap * t * (1 - t) * (slope_at(keys, i) * (1 - t) - slope_at(keys, i + 1) * t);
}

// Before the first key this gives the first value, even in a loop.
const toml::node& held(const toml::node& track, const Clock& clock) {
  const auto keys = read_keys(track, clock);
  return *keys[last_passed(keys, clock.time)].value;
}

}  // namespace bake
