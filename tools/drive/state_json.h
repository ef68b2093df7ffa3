#pragma once

#include <string>

namespace velthorn {

class Application;

/// The one line that the driver's `state` prints.
std::string state_json(Application& application);

}  // namespace velthorn
