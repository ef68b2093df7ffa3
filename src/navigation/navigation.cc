#include "navigation/navigation.h"

#include "common/object.h"

namespace velthorn {

void register_navigation(Registry& /*registry*/) {}

}  // namespace velthorn
