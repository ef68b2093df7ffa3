#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/instance.h"

namespace engine {

/// Whether a member is Instance's own, declared nowhere below it.
template <class Result, class... Arguments>
constexpr bool instances_own(Result (Instance::* /*member*/)(Arguments...)) {
  return true;
}
constexpr bool instances_own(auto /*member*/) { return false; }

// Whether T keeps Instance's handler of an event. One that T gives a body but does not let others name,
// being private or protected, is out of reach here, and so is not kept either.
template <class T>
concept KeepsStep = instances_own(&T::step);
template <class T>
concept KeepsOutsideRoom = instances_own(&T::outside_room);
template <class T>
concept KeepsDraw = instances_own(&T::draw);
template <class T>
concept KeepsDrawGui = instances_own(&T::draw_gui);

/// Which events T, or a class between it and Instance, gives a body.
template <class T>
constexpr OwnEvents own_events_of() {
  return {.step = !KeepsStep<T>,
          .outside_room = !KeepsOutsideRoom<T>,
          .draw = !KeepsDraw<T>,
          .draw_gui = !KeepsDrawGui<T>};
}

/// Which class, with which starting sprite, stands behind each object type.
class Registry {
 public:
  struct Entry {
    std::function<std::unique_ptr<Instance>()> make;
    Sprite sprite = kNoSprite;
    int depth = 0;
    int contact_rank = 0;
    bool touch_keeps_to_itself = false;
    std::unique_ptr<Instance> (*copy)(const Instance&) = nullptr;
    std::vector<std::string_view> keys;  ///< What its configure() reads of a room's table for it.
    OwnEvents own_events;

    Entry& at_depth(int value) {
      depth = value;
      return *this;
    }
    /// Of two that touch, the higher rank handles the contact first.
    Entry& with_contact_rank(int value) {
      contact_rank = value;
      return *this;
    }
    /// Its touch() changes no other instance that exists, though it may create. The contacts that follow
    /// then trust what they knew of the rest; a build with sanitizers makes sure.
    Entry& touching_keeps_to_itself() {
      touch_keeps_to_itself = true;
      return *this;
    }
    /// A room that gives any other key of its own to one of these is refused, so that a slip of the pen
    /// shows. The texts must outlive the registry.
    Entry& with_keys(std::initializer_list<std::string_view> names) {
      keys.insert(keys.end(), names);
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
    entry.own_events = own_events_of<T>();
    return entry;
  }

  /// `make` is empty for a type that was never added; its instances do nothing.
  const Entry& operator[](Type type) const { return entries_[index_of(type)]; }

  /// Keys that a room may give to a thing of any type, for the game to read.
  void allow_everywhere(std::initializer_list<std::string_view> names) {
    common_keys_.insert(common_keys_.end(), names);
  }
  /// Whether a room may give this key to a thing of the type, beyond those that every placement has.
  bool allows(Type type, std::string_view key) const {
    const auto& own = entries_[index_of(type)].keys;
    return std::find(own.begin(), own.end(), key) != own.end() ||
           std::find(common_keys_.begin(), common_keys_.end(), key) != common_keys_.end();
  }

 private:
  std::vector<Entry> entries_;
  std::vector<std::string_view> common_keys_;
};

}  // namespace engine
