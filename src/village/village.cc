#include "village/village.h"

#include "common/object.h"

namespace velthorn {

void register_village(Registry& /*registry*/) {}

}  // namespace velthorn
