#pragma once

#include "bake/sheet.h"

// Contact sheets, for judging pictures without running the game.

namespace bake {

struct ContactOptions {
  double zoom = 2;
  std::vector<std::string> only;  ///< Parts of sprite names; empty for every sprite.
};

/// Writes `<stem>_<n>.png`, and prints each file's name.
void write_contact_sheets(const Sheet& sheet, const fs::path& stem, const ContactOptions& options);

}  // namespace bake
