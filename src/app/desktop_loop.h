#pragma once

#include "app/application.h"
#include "app/save_reports.h"
#include "platform/sdl/desktop.h"

namespace velthorn {

/// Runs until the game ends or the window is closed.
inline void play_on_desktop(Application& application, platform::Desktop& desktop,
                            platform::DiskStore& store) {
  while (!application.game().ended() && desktop.await_frame(application.input())) {
    pass_on_reports(application, store);
    application.run_frame();
    desktop.present(application.draw_list());
  }
}

}  // namespace velthorn
