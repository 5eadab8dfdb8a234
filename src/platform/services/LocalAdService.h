#pragma once

#include <cstdint>
#include <string>

#include "platform/services/AdService.h"
#include "platform/services/DeferredCalls.h"

namespace engine::services {

// Ads without an ad network: loads succeed after a short pretend wait and "showing" logs a
// placeholder that closes on the next poll, a rewarded video paying its reward first.
// Tests script load failures and a video closed before its reward.
class LocalAdService : public AdService {
public:
    explicit LocalAdService(std::uint64_t loadDelayMilliseconds = 200);

    void setListener(AdListener* listener) override { listener_ = listener; }
    void loadInterstitial(std::string_view unitId) override;
    bool isInterstitialLoaded() const override { return interstitial_ == AdState::Loaded; }
    void showInterstitial() override;
    void loadRewardedVideo(std::string_view unitId) override;
    bool isRewardedVideoLoaded() const override { return rewardedVideo_ == AdState::Loaded; }
    void showRewardedVideo() override;
    void poll() override { deferred_.runDue(); }

    // Scripting
    void failNextLoads(int count, std::string message = "No fill");
    void skipNextReward() { skipNextReward_ = true; }

private:
    enum class AdState { None, Loading, Loaded, Showing };

    bool takeLoadFailure();
    void notify(void (AdListener::*handler)());

    std::uint64_t loadDelay_;
    AdListener* listener_ = nullptr;
    AdState interstitial_ = AdState::None;
    AdState rewardedVideo_ = AdState::None;
    int interstitialGeneration_ = 0;
    int failuresLeft_ = 0;
    std::string failureMessage_;
    bool skipNextReward_ = false;
    DeferredCalls deferred_;
};

}  // namespace engine::services
