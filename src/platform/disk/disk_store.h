#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/host.h"

namespace platform {

/// Files in one folder, which a store owns while it lives: another store on the same folder, in this process
/// or in another copy of the game, reads it but saves nothing there. Before each save the store makes sure
/// that the folder is still there and still its own, making it again where it has gone. Trouble goes to
/// stderr, and waits for take_reports().
class DiskStore : public engine::FileStore {
 public:
  static constexpr std::ptrdiff_t kLargestSave = kLargestFile;
  /// Stays in the folder. The lock on it goes with the process that holds it, however that ends.
  static constexpr const char* kLockName = ".lock";

  /// For when there is no folder to keep saves in: nothing is read or kept, as the start and the first save
  /// say.
  struct Nowhere {
    std::string why;
  };

  /// How the lock file is locked: flock() but for tests, which make it fail.
  using LockCall = int (*)(int descriptor, int operation);

  /// Makes the folder, and takes it if no one else has.
  explicit DiskStore(std::string folder, LockCall lock_call = nullptr);
  explicit DiskStore(const Nowhere& nowhere);
  DiskStore(const DiskStore&) = delete;
  DiskStore& operator=(const DiskStore&) = delete;
  ~DiskStore() override;

  /// Nothing for a file that is not a regular one, or is larger than any save.
  std::optional<std::string> read(const std::string& name) override;
  bool exists(const std::string& name) override;
  /// Where the name is a link, the file it leads to is replaced, in its own folder. A store that does not
  /// save takes the write as done, having said why.
  bool write(const std::string& name, std::string_view text) override;
  bool remove(const std::string& name) override;
  void report(const std::string& problem) override;
  /// False while another copy owns the folder, or where there is none.
  bool saves() const override { return refusal_.empty(); }

  /// What was reported since the last call, for the host to show in the game.
  std::vector<std::string> take_reports() { return std::exchange(reports_, {}); }

 private:
  /// True once the folder is there and this store holds its lock, or as near as the file system allows. Says
  /// what is wrong, once for each fault.
  bool own_folder();
  /// Whether what stands at the lock's name is still the file this store locked.
  bool holds_lock() const;
  /// Opens and locks the lock file, or says why it cannot be. False only where another copy holds it.
  bool take_lock(std::string& trouble);
  /// True where nothing is saved at all, which is said again when the first save goes unkept.
  bool refuses();
  /// Whether a file that could not be read at the start may now be written: only where nothing stands.
  bool may_replace(const std::string& name);
  /// Removes what earlier launches left of their drafts of a file, beside where it is written, once a launch.
  void sweep_drafts_of(const std::string& target);

  std::string folder_;
  LockCall lock_call_;
  int lock_ = -1;
  dev_t lock_device_ = 0;
  ino_t lock_inode_ = 0;
  bool unguarded_ = false;  ///< Locks cannot be taken in the folder, which was said once.
  std::string refusal_;     ///< Why nothing is saved in the folder, for as long as the store lives.
  bool refusal_repeated_ = false;
  std::string trouble_;               ///< What is wrong with the folder, until it is mended.
  std::set<std::string> unreadable_;  ///< Never replaced, since they may hold progress.
  std::set<std::string> unseen_;      ///< Out of reach when read, since the folder was.
  std::set<std::string> swept_;       ///< Where drafts were swept.
  unsigned drafts_ = 0;
  std::vector<std::string> reports_;
};

}  // namespace platform
