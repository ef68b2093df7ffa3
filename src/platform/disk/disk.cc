/*
 * Reads game assets from a folder on disk and works out where assets and saves belong on a Linux
 * system. Failed reads come back as an empty optional, and filesystem calls report through error
 * codes in place of exceptions.
 */
#include "platform/disk/disk.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> read_file(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  std::array<char, 16384> buffer{};
  // fread returns 0 at the end and on an error alike, so ferror has to tell them apart before the
  // file is closed. A file of 40000 bytes arrives as 16384, 16384 and 7232.
  while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file)) {
    text.append(buffer.data(), count);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? std::nullopt : std::optional(text);
}

}  // namespace

std::optional<std::string> DiskAssets::read(const std::string& path) const { return read_file(locate(path)); }

std::vector<std::string> DiskAssets::list(const std::string& folder) const {
  std::vector<std::string> paths;
  std::error_code error;
  // A missing folder gives an empty list; an error on the way ends the loop with what was found so
  // far.
  for (fs::directory_iterator entry(locate(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().extension() == ".toml") {
      paths.push_back(folder + "/" + entry->path().filename().string());
    }
  }
  // Directory order is unspecified, and sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

TemporaryFolder::TemporaryFolder() {
  std::error_code ignored;
  path_ = fs::temp_directory_path(ignored) / "velthorn-XXXXXX";
  // mkdtemp writes the final name over the six X's in path_ itself, which the destructor later
  // removes.
  if (!::mkdtemp(path_.data())) std::perror(path_.c_str());
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string default_assets_dir() {
  std::error_code ignored;
  const fs::path beside = fs::read_symlink("/proc/self/exe", ignored).parent_path();
  // Built from the program's own folder and not from the working directory.
  const fs::path installed = (beside / VELTHORN_INSTALLED_ASSETS).lexically_normal();
  return fs::exists(beside / "assets", ignored) ? beside / "assets" : installed;
}

std::optional<std::string> user_data_dir(const std::string& program) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is passed over, and HOME is tried next.
  if (data_home && data_home[0] == '/') return std::string(data_home) + "/" + program;
  const char* home = std::getenv("HOME");
  // Without one, saves would land wherever the game happened to be started.
  if (!home || home[0] != '/') {
    const struct passwd* user = ::getpwuid(::getuid());
    // This points into storage of the C library, so it is copied into the result before another
    // lookup can overwrite it.
    home = user && user->pw_dir ? user->pw_dir : nullptr;
  }
  if (!home || home[0] != '/') return std::nullopt;
  return std::string(home) + "/.local/share/" + program;
}

}  // namespace platform
