#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class PlayerKinematics;

// A friend's roadside marker: gone once the car is 30 m past it.
class FriendMarkerBehaviour : public engine::Component {
public:
    static constexpr float kRemoveDistance = 30;

    static void describe(auto& c) { c.message("OnChangePlayerCar", &FriendMarkerBehaviour::FindPlayer); }

    void start() override;
    void update() override;

private:
    void FindPlayer();

    engine::Ref<PlayerKinematics> player_;
};
