#pragma once

#include "bake/source.h"

// A value that changes over an animation: a constant, evenly spread keys, or timed keys.

namespace bake {

/// A moment in an animation that is `length` frames long.
struct Clock {
  double time = 0;
  double length = 1;
  bool loop = true;

  /// The same moment in an animation of another length.
  Clock stretched(double new_length, bool new_loop) const;
};

/// The track's number at that moment, or `fallback` when there is no track.
double sample(const toml::node* track, const Clock& clock, double fallback);
/// The value of the last key passed, for what cannot be blended.
const toml::node& held(const toml::node& track, const Clock& clock);

}  // namespace bake
