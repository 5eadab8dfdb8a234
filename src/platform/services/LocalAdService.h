#pragma once

#include <cstdint>
#include <string>

#include "platform/services/AdService.h"
#include "platform/services/DeferredCalls.h"
#include "platform/services/LocalAdServer.h"

namespace engine::services {

// Ads without an ad network: loads succeed after a short pretend wait and "showing" logs a
// placeholder that closes on the next poll, a rewarded video paying its reward first. While shown
// ads are held (a desktop window, where a panel stands for the ad), one stays up until
// closeShownAd. A banner only reports whether it shows and where (the window draws a strip). Tests script load failures and a video closed before its reward. The ad server
// of billboards is a LocalAdServer, answering after the same wait.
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
    void loadBanner(std::string_view unitId, BannerPosition position) override;
    void showBanner() override { bannerHidden_ = false; }
    void hideBanner() override { bannerHidden_ = true; }
    void destroyBanner() override;
    bool isBannerShown() const override { return banner_ == AdState::Loaded && !bannerHidden_; }
    BannerPosition bannerPosition() const override { return bannerPosition_; }
    std::shared_ptr<const AdServerRequest> getFromAdServer(std::string url, bool decodesImage) override;
    void poll() override { deferred_.runDue(); }

    // Scripting
    void failNextLoads(int count, std::string message = "No fill");
    void skipNextReward() { skipNextReward_ = true; }

    // Held ads: shown until closed, a rewarded video paying its reward (unless skipped) on close.
    void setHoldShownAds(bool hold) { holdShownAds_ = hold; }
    bool holdsShownAds() const { return holdShownAds_; }
    bool isShowingAd() const { return interstitial_ == AdState::Showing || rewardedVideo_ == AdState::Showing; }
    void closeShownAd();

    LocalAdServer& adServer() { return adServer_; }

private:
    enum class AdState { None, Loading, Loaded, Showing };

    bool takeLoadFailure();
    void notify(void (AdListener::*handler)());
    void closeInterstitial();
    void closeRewardedVideo();

    std::uint64_t loadDelay_;
    AdListener* listener_ = nullptr;
    AdState interstitial_ = AdState::None;
    AdState rewardedVideo_ = AdState::None;
    int interstitialGeneration_ = 0;
    AdState banner_ = AdState::None;
    int bannerGeneration_ = 0;
    bool bannerHidden_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    int failuresLeft_ = 0;
    std::string failureMessage_;
    bool skipNextReward_ = false;
    bool rewardDue_ = false;
    bool holdShownAds_ = false;
    LocalAdServer adServer_;
    DeferredCalls deferred_;
};

}  // namespace engine::services
