#include "hero/relics/relics.h"

#include "common/object.h"

namespace velthorn {

void register_relics(Registry& /*registry*/) {}

}  // namespace velthorn
