#include "platform/disk/disk_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

namespace platform {
namespace {

namespace fs = std::filesystem;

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

constexpr int kMostLinks = 40;
constexpr int kMostDraftTries = 100;
constexpr std::string_view kDraftEnd = ".tmp";

/// Where a chain of links leads, or the path itself where it is no link. A loop ends anywhere on it.
std::string target_of(std::string path) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code error;
    const fs::path link = fs::read_symlink(path, error);
    if (error) break;
    path = link.is_absolute() ? link : fs::path(path).parent_path() / link;
  }
  return path;
}

std::string folder_of(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// Whether a name is what an earlier launch left of a draft of `file`: FILE.PID-N.tmp from a process that has
/// ended, or the FILE.tmp of earlier versions.
bool is_stale_draft_of(std::string_view name, std::string_view file) {
  if (name.size() < file.size() + kDraftEnd.size() || !name.starts_with(file) || !name.ends_with(kDraftEnd)) {
    return false;
  }
  name.remove_prefix(file.size());
  name.remove_suffix(kDraftEnd.size());
  if (name.empty()) return true;
  const std::size_t dash = name.find('-');
  if (!name.starts_with('.') || dash == std::string_view::npos || !all_digits(name.substr(dash + 1))) {
    return false;
  }
  const std::string_view digits = name.substr(1, dash - 1);
  long pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (!all_digits(digits) || error != std::errc() || pid == ::getpid()) return false;
  // A number too large for a process is no process.
  return pid > std::numeric_limits<pid_t>::max() ||
         (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

/// Opens a draft that no one else writes, beside the file it will replace.
int open_draft(const std::string& target, unsigned& drafts, std::string& draft) {
  for (int tries = 0; tries < kMostDraftTries; ++tries) {
    draft =
        target + "." + std::to_string(::getpid()) + "-" + std::to_string(drafts++) + std::string(kDraftEnd);
    // A name that anything at all stands under, a pipe or a link among them, is passed over.
    const int descriptor = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

bool write_and_sync(int descriptor, std::string_view text) {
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

/// What keeps a folder from holding saves, or nothing once it is one.
std::string trouble_with(const std::string& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) == 0) {
    return S_ISDIR(status.st_mode) ? "" : "the save folder is a file, so nothing can be saved";
  }
  switch (errno) {
    case ENOTDIR: return "a file stands in the way of the save folder, so nothing can be saved";
    case ELOOP: return "the save folder is a loop of links, so nothing can be saved";
    case ENAMETOOLONG: return "the save folder's name is too long, so nothing can be saved";
    case ENOENT: return "the save folder cannot be made, so nothing can be saved";
    default:
      return std::string("the save folder cannot be used (") + std::strerror(errno) +
             "), so nothing can be saved";
  }
}

/// Why the lock file cannot be opened, where the folder itself is fine.
std::string lock_trouble(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return std::string("there is no room left for the save folder's files (") + std::strerror(error) +
             "), so nothing can be saved";
    case ELOOP: return "the save folder's .lock is a link, so nothing can be saved";
    default:
      return std::string("the save folder's .lock cannot be opened (") + std::strerror(error) +
             "), so nothing can be saved";
  }
}

constexpr const char* kReadOnly = "the save folder cannot be written to, so nothing can be saved";
constexpr const char* kLockIsNoFile = "the save folder's .lock is not a plain file, so nothing can be saved";
constexpr const char* kTaken = "the game is already running, so nothing is saved in this copy";
constexpr const char* kTakenSince =
    "another copy of the game has taken the save folder, so nothing more is saved in this copy";

}  // namespace

DiskStore::DiskStore(std::string folder, LockCall lock_call)
    : folder_(std::move(folder)), lock_call_(lock_call ? lock_call : ::flock) {
  own_folder();
}

DiskStore::DiskStore(const Nowhere& nowhere) : lock_call_(::flock), refusal_(nowhere.why) {
  report(refusal_);
}

DiskStore::~DiskStore() {
  if (lock_ >= 0) ::close(lock_);
}

bool DiskStore::holds_lock() const {
  struct stat status {};
  return ::lstat((folder_ + "/" + kLockName).c_str(), &status) == 0 && status.st_dev == lock_device_ &&
         status.st_ino == lock_inode_;
}

bool DiskStore::own_folder() {
  if (!refusal_.empty()) return false;
  if (lock_ >= 0 && holds_lock()) return true;
  // The folder, or the lock in it, was removed or replaced since it was taken, and another copy may have
  // taken it since.
  const bool lost = lock_ >= 0;
  if (lost) ::close(std::exchange(lock_, -1));
  std::error_code ignored;
  fs::create_directories(folder_, ignored);
  std::string trouble = trouble_with(folder_);
  if (trouble.empty() && !take_lock(trouble)) {
    refusal_ = lost ? kTakenSince : kTaken;
    // Said now, as the save that found it goes unkept.
    refusal_repeated_ = lost;
    report(refusal_);
    return false;
  }
  if (trouble.empty() && ::access(folder_.c_str(), W_OK) != 0) trouble = kReadOnly;
  if (!trouble.empty() && trouble != trouble_) report(trouble);
  trouble_ = trouble;
  return lock_ >= 0;
}

bool DiskStore::take_lock(std::string& trouble) {
  const std::string path = folder_ + "/" + kLockName;
  // Nothing but a plain file is opened, so that a pipe or a device there can hold nothing up.
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    trouble = S_ISLNK(status.st_mode) ? lock_trouble(ELOOP) : kLockIsNoFile;
    return true;
  }
  constexpr int kHow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | kHow, 0666);
  const int error = errno;
  // One left by an earlier launch can be locked in a folder that has since become read-only.
  if (descriptor < 0) descriptor = ::open(path.c_str(), O_RDONLY | kHow);
  if (descriptor < 0) {
    trouble = ::access(folder_.c_str(), W_OK) != 0 ? kReadOnly : lock_trouble(error);
    return true;
  }
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    trouble = kLockIsNoFile;
    return true;
  }
  if (lock_call_(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int failure = errno;
    // Only a lock that another copy holds keeps this one out. Where none can be taken at all, as on some
    // network folders, this is the one copy as far as it can tell.
    if (failure == EWOULDBLOCK) {
      ::close(descriptor);
      return false;
    }
    if (!std::exchange(unguarded_, true)) {
      report(std::string("the save folder cannot be locked (") + std::strerror(failure) +
             "), so a second copy of the game would not be kept from saving there");
    }
  }
  lock_ = descriptor;
  lock_device_ = status.st_dev;
  lock_inode_ = status.st_ino;
  return true;
}

