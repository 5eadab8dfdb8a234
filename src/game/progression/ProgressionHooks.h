#pragma once

#include "core/HookHandle.h"
#include "data/ProgressionLink.h"
#include "platform/engine/Component.h"

// Installs what the profile, the special vehicles, the run and the UI toolkit tell progression
// (ProgressionLink): level rewards, the missions' preferences and traffic reports, achievements,
// the economy's prices, and the rank's load and save with the profile. Installed from waking on, before the profile is loaded, until destroyed.
class ProgressionHooks : public engine::Component {
public:
    static void describe(auto& c) { c.order(-990); }  // after the data loader, before the profile loads

    void awake() override;
    void onDestroy() override;

private:
    class Link : public ProgressionLink {
    public:
        void OnSpecialVehicleBought(int unlockAtLevel) override;
        void AddMissionSpecialVehicleConstrain(CarId carId) override;
        void AddMissionTierConstrain(int tier) override;
        void OnDestroyCarsSpecialWrongLane(CarId carId, int lane) override;
        void OnDestroyCarsSpecialVehicle(CarId carId) override;
        void OnDestroyCarsTurboWrongLane(std::int32_t missionType, int lane) override;
        void AchievementEvent(AchievementType type, float value) override;
        int GetSpecialVehicleUpgradePrice(CarId carId, int level) const override;
        int GetDiamondsForLevelUp(int level) const override;
        void OnPlayerLevelUp(int newLevel) override;
        void LoadRank() override;
        void SaveRank() override;
    };

    Link link_;
    QRT::Core::HookHandle handle_;
};
