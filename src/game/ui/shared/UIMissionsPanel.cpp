/*
 * Queues completed mission types and drives a banner through entering, staying and leaving.
 * ShowMissionsPanel() adds a type and notifies the active page if the banner is free;
 * StartPanelAnimation() fills in the texts and starts the slide, which update() then moves on the
 * master clock. When the banner is back down, OnMissionsPanelEnded() removes the front type and
 * starts the next. Leaving the in-run page drops the queue.
 */
#include "game/ui/shared/UIMissionsPanel.h"

#include <algorithm>

#include "game/run/MasterClock.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UILayoutAndScaling.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

void UIMissionsPanel::ShowMissionsPanel(MissionType type) {
    // A type still in the queue is not added again and sends no second message.
    if (std::find(missionsCompletedList.begin(), missionsCompletedList.end(), type) != missionsCompletedList.end())
        return;
    missionsCompletedList.push_back(type);
    if (!panelUsed) SharedUI::SendToActivePage("StartMissionPassedAnimation");
}

void UIMissionsPanel::start() {
    if (!uiManager) uiManager = UIManager::Instance();
    // The resting height is read before any slide; LEAVE ends there and every reset returns to it,
    // so it has to lie below stayYPosition.
    startYPosition = Y();
    if (!uiManager) return;
    for (const char* text : {"titleText", "missionText"})
        if (auto* layout = SharedUI::ChildComponent<UILayoutAndScaling>(gameObject(), text))
            layout->UpdateLayoutAndScaling(uiManager->HeightScale(), uiManager->AspectScale());
}

float UIMissionsPanel::Y() const { return transform().localPosition().y; }

void UIMissionsPanel::SetY(float y) {
    const engine::Vec3 at = transform().localPosition();
    transform().setLocalPosition({at.x, y, at.z});
}

void UIMissionsPanel::update() {
    if (!uiManager) uiManager = UIManager::Instance();
    if (!uiManager || uiManager->ActivePageName() != "IngamePage") {
        ResetMissionsPanel();
        return;
    }
    const float dt = MasterDeltaTime();
    switch (state) {
        case AnimationState::ENTER:
            SetY(Y() + panelSpeed * dt);
            // The last step usually overshoots, so the height is set to the exact stay position.
            // From -5.16 at speed 2, the banner needs one second to reach -3.16.
            if (Y() >= stayYPosition) {
                state = AnimationState::STAY;
                panelTimer = stayIdleTime;
                SetY(stayYPosition);
            }
            break;
        case AnimationState::STAY:
            panelTimer -= dt;
            if (panelTimer < 0) state = AnimationState::LEAVE;
            break;
        case AnimationState::LEAVE:
            SetY(Y() - panelSpeed * dt);
            if (Y() <= startYPosition) OnMissionsPanelEnded();
            break;
        case AnimationState::IDLE:
            break;
    }
}

void UIMissionsPanel::ResetMissionsPanel() {
    // Called on every update outside the in-run page, so an empty queue returns at once.
    if (missionsCompletedList.empty()) return;
    missionsCompletedList.clear();
    panelUsed = false;
    state = AnimationState::IDLE;
    SetY(startYPosition);
}

void UIMissionsPanel::OnMissionsPanelEnded() {
    state = AnimationState::IDLE;
    SetY(startYPosition);
    // The finished type must go before the front is read, or the same banner would start again.
    if (!missionsCompletedList.empty()) missionsCompletedList.erase(missionsCompletedList.begin());
    if (!missionsCompletedList.empty()) StartPanelAnimation(missionsCompletedList.front());
    else panelUsed = false;
}

void UIMissionsPanel::StartPanelAnimation(MissionType type) {
    panelUsed = true;
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    const auto missions = progression ? progression->ActiveMissions() : std::vector<DriverMission>{};
    const auto found = std::find_if(missions.begin(), missions.end(), [type](const DriverMission& m) { return m.type == type; });
    if (found != missions.end()) {
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "titleText"),
                          SharedUI::Translate("mission_completed"));
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "missionText"), found->description);
    } else {
        // Only the texts are skipped: the slide still runs, so its end removes this type and the
        // queue moves on.
        engine::logError("Mission completed error: no active mission found -> ", static_cast<int>(type));
    }
    state = AnimationState::ENTER;
}
