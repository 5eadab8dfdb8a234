#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/ui/shared/DriverMission.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"

class UITextField;

namespace engine::render {
class Animation;
}

// The mission panel of the garage, the booster shop and the reward page: the current location's
// mission with its reward, a new-mission animation the first time a mission is shown for a
// location (remembered across restarts), and on the reward page the result and the reward
// animation (experience or coins, the special mission's diamonds, fireworks).
class UINewMissionsPanel : public engine::Component {
public:
    static constexpr const char* kNormalClip = "MissionPanel@";
    static constexpr const char* kNewMissionClip = "MissionPanelNewMission@";

    static void describe(auto& c) {
        c.message("ResetRewardDiamond", &UINewMissionsPanel::ResetRewardDiamond);
        c.message("SkipNewMissionAnim", &UINewMissionsPanel::SkipNewMissionAnim);
        c.message("StartMissionRewardAnimation", &UINewMissionsPanel::StartMissionRewardAnimation);
    }

    // Scene data.
    engine::Ref<engine::render::Animation> Anim;  // may be missing
    engine::Ref<UITextField> NewMissionText;      // may be missing
    engine::Ref<UITextField> titleText, descriptionText, rewardText, rewardValue;
    engine::Ref<engine::GameObject> coinsRewardItem, expRewardItem, gemsRewardItem, missionCompletedItem;
    engine::Ref<UITextField> progressTextPrefix, progressTextGoal, progressTextPostfix;
    engine::Ref<engine::GameObject> progressGroup;
    engine::render::Sprite missionFailedSprite, missionCompletedSprite;
    std::vector<engine::Ref<engine::GameObject>> MissionPanelActiveStuff, MissionPanelNewActiveStuff;

    static constexpr const char* kOldMissKey_base = "koldm_id";
    // The stored-settings key of the mission last shown for a location.
    static std::string OldMissionKey(Environments environment);

    void UpdatePanel(const DriverMission& mission);
    void SkipNewMissionAnim();
    void UpdateRewardPanel(const DriverMission& mission, bool isOnReward);
    void UpdateRewardPanelForcePassed(const DriverMission& mission);
    void ResetRewardDiamond();
    void StartMissionRewardAnimation(DriverMission mission);
    void SetRewardItem(const DriverMission& mission, bool isOnReward);

    const std::string& OldMissionId(Environments environment) const;

    void awake() override;
    void update() override;
    void onDisable() override;

private:
    engine::Routine MissionRewardAnimation(DriverMission mission);
    void FindDiamond(const char* diamondPath, const char* textPath);
    void SetNormalLook();
    void HideRewardItems();
    void ShowResult(bool completed);
    void LayOutProgress(int progress, int goal, bool mayWait = true);
    void Fireworks();

    engine::Ref<engine::GameObject> diamondIcon;
    engine::Ref<UITextField> specialText;
    std::map<Environments, std::string> m_kOldMissions;
    bool normalClipQueued = false;
    bool progressGroupPlaced = false;
    float progressGroupX = 0;  // where the group stood before its first lay-out
    std::optional<std::pair<int, int>> pendingProgress_;  // progress and goal to lay out again
};
