#pragma once

#include <algorithm>
#include <cstdlib>

namespace velthorn {

/// How many times longer than usual the random tests run: VELTHORN_ENDURANCE=20 for a soak.
inline int endurance() {
  const char* factor = std::getenv("VELTHORN_ENDURANCE");
  return factor ? std::max(1, std::atoi(factor)) : 1;
}

}  // namespace velthorn
