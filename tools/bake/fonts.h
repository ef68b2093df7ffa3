// Baking fonts to white glyphs, so that text measures the same on every host.
#pragma once

#include "source.h"

namespace bake {

/// Writes `<stem>.toml` and its pages.
void bake_fonts(const fs::path& file, const fs::path& stem);

}  // namespace bake
