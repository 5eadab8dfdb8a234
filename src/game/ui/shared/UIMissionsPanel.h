#pragma once

#include <cstdint>
#include <vector>

#include "game/progression/MissionType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIManager;

// On "UI/MissionsPanel": the missions manager reports here each mission completed during a run.
// The first completion of each type in a run starts the in-run page's mission-passed animation.
// It also holds a banner ("mission_completed" and the mission's description) that slides up,
// stays and slides down for each queued type in turn.
class UIMissionsPanel : public engine::Component {
public:
    enum class AnimationState : std::int32_t { IDLE = 0, ENTER = 1, STAY = 2, LEAVE = 3 };

    // Scene data.
    float panelSpeed = 2;         // units per second of the slide
    float stayYPosition = -3.16f; // shown position
    float stayIdleTime = 2;       // seconds shown

    void ShowMissionsPanel(MissionType type);
    void StartPanelAnimation(MissionType type);
    void OnMissionsPanelEnded();
    void ResetMissionsPanel();

    AnimationState State() const { return state; }
    const std::vector<MissionType>& CompletedTypes() const { return missionsCompletedList; }
    bool PanelUsed() const { return panelUsed; }

    void start() override;
    void update() override;

private:
    void SetY(float y);
    float Y() const;

    std::vector<MissionType> missionsCompletedList;
    bool panelUsed = false;
    engine::Ref<UIManager> uiManager;
    float startYPosition = 0;
    AnimationState state = AnimationState::IDLE;
    float panelTimer = -1;
};
