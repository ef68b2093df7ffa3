#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/instance.h"

namespace engine {

/// Which class, with which starting sprite, stands behind each object type.
class Registry {
 public:
  struct Entry {
    std::function<std::unique_ptr<Instance>()> make;
    Sprite sprite = kNoSprite;
    int depth = 0;
    int contact_rank = 0;
    std::unique_ptr<Instance> (*copy)(const Instance&) = nullptr;

    Entry& at_depth(int value) {
      depth = value;
      return *this;
    }
    /// Of two that touch, the higher rank handles the contact first.
    Entry& with_contact_rank(int value) {
      contact_rank = value;
      return *this;
    }
  };

  explicit Registry(std::size_t type_count) : entries_(type_count) {}

  /// `arguments` go to T's constructor, so one class can serve a whole table of types.
  template <class T, class... Arguments>
  Entry& add(Type type, Sprite sprite = kNoSprite, Arguments... arguments) {
    Entry& entry = entries_[index_of(type)];
    entry = {[=]() -> std::unique_ptr<Instance> { return std::unique_ptr<Instance>(new T(arguments...)); },
             sprite};
    entry.copy = [](const Instance& original) {
      return std::unique_ptr<Instance>(new T(static_cast<const T&>(original)));
    };
    return entry;
  }

  /// `make` is empty for a type that was never added; its instances do nothing.
  const Entry& operator[](Type type) const { return entries_[index_of(type)]; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
