#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/AdServerRequest.h"

namespace engine::services {

// What the ad service reports back, always from its poll on the main thread. Every handler
// does nothing unless overridden.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onInterstitialLoaded() {}
    virtual void onInterstitialFailedToLoad(const std::string& /*message*/) {}
    virtual void onInterstitialClosed() {}
    virtual void onRewardedVideoLoaded() {}
    virtual void onRewardedVideoFailedToLoad(const std::string& /*message*/) {}
    virtual void onRewardedVideoOpened() {}
    virtual void onRewardedVideoStarted() {}
    virtual void onRewardedVideoRewarded(const std::string& /*rewardType*/, double /*amount*/) {}
    virtual void onRewardedVideoClosed() {}
    virtual void onRewardedVideoLeftApplication() {}
    virtual void onBannerLoaded() {}
    virtual void onBannerFailedToLoad(const std::string& /*message*/) {}
    virtual void onBannerClosed() {}  // the player came back from the banner's page
};

// Where a banner stands: across the top or the bottom edge of the screen.
enum class BannerPosition { Top, Bottom };

// Interstitial and rewarded-video ads, one of each loaded at a time, and one banner of the
// screen's width.
class AdService {
public:
    virtual ~AdService() = default;
    // `listener` must outlive the service or be replaced (null detaches).
    virtual void setListener(AdListener* listener) = 0;
    virtual void loadInterstitial(std::string_view unitId) = 0;  // drops the previous one
    virtual bool isInterstitialLoaded() const = 0;
    virtual void showInterstitial() = 0;                         // nothing unless loaded
    virtual void loadRewardedVideo(std::string_view unitId) = 0;
    virtual bool isRewardedVideoLoaded() const = 0;
    virtual void showRewardedVideo() = 0;                        // nothing unless loaded
    // A new banner at the edge (the previous one goes), shown once it has loaded unless hidden
    // meanwhile.
    virtual void loadBanner(std::string_view unitId, BannerPosition position) = 0;
    virtual void showBanner() = 0;  // a hidden banner comes back; nothing without one
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;
    virtual bool isBannerShown() const = 0;  // loaded and not hidden
    virtual BannerPosition bannerPosition() const = 0;
    // The ad server of sponsor billboards: a GET of a zone's delivery script, of the image it
    // names (decoded when asked) or of its impression tracker, finished by a later poll.
    virtual std::shared_ptr<const AdServerRequest> getFromAdServer(std::string url, bool decodesImage) = 0;
    virtual void poll() = 0;
};

// The process-wide ad service: the one installed last, or a LocalAdService while none is.
AdService& adService();
void installAdService(std::unique_ptr<AdService> replacement);

}  // namespace engine::services
