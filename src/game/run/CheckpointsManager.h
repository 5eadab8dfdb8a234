#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Checkpoint;
class LevelObject;

// Reports moving level objects entering and leaving its zones: "OnCheckpointEnter" and
// "OnCheckpointExit" with the zone.
class CheckpointsManager : public engine::Component {
public:
    const std::vector<engine::Ref<Checkpoint>>& Checkpoints() const { return checkpoints_; }

    void awake() override;
    void lateUpdate() override;

private:
    void Check(Checkpoint& zone);

    std::vector<engine::Ref<Checkpoint>> checkpoints_;
    std::vector<LevelObject*> found_;
};
