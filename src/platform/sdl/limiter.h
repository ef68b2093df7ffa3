#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace platform {

/// Brings the mix up to a normal loudness, and turns it down for a moment wherever it would clip. The sounds
/// are baked quiet so that a plain sum of many has headroom.
class Limiter {
 public:
  static constexpr float kMakeUpGain = 2.8F;
  static constexpr float kCeiling = 0.95F;

  /// Interleaved stereo.
  void process(std::span<float> samples) {
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
      const float peak = std::max(std::abs(samples[i]), std::abs(samples[i + 1]));
      gain_ += (kMakeUpGain - gain_) * kRecovery;
      if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
      samples[i] *= gain_;
      samples[i + 1] *= gain_;
    }
  }

 private:
  static constexpr float kRecovery = 0.0002F;  ///< For each sample: about a tenth of a second.

  float gain_ = kMakeUpGain;
};

}  // namespace platform
