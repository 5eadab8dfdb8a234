#pragma once

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServicePolling.h"

namespace content_testing {

// Local ads that load at once and stay up until closed, as in a window, with the polling that
// answers them: installed before the boot, removed after the game's tear-down.
class HeldLocalAds {
public:
    engine::services::LocalAdService& Install(engine::Engine& engine) {
        auto local = std::make_unique<engine::services::LocalAdService>(0);
        engine::services::LocalAdService& ads = *local;
        ads.setHoldShownAds(true);
        engine::services::installAdService(std::move(local));
        engine.addSystem(polling_);
        return ads;
    }
    void Remove(engine::Engine& engine) {
        engine.removeSystem(polling_);
        engine::services::installAdService(nullptr);
    }

private:
    engine::services::ServicePolling polling_;
};

}  // namespace content_testing
