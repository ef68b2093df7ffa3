#pragma once

#include <memory>

namespace platform {

template <auto kFree>
struct Freer {
  template <class T>
  void operator()(T* resource) const {
    kFree(resource);
  }
};

/// Owns something that a C library made and must free.
template <class T, auto kFree>
using Handle = std::unique_ptr<T, Freer<kFree>>;

}  // namespace platform
