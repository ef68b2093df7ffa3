#include "world/enemies/enemies.h"

#include "common/object.h"

namespace velthorn {

void register_enemies(Registry& /*registry*/) {}

}  // namespace velthorn
