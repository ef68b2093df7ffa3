/*
 * Builds a JSON snapshot of the running game, from the frame count and room down to its instances,
 * active or not, except terrain painters. state_json lays out the outer keys and calls the
 * describe overloads for the parts, passing positions and speeds through number. Keys print in the
 * order they are added, since the JSON type is the ordered one.
 */
#include "drive/state_json.h"

#include <nlohmann/json.hpp>

#include "app/application.h"
#include "common/actor.h"

namespace velthorn {
namespace {

using Json = nlohmann::ordered_json;

/// Whole numbers print without a fraction, and others without the dust of repeated addition.
Json number(double value) {
  // 0.1 + 0.2 scales and rounds to 300000, then gives 0.3; 2.9999999999 becomes 3 and prints
  // without a fraction.
  const double tidy = std::round(value * 1e6) / 1e6;
  return tidy == std::floor(tidy) ? Json(std::llround(tidy)) : Json(tidy);
}

Json describe(const Globals& g) {
  return {{"PlayerHp", g.PlayerHp},         {"PlayerMaxHp", g.PlayerMaxHp},
          {"PlayerMana", g.PlayerMana},     {"PlayerMaxMana", g.PlayerMaxMana},
          {"SwordUpgrade", g.SwordUpgrade}, {"PowerStone", g.PowerStone},
          {"Dash", g.Dash ? 1 : 0},         {"gold", g.gold},
          {"currentGold", g.currentGold},   {"level", g.level},
          {"jail_GUI", g.jail_GUI}};
}

Json describe(const Instance& instance) {
  const Box box = instance.box();
  const auto* object = instance.as<Object>();
  Json json{
      {"type", name_of(instance.type())},
      {"active", instance.active()},
      {"x", number(instance.x)},
      {"y", number(instance.y)},
      {"box", {box.left, box.top, box.right, box.bottom}},
      {"facing", object ? object->look() : sign(instance.scale_x)},
      {"sprite", instance.sprite == kNoSprite ? "" : instance.world().assets().sprite(instance.sprite).name},
      {"image", number(instance.frame)}};
  // Keys from here on depend on the instance: hspd and vspd need a Body, hp needs a Health, and an
  // actor in State::none gets no state key.
  if (const auto* body = instance.as<Body>()) {
    json["hspd"] = number(body->hspd);
    json["vspd"] = number(body->vspd);
  }
  if (const auto* actor = instance.as<Actor>(); actor && actor->state != State::none) {
    // Printed as the enumerator's number, so renumbering State changes the output.
    json["state"] = static_cast<int>(actor->state);
  }
  if (const auto* health = instance.as<Health>()) json["hp"] = number(health->hp);
  return json;
}

}  // namespace

std::string state_json(Application& application) {
  Game& game = application.game();
  const Rect& view = game.view().area();
  // Both lists start as empty arrays, which fixes their place in the key order and prints [] when
  // nothing is added.
  Json json{{"frame", application.frames_run()},
            {"room", name_of(game.room())},
            {"size", {number(game.room_size().width), number(game.room_size().height)}},
            {"view", {number(view.x), number(view.y), number(view.width), number(view.height)}},
            {"sounds", Json::array()},
            {"globals", describe(game.globals)},
            {"instances", Json::array()}};
  for (const Sound sound : game.audio().playing()) json["sounds"].push_back(name_of(sound));
  for (const Instance* instance : game.all_active_or_not()) {
    if (instance->type() != Type::Terrain_Painter) json["instances"].push_back(describe(*instance));
  }
  return json.dump();
}

}  // namespace velthorn
