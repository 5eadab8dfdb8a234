#pragma once

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "data/AdsConfigReceivers.h"

// The interstitial policy as the configuration sets it: enabled flag, sessions to skip, caps per
// session and per day, and the enabled trigger points, of which one is chosen per session.
class DurvantInterstitialsManager : public InterstitialsConfigReceiver {
public:
    // Bit flags; the names (compared without regard to case) are the configuration's ids.
    enum class TriggerPoint : int { None = 0, MissionCompleted = 1, BackToMainScreen = 2, LevelUp = 4 };

    DurvantInterstitialsManager();

    void SetConfigParameters(bool isEnabled, int numSessionsToSkip, int maxPerSession, int maxPerDay) override;
    void SetTriggerPointEnabled(const std::string& triggerPointId, bool isEnabled) override;
    void OnConfigParametersParsed() override;

    bool InterstitialsAreEnabled() const { return interstitialsAreEnabled_; }
    int NumSessionsToSkip() const { return numSessionsToSkip_; }
    int MaxPerSession() const { return maxPerSession_; }
    int MaxPerDay() const { return maxPerDay_; }
    bool ParamsParsingIsFinished() const { return paramsParsingIsFinished_; }
    bool IsTriggerPointEnabled(TriggerPoint point) const {
        return (enabledTriggerPoints_ & static_cast<int>(point)) != 0;
    }
    TriggerPoint ChosenTriggerPoint() const { return chosenTriggerPoint_; }

private:
    void chooseTriggerPoint();

    static constexpr std::array<std::string_view, 3> triggerPointNames_ = {"missioncompleted", "backtomainscreen",
                                                                           "levelup"};
    bool paramsParsingIsFinished_ = false;
    bool interstitialsAreEnabled_ = false;
    int numSessionsToSkip_ = 0;
    int maxPerSession_ = 0;
    int maxPerDay_ = 0;
    int enabledTriggerPoints_ = 0;
    TriggerPoint chosenTriggerPoint_ = TriggerPoint::None;
    std::minstd_rand random_;
};
