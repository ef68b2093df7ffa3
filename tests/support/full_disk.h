#pragma once

#include <sys/resource.h>

#include <csignal>

namespace velthorn {

/// From now on, no file of this process can grow by a byte, as on a full disk, whoever runs the test.
inline void fill_the_disk() {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit full{};
  getrlimit(RLIMIT_FSIZE, &full);
  full.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &full);
}

/// While it lives, no file of this process can grow by a byte, as on a full disk, whoever runs the test.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &before_);
    fill_the_disk();
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit before_{};
};

}  // namespace velthorn
