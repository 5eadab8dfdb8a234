#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIButton;
namespace engine::render {
class Animation;
}

// Stops a set of animations while a button is disabled and plays them again when it is enabled,
// each time from the first frame unless told otherwise.
class StopAnimOnButtonDisable : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("StopAnim", &StopAnimOnButtonDisable::StopAnim);
        c.message("ResumeAnim", &StopAnimOnButtonDisable::ResumeAnim);
    }

    // Scene data.
    engine::Ref<UIButton> Button;
    std::vector<engine::Ref<engine::render::Animation>> Animations;
    bool RewindOnStop = true;
    bool RewindOnEnable = true;

    void StopAnim();
    void ResumeAnim();

    void start() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;
};
