#pragma once

#include <set>
#include <string>

#include "engine/host.h"

namespace platform {

class DiskAssets : public engine::AssetFiles {
 public:
  explicit DiskAssets(std::string folder) : folder_(std::move(folder)) {}

  std::optional<std::string> read(const std::string& path) const override;
  std::vector<std::string> list(const std::string& folder) const override;

  const std::string& folder() const { return folder_; }
  /// Puts the folder before a path, or before a message that starts with one.
  std::string locate(const std::string& path) const { return folder_ + "/" + path; }

 private:
  std::string folder_;
};

/// Files in one folder, which is made at the first write. Trouble goes to stderr.
class DiskStore : public engine::FileStore {
 public:
  /// Bytes. The fullest save is under 10 kB, so anything this large is not one of ours.
  static constexpr std::ptrdiff_t kLargestSave = 1 << 20;

  explicit DiskStore(std::string folder) : folder_(std::move(folder)) {}

  /// Nothing for a file that is not a regular one, or is larger than any save.
  std::optional<std::string> read(const std::string& name) override;
  bool exists(const std::string& name) override;
  bool write(const std::string& name, std::string_view text) override;
  bool remove(const std::string& name) override;
  void report(const std::string& problem) override;

 private:
  std::string folder_;
  std::set<std::string> unreadable_;  ///< Never replaced, since they may hold progress.
};

/// A new empty folder that is removed again with all it holds.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Beside the program in a build folder, or under share/ once installed.
std::string default_assets_dir();
std::string user_data_dir(const std::string& program);

}  // namespace platform
