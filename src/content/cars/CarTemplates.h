#pragma once

#include <vector>

#include "data/identifiers/RunIdentifiers.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The player's car templates: inactive objects, named after their car id and on the "Player"
// layer, that the run controller copies for a race. Each is built from boxes in its own shape and
// colours and carries a box collider, a 100 kg rigid body kept on the road (no gravity), the car
// controller, its draft, inputs and track follower (NeverendingPlayer), and the two rear slipstream
// nodes. Road cars also carry their PlayerGameData: the locale key of their name and their upgrade
// bounds (the same as the configuration's catalogue). The special vehicles keep their models under
// the child "PlayerCar" and carry the components of their powers: the tank's gun and shot area, the
// fire truck's water cannon, the ufo's flight, sway and beam, and the plane's flight, guns and shadow.
engine::GameObject& BuildCarTemplate(CarId id, engine::Transform* parent = nullptr);

// The twenty road cars, in car id order.
std::vector<engine::GameObject*> BuildRoadCarTemplates(engine::Transform* parent = nullptr);

// The five special vehicles in the run controller's order: bigfoot, tank, fire truck, ufo, plane.
std::vector<engine::GameObject*> BuildSpecialVehicleTemplates(engine::Transform* parent = nullptr);
