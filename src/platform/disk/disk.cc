#include "platform/disk/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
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
  while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file)) {
    text.append(buffer.data(), count);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? std::nullopt : std::optional(text);
}

/// What a look at a save before reading it finds.
enum class Found { Nothing, Readable, Unreadable };

/// A save is read only when it is a regular file of a sensible size, so that a pipe, a device or a folder
/// under its name can neither block the game nor fill its memory. The file is looked at before it is
/// opened, so that no device is ever opened, and again once it is open, in case it was swapped meanwhile.
Found read_save(const std::string& path, std::string& text) {
  const auto sensible = [](const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_size <= DiskStore::kLargestSave;
  };
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno == ENOENT ? Found::Nothing : Found::Unreadable;
  if (!sensible(status)) return Found::Unreadable;
  const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return Found::Unreadable;
  bool read = ::fstat(file, &status) == 0 && sensible(status);
  // One byte more than the limit tells a file that grew since.
  std::array<char, 16384> buffer{};
  while (read && std::ssize(text) <= DiskStore::kLargestSave) {
    const ssize_t count = ::read(file, buffer.data(), buffer.size());
    if (count == 0) break;
    if (count < 0 && errno == EINTR) continue;
    read = count > 0;
    if (read) text.append(buffer.data(), static_cast<std::size_t>(count));
  }
  ::close(file);
  return read && std::ssize(text) <= DiskStore::kLargestSave ? Found::Readable : Found::Unreadable;
}

bool write_and_sync(const std::string& path, std::string_view text) {
  // Without waiting, should a pipe stand where the draft goes.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (!file) {
    ::close(descriptor);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                       std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  return std::fclose(file) == 0 && written;
}

/// Makes a rename or a removal outlast a power cut.
void sync_folder(const std::string& path) {
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

}  // namespace

std::optional<std::string> DiskAssets::read(const std::string& path) const { return read_file(locate(path)); }

std::vector<std::string> DiskAssets::list(const std::string& folder) const {
  std::vector<std::string> paths;
  std::error_code error;
  for (fs::directory_iterator entry(locate(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().extension() == ".toml") {
      paths.push_back(folder + "/" + entry->path().filename().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::optional<std::string> DiskStore::read(const std::string& name) {
  std::string text;
  switch (read_save(folder_ + "/" + name, text)) {
    case Found::Readable: return text;
    case Found::Nothing: return std::nullopt;
    case Found::Unreadable: break;
  }
  if (unreadable_.insert(name).second) report(name + " cannot be read, and is left as it is");
  return std::nullopt;
}

bool DiskStore::exists(const std::string& name) {
  struct stat status {};
  return ::lstat((folder_ + "/" + name).c_str(), &status) == 0 || errno != ENOENT;
}

bool DiskStore::write(const std::string& name, std::string_view text) {
  if (unreadable_.contains(name)) return false;
  std::error_code ignored;
  fs::create_directories(folder_, ignored);
  const std::string path = folder_ + "/" + name;
  const std::string draft = path + ".tmp";
  if (!write_and_sync(draft, text) || std::rename(draft.c_str(), path.c_str()) != 0) {
    ::unlink(draft.c_str());
    return false;
  }
  sync_folder(folder_);
  return true;
}

bool DiskStore::remove(const std::string& name) {
  if (unreadable_.contains(name)) return false;
  if (::unlink((folder_ + "/" + name).c_str()) != 0) return errno == ENOENT;
  sync_folder(folder_);
  return true;
}

void DiskStore::report(const std::string& problem) {
  std::fprintf(stderr, "%s: %s\n", folder_.c_str(), problem.c_str());
}

TemporaryFolder::TemporaryFolder() {
  std::error_code ignored;
  path_ = fs::temp_directory_path(ignored) / "velthorn-XXXXXX";
  if (!::mkdtemp(path_.data())) std::perror(path_.c_str());
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string default_assets_dir() {
  std::error_code ignored;
  const fs::path beside = fs::read_symlink("/proc/self/exe", ignored).parent_path();
  const fs::path installed = (beside / VELTHORN_INSTALLED_ASSETS).lexically_normal();
  return fs::exists(beside / "assets", ignored) ? beside / "assets" : installed;
}

std::string user_data_dir(const std::string& program) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && data_home[0] == '/') return std::string(data_home) + "/" + program;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/" + program;
}

}  // namespace platform
