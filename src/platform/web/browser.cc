/*
 * Copies the page's object of texts into a map once, so that reading and listing assets needs no
 * further calls to JavaScript; saved files are asked of the page at each read.
 */
#include "platform/web/browser.h"

namespace platform {

BundledAssets::BundledAssets(const Js& bundle) {
  const Js paths = Js::global("Object").call<Js>("keys", bundle);
  for (const std::string& path : emscripten::vecFromJSArray<std::string>(paths)) {
    texts_[path] = bundle[path].as<std::string>();
  }
}

std::optional<std::string> BundledAssets::read(const std::string& path) const {
  const auto found = texts_.find(path);
  return found == texts_.end() ? std::nullopt : std::optional(found->second);
}

std::vector<std::string> BundledAssets::list(const std::string& folder) const {
  std::vector<std::string> paths;
  for (const auto& [path, text] : texts_) {
    // Only files directly in the folder match: for "a", "a/b.toml" does and "a/c/d.toml" does not.
    // The map keeps the result sorted by path.
    if (path.ends_with(".toml") && path.substr(0, path.rfind('/')) == folder) paths.push_back(path);
  }
  return paths;
}

std::optional<std::string> BrowserStore::read(const std::string& name) {
  const Js text = saves_.call<Js>("read", name);
  return text.isString() ? std::optional(text.as<std::string>()) : std::nullopt;
}

}  // namespace platform
