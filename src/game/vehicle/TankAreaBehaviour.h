#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// The tank's shot area, a trigger volume ahead of the tank: traffic cars entering it hear
// "OnTankShotAreaEnter" and leaving it "OnTankShotAreaExit"; it keeps them in a right list
// (lanes 2 to 4) and a left list (lanes 0 and 1).
class TankAreaBehaviour : public engine::Component {
public:
    bool SomeoneInside(bool rightSide) const;
    const std::vector<engine::Ref<engine::GameObject>>& TrafficList(bool rightSide) const {
        return rightSide ? trafficListRight : trafficListLeft;
    }

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    std::vector<engine::Ref<engine::GameObject>> trafficListRight, trafficListLeft;
};
