#pragma once

#include <string>

#include "platform/engine/Component.h"

// The platform's own leaderboards and achievements: there are none, so every call does nothing.
class DurvantSocial : public engine::Component {
public:
    static DurvantSocial* Instance() { return instance_; }

    void Init() {}
    void ReportAchievementDone(const std::string& /*achievementId*/, float /*percent*/) {}
    std::string GetAchievementID(int /*achievementType*/) const { return {}; }
    // No id has a type: -1, and a failed check in debug builds.
    int GetAchievementType(const std::string& achievementId) const;
    void ShowLeaderboards() {}
    void ShowAchievements() {}

    void awake() override;
    void onDestroy() override;

private:
    static inline DurvantSocial* instance_ = nullptr;
};
