#include "progress/progress.h"

#include "common/object.h"

namespace velthorn {

void register_progress(Registry& /*registry*/) {}

}  // namespace velthorn
