#include "world/terrain/terrain.h"

#include "common/object.h"

namespace velthorn {

void register_terrain(Registry& /*registry*/) {}

}  // namespace velthorn
