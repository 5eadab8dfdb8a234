#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Checkline;
class LevelObject;

// Reports moving level objects crossing its gates: "OnCheckline" with a Message, once per crossing.
class ChecklinesManager : public engine::Component {
public:
    struct Message {
        engine::Ref<Checkline> checkline;
        bool front = false;  // crossed in the direction of the gate's perpendicular axis
    };

    const std::vector<engine::Ref<Checkline>>& Checklines() const { return checklines_; }

    void awake() override;
    void lateUpdate() override;

private:
    void Check(Checkline& gate);

    std::vector<engine::Ref<Checkline>> checklines_;
    std::vector<LevelObject*> found_;
};
