// Bakes art/ to assets/. Runs in the root of the project; art/README.md describes the formats.

#include <algorithm>
#include <iostream>
#include <span>
#include <sstream>

#include "bake/contact.h"
#include "bake/fonts.h"

namespace bake {
namespace {

constexpr const char* kUsage = "Usage: scripts/bake art [NAME...] [--contact DIR [--zoom N] [--only A,B]]";
constexpr const char* kArt = "art";
constexpr const char* kAssets = "assets";
constexpr const char* kSheets = "assets/sheets";
constexpr const char* kGeometry = "assets/sprites";

struct Options {
  std::vector<std::string> names;
  fs::path contact_folder;
  ContactOptions contact;
};

Options parse(std::span<char*> arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string argument = arguments[i];
    if (!argument.starts_with("-")) {
      options.names.push_back(argument);
      continue;
    }
    // Each option takes a value, so an option cannot be the last argument.
    if (++i == arguments.size()) throw Error(kUsage);
    std::istringstream value(arguments[i]);
    if (argument == "--contact") {
      options.contact_folder = value.str();
    } else if (argument == "--only") {
      for (std::string part; std::getline(value, part, ',');) options.contact.only.push_back(part);
    } else if (argument != "--zoom" || !(value >> options.contact.zoom)) {
      // Reached by an unknown option as well as by a zoom that is not a number.
      throw Error(kUsage);
    }
  }
  return options;
}

/// "hero/plain" for art/hero/plain.toml.
std::string name_of(const fs::path& file) {
  return file.lexically_relative(kArt).replace_extension().string();
}

std::vector<fs::path> chosen_sheets(const std::vector<std::string>& names) {
  auto sheets = files_under(kArt, ".toml");
  // A file such as hero.rig.toml has the stem hero.rig, whose own extension shows that it is not a
  // sheet to bake.
  std::erase_if(sheets, [](const fs::path& file) { return file.stem().extension() == ".rig"; });
  if (names.empty()) return sheets;
  std::vector<fs::path> chosen;
  for (const auto& name : names) {
    const std::size_t before = chosen.size();
    // The slash at the end of both sides lets "hero" match hero.toml and all sheets under hero/,
    // but not heroine.toml.
    const std::string prefix = name.ends_with('/') ? name : name + "/";
    std::ranges::copy_if(sheets, std::back_inserter(chosen),
                         [&](const fs::path& file) { return (name_of(file) + "/").starts_with(prefix); });
    // Checked after each name, so that a misspelt one is not hidden by the matches of the others.
    if (chosen.size() == before) throw Error("art/ has no sheet or folder called '" + name + "'");
  }
  return chosen;
}

void run(const Options& options) {
  const auto geometries = read_geometries(kGeometry);
  const bool contact = !options.contact_folder.empty();
  const fs::path folder = contact ? options.contact_folder : kSheets;
  fs::create_directories(folder);

  std::set<std::string> pictured;
  for (const auto& file : chosen_sheets(options.names)) {
    // Folders are flattened into the file name: hero/plain becomes hero_plain.
    const auto stem = folder / replace_all(name_of(file), "/", "_");
    // This file describes fonts instead of sprites, so it must not reach Sheet. It has no contact
    // sheet either.
    if (name_of(file) == "fonts") {
      if (!contact) bake_fonts(file, stem);
      continue;
    }
    const Sheet sheet(file, geometries);
    for (const auto& sprite : sheet.sprites()) {
      // The set spans all the chosen sheets, so a sprite drawn by two of them is caught. The check
      // comes before this sheet is written, but those ahead of it have been written by then.
      if (!pictured.insert(sprite.name).second) {
        fail(*sprite.source, sprite.name + " is in another sheet too");
      }
    }
    if (contact) {
      write_contact_sheets(sheet, stem, options.contact);
    } else {
      sheet.bake(stem, kAssets);
    }
  }
  // With names given, the sprites of all the other sheets would be reported as not drawn.
  if (!options.names.empty()) return;
  for (const auto& [name, geometry] : geometries) {
    // Only a warning, which leaves the exit status at 0. A geometry with `drawn` set to false is
    // passed over.
    if (geometry.drawn && !pictured.contains(name)) std::cerr << "bake: no sheet draws " << name << '\n';
  }
}

}  // namespace
}  // namespace bake

int main(int argc, char** argv) {
  try {
    // The first argument is the program's own name.
    bake::run(bake::parse(std::span(argv, argc).subspan(1)));
  } catch (const std::exception& error) {
    std::cerr << "bake: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
