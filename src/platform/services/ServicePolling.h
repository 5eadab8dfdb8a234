#pragma once

#include "platform/engine/FrameSystem.h"

namespace engine::services {

// Delivers the answers of every process-wide service once per frame, before the fixed steps.
// Services must not be replaced from inside one of their own callbacks.
class ServicePolling : public FrameSystem {
public:
    void frameStart() override;
};

}  // namespace engine::services
