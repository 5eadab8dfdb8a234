#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/web/WebClient.h"

namespace engine::web {

// The process-wide client that game code starts its requests on.
WebClient& webClient();

// Advances the process-wide client's requests once per frame, before the fixed steps.
class WebPolling : public FrameSystem {
public:
    void frameStart() override { webClient().poll(); }
};

}  // namespace engine::web
