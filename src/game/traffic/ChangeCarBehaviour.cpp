/*
 * Filters what touches the trigger down to a lifted or jumping road car, tells that player about
 * the truck, broadcasts the position of the carried vehicle to the level and has the truck remove
 * its fake car.
 */
#include "game/traffic/ChangeCarBehaviour.h"

#include "core/level/LevelRoot.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void ChangeCarBehaviour::awake() {
    if (engine::Transform* parent = transform().parent()) truck_ = &parent->gameObject();
}

void ChangeCarBehaviour::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* truck = truck_.get();
    if (!triggerActive_ || !truck) return;
    // The collider may belong to a part of the car, so tag and components are read from the
    // rigidbody's object where there is one.
    engine::Rigidbody* body = other.attachedRigidbody();
    engine::GameObject& car = body ? body->gameObject() : other.gameObject();
    PlayerKinematics* player = car.getComponent<PlayerKinematics>();
    if (!car.compareTag("Player") || !player || player->carId == CarId::Ufo || player->carId == CarId::Plane) return;
    if (!player->IsLifting() && !player->IsJumping()) return;
    const TruckBehaviour* behaviour = truck->getComponent<TruckBehaviour>();
    if (!behaviour) return;
    // Disarmed before the calls below, so another contact finds the trigger off.
    triggerActive_ = false;
    player->OnTruckEnter(*truck);
    // A zero position would mean a return to the road car: only a truck with its model swaps.
    const engine::Vec3 at = behaviour->FakeCarPosition();
    if (at != engine::Vec3::zero())
        if (LevelRoot* root = LevelRoot::Instance()) engine::broadcast(root->gameObject(), "OnChangeCarEvent", at);
    engine::send(*truck, "RemoveFakeCar");
}
