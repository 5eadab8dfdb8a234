#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"

class PlayerKinematics;

namespace engine {
class GameObject;
}

// The fire truck's water cannon. While the truck is on its lane a stream, a capsule swept from 4 m
// ahead of the truck along the cannon's direction, hoses off every traffic car it touches
// ("OnFiretruckHit", each frame the car stays in it); holding left or right turns the cannon that
// way up to a limit. During a lane change the cannon points straight ahead. Its siren sounds while
// it is enabled.
class FiretruckBehaviour : public engine::Component {
public:
    static constexpr float kStreamRadius = 1.5f;
    static constexpr float kStreamHeight = 1;
    static constexpr float kStreamStart = 4;  // metres ahead of the truck

    static void describe(auto& c) {
        c.message("OnLeftInputDown", &FiretruckBehaviour::OnLeftInputDown);
        c.message("OnLeftInputUp", &FiretruckBehaviour::OnLeftInputUp);
        c.message("OnRightInputDown", &FiretruckBehaviour::OnRightInputDown);
        c.message("OnRightInputUp", &FiretruckBehaviour::OnRightInputUp);
        c.reference(&FiretruckBehaviour::waterCannon);
    }

    // Template values.
    engine::Ref<engine::GameObject> waterCannon;  // its forward direction is the stream's
    float cannonSpeed = 45;  // degrees per second
    float maxRotation = 10;  // limit on the cannon's yaw measure
    float waterStreamDistance = 10;

    int WaterStreamDirection() const { return waterStreamDirection; }

    void start() override;
    void update() override;
    void onEnable() override;   // the siren
    void onDisable() override;

private:
    void OnLeftInputDown() { inputLeft = true; }
    void OnLeftInputUp() { inputLeft = false; }
    void OnRightInputDown() { inputRight = true; }
    void OnRightInputUp() { inputRight = false; }
    void Stream();
    void Turn(float dt);

    engine::Ref<PlayerKinematics> kinematics;
    engine::LayerMask ignoreLayers = 0;
    bool inputLeft = false, inputRight = false;
    int waterStreamDirection = 0;  // this frame's turn: -1 left, 0 none, 1 right
};
