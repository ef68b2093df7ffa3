#pragma once

#include <cctype>

#include "app/application.h"
#include "platform/disk/disk_store.h"

namespace velthorn {

/// What the saves told standard error, told to the player as well, as a notice in the game.
inline void pass_on_reports(Application& application, platform::DiskStore& store) {
  for (std::string report : store.take_reports()) {
    if (!report.empty())
      report.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(report.front())));
    application.game().services.device.show_message(report);
  }
}

}  // namespace velthorn