bool DiskStore::refuses() {
  if (refusal_.empty()) return false;
  if (!std::exchange(refusal_repeated_, true)) report(refusal_);
  return true;
}

void DiskStore::sweep_drafts_of(const std::string& target) {
  if (!swept_.insert(target).second) return;
  const std::string file = fs::path(target).filename().string();
  std::error_code error;
  for (fs::directory_iterator entry(folder_of(target), error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (is_stale_draft_of(entry->path().filename().string(), file) && entry->is_regular_file(ignored) &&
        !entry->is_symlink(ignored)) {
      ::unlink(entry->path().c_str());
    }
  }
}

std::optional<std::string> DiskStore::read(const std::string& name) {
  if (folder_.empty()) return std::nullopt;
  if (lock_ >= 0 && refusal_.empty()) sweep_drafts_of(target_of(folder_ + "/" + name));
  std::string text;
  switch (read_save(folder_ + "/" + name, text)) {
    case Found::Readable: return text;
    case Found::Nothing: return std::nullopt;
    case Found::Unreadable: break;
  }
  // What is wrong with the folder has been said, of all its files at once.
  if (!trouble_with(folder_).empty()) {
    unseen_.insert(name);
  } else if (unreadable_.insert(name).second) {
    report(name + " cannot be read, and is left as it is");
  }
  return std::nullopt;
}

bool DiskStore::exists(const std::string& name) {
  if (folder_.empty()) return false;
  struct stat status {};
  return ::lstat((folder_ + "/" + name).c_str(), &status) == 0 || errno != ENOENT;
}

bool DiskStore::may_replace(const std::string& name) {
  if (!unreadable_.contains(name) && !unseen_.contains(name)) return true;
  // Whatever stands there now was never read, and may hold progress.
  if (exists(name)) {
    if (unseen_.erase(name) > 0 && unreadable_.insert(name).second) {
      report(name + " could not be read at the start, and is left as it is");
    }
    return false;
  }
  unseen_.erase(name);
  unreadable_.erase(name);
  return true;
}

bool DiskStore::write(const std::string& name, std::string_view text) {
  if (refuses()) return true;
  if (std::ssize(text) > kLargestSave) return false;
  if (!own_folder()) return !saves();
  if (!may_replace(name)) return false;
  const std::string target = target_of(folder_ + "/" + name);
  // Only a plain file is replaced, and its mode kept.
  struct stat old {};
  const bool replaces = ::stat(target.c_str(), &old) == 0;
  if (replaces ? !S_ISREG(old.st_mode) : errno != ENOENT) return false;
  sweep_drafts_of(target);
  std::string draft;
  const int descriptor = open_draft(target, drafts_, draft);
  if (descriptor < 0) return false;
  const bool moded = !replaces || ::fchmod(descriptor, old.st_mode & 07777) == 0;
  if (!write_and_sync(descriptor, text) || !moded || std::rename(draft.c_str(), target.c_str()) != 0) {
    ::unlink(draft.c_str());
    return false;
  }
  sync_folder(folder_of(target));
  return true;
}

bool DiskStore::remove(const std::string& name) {
  if (refuses()) return true;
  if (!own_folder()) return !saves();
  if (!may_replace(name)) return false;
  // A link stays, for the next save to go where it leads.
  const std::string target = target_of(folder_ + "/" + name);
  if (::unlink(target.c_str()) != 0) return errno == ENOENT;
  sync_folder(folder_of(target));
  return true;
}

void DiskStore::report(const std::string& problem) {
  if (folder_.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
  } else {
    std::fprintf(stderr, "%s: %s\n", folder_.c_str(), problem.c_str());
  }
  reports_.push_back(problem);
}

}  // namespace platform
