#include "world/bosses/bosses.h"

#include "common/object.h"

namespace velthorn {

void register_bosses(Registry& /*registry*/) {}

}  // namespace velthorn
