#pragma once

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/AdsConfigReceivers.h"

// The interstitial policy as the configuration sets it: enabled flag, sessions to skip, caps per
// session and per day, and the enabled trigger points, of which one is chosen at a time; a new
// one after each interstitial and at each session begin. The pages that permit none (the in-run
// page) are only answered. One manager at a time is the Instance.
class DurvantInterstitialsManager : public InterstitialsConfigReceiver {
public:
    // Bit flags; the names (compared without regard to case) are the configuration's ids.
    enum class TriggerPoint : int { None = 0, MissionCompleted = 1, BackToMainScreen = 2, LevelUp = 4 };

    DurvantInterstitialsManager();
    ~DurvantInterstitialsManager() override;
    DurvantInterstitialsManager(const DurvantInterstitialsManager&) = delete;
    DurvantInterstitialsManager& operator=(const DurvantInterstitialsManager&) = delete;

    // The one made last, until it goes; none before.
    static DurvantInterstitialsManager* Instance() { return instance_; }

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

    // Enabled, past the sessions to skip, and under today's and this session's caps.
    bool InterstitialCanBePresented() const;
    bool PassedSessionsToWait() const;
    bool ReachedMaxPerDay() const;
    bool ReachedMaxPerSession() const { return interstitialsInSessionCounter_ >= maxPerSession_; }
    bool DoesPagePermitInterstitial(std::string_view pageName) const;
    bool DoesCurrentPagePermitInterstitials() const;
    // The policy's answer at a trigger point, whichever point it is: whether an interstitial may
    // be presented now. The ad controller asks it for every caller's interstitial.
    bool TriggerInterstitial(TriggerPoint point) const;
    void InterstitialsSessionBegin();
    // Counts one of today's interstitials and one of this session's, and chooses the next point
    // (the ad controller calls it as an interstitial shows).
    void OnInterstitialDismissed();
    int InterstitialsInSession() const { return interstitialsInSessionCounter_; }

private:
    void chooseTriggerPoint();

    static inline DurvantInterstitialsManager* instance_ = nullptr;
    std::vector<std::string> pagesNoInterstitialPermitted_{"IngamePage"};
    int interstitialsInSessionCounter_ = 0;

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
