/*
 * Keeps two lists of the traffic cars inside a trigger volume: the enter callback picks a list by
 * the car's lane at that moment, the exit callback takes the car out again, and SomeoneInside
 * queries one side.
 */
#include "game/vehicle/TankAreaBehaviour.h"

#include <algorithm>

#include "game/traffic/OpponentKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace {

using List = std::vector<engine::Ref<engine::GameObject>>;

bool Remove(List& list, const engine::GameObject& car) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& ref) { return ref.get() == &car; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace

void TankAreaBehaviour::start() {
    trafficListRight.clear();
    trafficListLeft.clear();
}

bool TankAreaBehaviour::SomeoneInside(bool rightSide) const {
    const List& list = rightSide ? trafficListRight : trafficListLeft;
    // An entry whose reference has become empty does not count, so a list that still has entries
    // can answer false.
    return std::any_of(list.begin(), list.end(), [](const auto& ref) { return static_cast<bool>(ref); });
}

void TankAreaBehaviour::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& car = other.gameObject();
    if (!car.compareTag("Traffic")) return;
    engine::send(car, "OnTankShotAreaEnter");
    const OpponentKinematics* traffic = car.getComponent<OpponentKinematics>();
    // A car without OpponentKinematics is filed on the left.
    const bool right = traffic && traffic->CurrentLane() > 1;
    (right ? trafficListRight : trafficListLeft).emplace_back(&car);
}

void TankAreaBehaviour::onTriggerExit(engine::Collider& other) {
    engine::GameObject& car = other.gameObject();
    if (!car.compareTag("Traffic")) return;
    engine::send(car, "OnTankShotAreaExit");
    // The car may have changed lanes since it entered, so both lists are searched instead of
    // reading the lane again.
    if (!Remove(trafficListLeft, car)) Remove(trafficListRight, car);
}
