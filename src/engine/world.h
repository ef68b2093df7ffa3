#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/data.h"
#include "engine/draw_list.h"
#include "engine/hidden_paint.h"
#include "engine/input.h"
#include "engine/instance.h"
#include "engine/random.h"
#include "engine/rest.h"
#include "engine/snowfall.h"
#include "engine/strip_index.h"
#include "engine/terrain.h"
#include "engine/view.h"

namespace engine {

class Registry;
struct Placement;
struct RoomPlan;

/// The current room with its instances, and the frame that runs them. A search by type also finds the
/// type's descendants, and skips deactivated instances unless it says otherwise.
class World {
 public:
  World(const Assets& assets, const Registry& registry, Speaker& speaker, std::uint64_t seed);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  virtual ~World();

  const Assets& assets() const { return assets_; }
  const Catalogue& catalogue() const { return assets_.catalogue(); }
  const Registry& registry() const { return registry_; }
  Input& input() { return input_; }
  Audio& audio() { return audio_; }
  Random& random() { return random_; }
  View& view() { return view_; }
  const View& view() const { return view_; }
  Snowfall& snowfall() { return snowfall_; }

  // The frame.
  /// Runs one frame on the input that Input::begin_frame() latched. A frame in which the room changes stops
  /// after the phase that asked for it and keeps the previous picture.
  void run_frame(std::span<const Report> reports = {});
  /// Runs the Draw and Draw GUI events; run_frame() does this by itself.
  void draw();
  const DrawList& draw_list() const { return draw_list_; }
  bool room_drawn() const { return room_drawn_; }
  void end_game();
  bool ended() const { return ended_; }
  /// Not empty once a room could not be read, which ends the game.
  const std::string& error() const { return error_; }

  // Rooms.
  Room room() const { return room_; }
  Size room_size() const { return room_size_; }
  const Terrain& terrain() const { return terrain_; }
  const Value& room_settings() const { return room_settings_; }
  /// Takes effect when the current phase of the frame ends. The first request wins.
  void go_to(Room room);
  void restart_room() { go_to(room_); }
  void go_to_next_room() { go_to_neighbour(1); }
  void go_to_previous_room() { go_to_neighbour(-1); }
  /// At once, so only between frames.
  void enter(Room room);
  void enter(Room room, RoomPlan plan);

  // Looking ahead, for tools that try a move before they make it. Both calls belong between frames.
  struct Bookmark {
    std::vector<std::unique_ptr<Instance>> instances;
    std::span<const Type> left_out;
    std::uint32_t last_id;
    Input input;
    Audio::Voices voices;
    Random random;
    View view;
    Snowfall snowfall;
  };
  /// Good until the room is left. `left_out` saves copying types that have no bearing on play.
  Bookmark bookmark(std::span<const Type> left_out = {}) const;
  void return_to(const Bookmark& bookmark);
  /// Drawing takes most of a frame's time, and play by keys does not depend on it.
  void skip_drawing(bool skip) { skips_drawing_ = skip; }

  // Instances.
  Instance& create(Type type, double x, double y);
  Instance* find(Type type) const;
  /// Null once it is gone; a deactivated instance is still found.
  Instance* find(InstanceId id) const;
  bool exists(Type type) const { return find(type) != nullptr; }
  bool exists_active_or_not(Type type) const;
  int count(Type type) const;
  /// Copies, so that the caller may create and destroy while it walks them.
  std::vector<Instance*> all(Type type) const;
  std::vector<Instance*> all_active_or_not() const;
  void activate(Type type) { set_active(type, true); }
  void deactivate(Type type) { set_active(type, false); }
  void activate(std::span<const Type> types);
  void deactivate(std::span<const Type> types);
  void destroy_all(Type type);

  /// Some instance of the type that overlaps the box. Terrain is found as a stand-in of the ground type.
  Instance* occupant(const Box& box, Type type, const Instance* except = nullptr) const;
  bool occupied(Point point, Type type) const { return occupant(box_of(point), type) != nullptr; }

 protected:
  /// Lets a game leave out a placed instance by the values that the room gives it.
  virtual bool admits(const Placement& /*placement*/) { return true; }

 private:
  friend class Instance;

  using Pair = std::pair<const Instance*, const Instance*>;

  /// Fewer are tested faster one by one.
  static constexpr std::size_t kIndexedMembers = 64;

  Instance& add(Type type, Point at);
  void enrol(Instance& instance);
  std::unique_ptr<Instance> copy_of(const Instance& instance) const;
  void place(const Placement& placement);
  void set_active(Type type, bool active);
  void go_to_neighbour(int offset);
  /// For the instances that exist when it is called and are active when their turn comes.
  template <class Event>
  void each_active(Event event);

