#pragma once

#include "common/object.h"

namespace velthorn {

/// Ends the story, whether it was heard out or skipped, and sets off for the tutorial.
inline void leave_intro(const Object& self) {
  self.ini().write(saved::kIntroSeen, 1);
  self.world().audio().stop(Sound::snd_story);
  self.world().audio().stop(Sound::snd_music_story);
  self.world().deactivate(Type::obj_text);
  self.spawn_in_view(Type::Loading_screen);
}

}  // namespace velthorn
