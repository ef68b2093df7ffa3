#include "hero/hero.h"

#include "common/object.h"

namespace velthorn {

void register_hero(Registry& /*registry*/) {}

}  // namespace velthorn
