/*
 * Tracks the interstitial, the rewarded video and the banner as states, with timed steps put off
 * through deferred_. A load sets Loading at once and posts the call that settles it as loaded or
 * failed; showing a full-screen ad takes it from Loaded to Showing, and closing it returns it to
 * None. Posted calls run from poll, so no load finishes without polling.
 */
#include "platform/services/LocalAdService.h"

#include <utility>

#include "platform/engine/Log.h"

namespace engine::services {

LocalAdService::LocalAdService(std::uint64_t loadDelayMilliseconds) : loadDelay_(loadDelayMilliseconds) {}

void LocalAdService::failNextLoads(int count, std::string message) {
    failuresLeft_ = count;
    failureMessage_ = std::move(message);
}

// Uses up one scripted failure. The count is shared by all three kinds of ad and is taken when a
// load settles, so it also hits loads asked for before failNextLoads.
bool LocalAdService::takeLoadFailure() {
    if (failuresLeft_ <= 0) return false;
    --failuresLeft_;
    return true;
}

void LocalAdService::notify(void (AdListener::*handler)()) {
    if (listener_) (listener_->*handler)();
}

void LocalAdService::loadInterstitial(std::string_view /*unitId*/) {
    interstitial_ = AdState::Loading;
    // Two loads in a row get generations 1 and 2; the first call then sees 2, returns, and leaves
    // the scripted failures to the second.
    const int generation = ++interstitialGeneration_;
    deferred_.post(
        [this, generation] {
            if (generation != interstitialGeneration_) return;  // replaced by a newer request
            if (takeLoadFailure()) {
                interstitial_ = AdState::None;
                if (listener_) listener_->onInterstitialFailedToLoad(failureMessage_);
                return;
            }
            interstitial_ = AdState::Loaded;
            notify(&AdListener::onInterstitialLoaded);
        },
        loadDelay_);
}

void LocalAdService::showInterstitial() {
    if (interstitial_ != AdState::Loaded) return;
    interstitial_ = AdState::Showing;
    logInfo("Local ads: showing a placeholder interstitial");
    if (!holdShownAds_) deferred_.post([this] { closeInterstitial(); });
}

void LocalAdService::closeInterstitial() {
    if (interstitial_ != AdState::Showing) return;
    // The state is reset before the listener hears of it, so a load started from the handler is
    // not overwritten.
    interstitial_ = AdState::None;
    notify(&AdListener::onInterstitialClosed);
}

void LocalAdService::loadRewardedVideo(std::string_view /*unitId*/) {
    // With one load at a time, no older call can be waiting, so no generation number is needed
    // here.
    if (rewardedVideo_ != AdState::None) return;
    rewardedVideo_ = AdState::Loading;
    deferred_.post(
        [this] {
            if (takeLoadFailure()) {
                rewardedVideo_ = AdState::None;
                if (listener_) listener_->onRewardedVideoFailedToLoad(failureMessage_);
                return;
            }
            rewardedVideo_ = AdState::Loaded;
            notify(&AdListener::onRewardedVideoLoaded);
        },
        loadDelay_);
}

void LocalAdService::showRewardedVideo() {
    if (rewardedVideo_ != AdState::Loaded) return;
    rewardedVideo_ = AdState::Showing;
    logInfo("Local ads: showing a placeholder rewarded video");
    // The skip is used up at showing time; rewardDue_ carries the outcome until the video closes.
    rewardDue_ = !std::exchange(skipNextReward_, false);
    deferred_.post([this] {
        notify(&AdListener::onRewardedVideoOpened);
        notify(&AdListener::onRewardedVideoStarted);
        if (!holdShownAds_) closeRewardedVideo();
    });
}

void LocalAdService::closeRewardedVideo() {
    if (rewardedVideo_ != AdState::Showing) return;
    rewardedVideo_ = AdState::None;
    // Clearing the flag while reading it keeps one showing from paying twice.
    if (std::exchange(rewardDue_, false) && listener_) listener_->onRewardedVideoRewarded("reward", 1);
    notify(&AdListener::onRewardedVideoClosed);
}

void LocalAdService::loadBanner(std::string_view /*unitId*/, BannerPosition position) {
    banner_ = AdState::Loading;
    bannerHidden_ = false;
    bannerPosition_ = position;
    const int generation = ++bannerGeneration_;
    deferred_.post(
        [this, generation] {
            if (generation != bannerGeneration_) return;  // replaced or destroyed meanwhile
            if (takeLoadFailure()) {
                banner_ = AdState::None;
                if (listener_) listener_->onBannerFailedToLoad(failureMessage_);
                return;
            }
            banner_ = AdState::Loaded;
            logInfo("Local ads: showing a placeholder banner");
            notify(&AdListener::onBannerLoaded);
        },
        loadDelay_);
}

void LocalAdService::destroyBanner() {
    banner_ = AdState::None;
    bannerHidden_ = false;
    // Outdates a load still waiting, which would otherwise bring the banner back after it was
    // destroyed.
    ++bannerGeneration_;
}

std::shared_ptr<const AdServerRequest> LocalAdService::getFromAdServer(std::string url, bool decodesImage) {
    // The caller gets the request before it is answered. The posted call shares ownership, so the
    // request lives until then even if the caller lets go.
    auto request = std::make_shared<AdServerRequest>(std::move(url));
    deferred_.post([this, request, decodesImage] { adServer_.answer(*request, decodesImage); }, loadDelay_);
    return request;
}

void LocalAdService::closeShownAd() {
    closeInterstitial();
    closeRewardedVideo();
}

}  // namespace engine::services
