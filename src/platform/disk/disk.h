#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
/// Under $XDG_DATA_HOME, or else under the home folder, which $HOME or else the user database gives. Nothing
/// where there is no home folder.
std::optional<std::string> user_data_dir(const std::string& program);

}  // namespace platform
