#pragma once

namespace engine {
class GameObject;
}

// Gives a road car template its effects (turbo flames, draft, slipstream, shield, magnet, land and
// turbo explosions, mud dust), its sounds, its shadow, spinning wheels (the children named "Wheel")
// and tunnel lights. Call it once the car's boxes and collider are in place.
void DressRoadCar(engine::GameObject& car);

// Gives a special vehicle the blink of its last seconds (every drawn part of its model "PlayerCar"),
// spinning wheels, a shadow that stays on the road, and its engine and car sounds; its powers
// bring their own effects.
void DressSpecialVehicle(engine::GameObject& vehicle);