  void run_alarms();
  void run_input_events();
  void run_steps();
  /// The Step of one that may rest, which leaves it out while it does.
  void rest_step(Instance& instance, Rest& rest);
  /// Nothing that its round depends on is near, as it begins to rest.
  bool undisturbed(const Instance& self, const Rest& rest) const;
  /// Nothing has come near it since.
  bool still_undisturbed(const Rest& rest);
  void look_over_fences();
  void run_motion();
  void run_contacts();
  void run_contacts_of(Instance& self);
  /// Of one that may rest, which leaves them out while it does.
  void run_resting_contacts_of(Instance& self, Rest& rest);
  /// Does the work with the instance's searches of the ground noted in its Rest.
  template <class Work>
  void noting(const Instance& instance, Rest& rest, Work work) {
    noting_ = &rest;
    noted_ = &instance;
    work();
    noting_ = nullptr;
    noted_ = nullptr;
  }
  void run_pair(Instance& a, Instance& b);
  void touch(Instance& self, Instance& other, Type as);
  /// After a handler that changed nothing but this instance.
  void kept_to_itself(const Instance& instance);
#ifdef VELTHORN_CHECKS
  using Geometry = std::tuple<const Instance*, double, double, double, double, Sprite, Sprite>;
  /// What the boxes of all other instances follow from.
  std::vector<Geometry> geometry_but(const Instance& self) const;
#endif
  void run_animation();
  void run_outside_room();
  void follow_view();
  void order_by_depth();
  void sweep();

  /// The boxes within `reach` of an instance, less those it is already inside.
  std::vector<Box> obstacles_near(const Instance& self, double reach) const;
  bool blocked(const Box& box, const std::vector<Box>& obstacles) const;

  const Assets& assets_;
  const Registry& registry_;
  Input input_;
  Audio audio_;
  Random random_;

  Room room_{};
  std::optional<Room> next_room_;
  Size room_size_;
  Value room_settings_;
  Terrain terrain_;
  View view_;
  Type followed_ = kNoType;
  Snowfall snowfall_;

  std::vector<std::unique_ptr<Instance>> instances_;  ///< In order of creation, and so of id.
  std::vector<std::vector<Instance*>> members_;       ///< By type, descendants included.
  std::vector<Instance*> leavers_;                    ///< Those with an Outside Room of their own.
  std::vector<Type> thinned_;                         ///< The kinds of those that sweep() removes.
  std::vector<bool> thinning_;                        ///< By type: whether it is among them.
  std::unique_ptr<Instance> terrain_stand_in_;
  mutable StripIndex ground_index_;
  mutable std::vector<std::unique_ptr<MemberIndex>> member_indexes_;  ///< By type, for the most numerous.
  mutable bool ground_index_stale_ = true;
  /// Changes whenever a handler might have changed the room beyond its own instance, and at each step and
  /// contact pass.
  std::uint64_t moment_ = 0;
  /// The Rest of the instance whose step or contacts are running, and the instance, while they note where
  /// it searches the ground.
  Rest* noting_ = nullptr;
  const Instance* noted_ = nullptr;
  Fences fences_;
  bool fences_stale_ = true;
  std::uint64_t fences_looked_at_ = 0;  ///< The moment at which all that might disturb them was looked at.
  std::vector<std::uint64_t> fenced_made_;  ///< By type: its index, when it was looked at.
  std::uint64_t fenced_activations_ = 0;    ///< Those when they were looked at.
  /// Of instances deactivated or activated again, which an index does not notice.
  std::uint64_t activations_ = 0;
  /// The id after that of the last whose Step ran, if that one may rest.
  InstanceId next_rest_step_ = InstanceId::None;
  std::uint32_t last_id_ = 0;
  std::uint64_t last_serial_ = 0;
  bool has_dead_ = false;

  struct DepthRun {
    int depth;
    std::size_t next;  ///< First a count, then where the next of the run goes.
  };

  /// Known by serial, since another may come to stand at the same address.
  struct Drawn {
    Instance* instance;
    std::uint64_t serial;
    int depth;

    bool operator==(const Drawn&) const = default;
  };

  std::vector<Instance*> ordered_;
  std::vector<Drawn> drawing_;       ///< This frame's, in order of creation.
  std::vector<Drawn> last_drawing_;  ///< The last that was put in order.
  std::vector<Instance*> by_depth_;
  std::vector<Instance*> gui_by_depth_;  ///< Those of `by_depth_` with a Draw GUI of their own.
  std::vector<DepthRun> depth_runs_;     ///< In order of their first instance.
  std::vector<std::size_t> run_of_;      ///< By place in `ordered_`.
  std::vector<std::size_t> deepest_first_;
  std::vector<Pair> handled_pairs_;
  DrawList draw_list_;
  std::vector<std::size_t> large_quads_;  ///< Where in it lie those that may hide others, or be hidden.
  std::vector<Cover> covers_;             ///< What small opaque quads in it fill between them.
  HiddenPaint hidden_paint_;
  bool room_drawn_ = false;
  bool skips_drawing_ = false;
  bool ended_ = false;
  std::string error_;
};

}  // namespace engine
