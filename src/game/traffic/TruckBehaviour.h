#pragma once

#include "data/TrasformType.h"
#include "platform/engine/Component.h"

// A transforming truck: the car that drives into its trigger takes its special vehicle.
class TruckBehaviour : public engine::Component {
public:
    using TrasformType = ::TrasformType;

    // The special vehicle the booster shop picked for the special-car booster; None when none.
    static inline TrasformType randomTruckFromInAppPage = TrasformType::None;

    TrasformType transformType = TrasformType::None;  // scene data

    // The car tagged "Player" is told what it turns into, and the run controller gets
    // "OnChangeCarEvent" with the truck's world position.
    void onTriggerEnter(engine::Collider& other) override;
};
