/*
 * Declares the hero's status drawing; forward declarations suffice for both parameters.
 */
#pragma once

namespace engine {
class Canvas;
}

namespace velthorn {

class Player;

void draw_hud(engine::Canvas& canvas, const Player& hero);

}  // namespace velthorn
