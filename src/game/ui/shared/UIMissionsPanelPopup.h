#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class UITextField;

// Fills a popup's mission panel from the current location's mission, with the progress the in-run
// page shows, each time the panel is enabled.
class UIMissionsPanelPopup : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> progressGroup, iconMissionCompleted, iconDiamond;
    engine::Ref<UITextField> titleText, descriptionText, progressTextPrefix, progressTextGoal, progressTextPostfix,
        specialText;

    void onEnable() override;

private:
    engine::Routine PlaceProgressLine();
};
