#include "world/level.h"

#include "common/object.h"

namespace velthorn {

void register_level(Registry& /*registry*/) {}

}  // namespace velthorn
