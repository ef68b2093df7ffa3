#pragma once

#include "bake/source.h"

// Baking fonts to white glyphs, so that text measures the same on every host.

namespace bake {

/// Writes `<stem>.toml` and its pages.
void bake_fonts(const fs::path& file, const fs::path& stem);

}  // namespace bake
