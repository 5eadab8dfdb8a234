/*
 * Forwards interstitial, banner and rewarded-video calls to the shared ad service and loads the
 * next ad from its callbacks. A show call that finds no interstitial or video loaded only requests
 * one, so the caller has to ask again later. An earned reward is left as the IsRewarded flag and
 * not paid out here.
 */
#include "game/ads/Admob_GoogleAds.h"

#include "platform/engine/Log.h"

using engine::services::adService;

void Admob_GoogleAds::start() {
    adService().setListener(this);
    listening = true;
    RequestInterstitial();
    IsRewarded = false;
}

void Admob_GoogleAds::onDestroy() {
    // Only an object that has set itself as listener may remove the listener.
    if (!listening) return;
    adService().setListener(nullptr);
    listening = false;
    if (hasBanner) adService().destroyBanner();
    hasBanner = false;
}

// ---- Interstitials

void Admob_GoogleAds::RequestInterstitial() { adService().loadInterstitial(interstitialAndroidID); }
bool Admob_GoogleAds::IsInterstitialLoaded() const { return adService().isInterstitialLoaded(); }

void Admob_GoogleAds::ShowInterstitial() {
    if (IsInterstitialLoaded()) adService().showInterstitial();
    else RequestInterstitial();
}

void Admob_GoogleAds::onInterstitialFailedToLoad(const std::string& message) {
    engine::logInfo("Interstitial Failed to load: ", message);
    RequestInterstitial();
}

void Admob_GoogleAds::onInterstitialClosed() {
    engine::logInfo("Interstitial Closed event received.");
    RequestInterstitial();
}

// ---- Banner

void Admob_GoogleAds::RequestAndShowBanner() {
    adService().loadBanner(bannerAndroidID, engine::services::BannerPosition::Top);
    // Means requested, not yet loaded; from here on ShowHiddenBanner shows this banner instead of
    // requesting another.
    hasBanner = true;
}

void Admob_GoogleAds::HideBanner() {
    if (hasBanner) adService().hideBanner();
}

void Admob_GoogleAds::ShowHiddenBanner() {
    if (hasBanner) adService().showBanner();
    else RequestAndShowBanner();
}

void Admob_GoogleAds::onBannerFailedToLoad(const std::string& message) {
    engine::logInfo("Banner Failed to load: ", message);
    RequestAndShowBanner();
}

void Admob_GoogleAds::onBannerClosed() { engine::logInfo("Banner Closed event received."); }

// ---- Rewarded videos

void Admob_GoogleAds::RequestRewardBasedVideo() { adService().loadRewardedVideo(rewardedVideoAndroidID); }
bool Admob_GoogleAds::IsRewardedVideoLoaded() const { return adService().isRewardedVideoLoaded(); }

void Admob_GoogleAds::ShowRewardBasedVideo() {
    if (IsRewardedVideoLoaded()) {
        adService().showRewardedVideo();
        return;
    }
    engine::logInfo("Rewarded video not ready yet.");
    RequestRewardBasedVideo();
}

void Admob_GoogleAds::onRewardedVideoRewarded(const std::string&, double) {
    // Among the methods here only start sets this back to false.
    IsRewarded = true;
    engine::logInfo("awarded");
    RequestRewardBasedVideo();
}

// A video closed without a reward gets its replacement from this request.
void Admob_GoogleAds::onRewardedVideoClosed() { RequestRewardBasedVideo(); }
