#pragma once

namespace engine {
class GameObject;
}

// Gives a road car template its effects (turbo flames, draft, slipstream, shield, magnet, land and
// turbo explosions, mud dust), its sounds, its shadow, spinning wheels (the children named "Wheel")
// and tunnel lights. Call it once the car's boxes and collider are in place.
void DressRoadCar(engine::GameObject& car, float wheelRadius);
