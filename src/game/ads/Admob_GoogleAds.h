#pragma once

#include <string>

#include "core/PersistentSingleton.h"
#include "platform/services/AdService.h"

// A plainer wrapper of the ad service than AdmobControl, made when first asked for: an
// interstitial, a banner at the top and a rewarded video whose reward only raises IsRewarded.
// Nothing in the game places or asks for one. The ad service reports to one listener, so while
// this wrapper runs AdmobControl hears nothing.
class Admob_GoogleAds : public _CustomUtilities::PersistentSingleton<Admob_GoogleAds>,
                        private engine::services::AdListener {
public:
    // Ad unit identifiers of the build.
    std::string interstitialAndroidID = "durvant-interstitial";
    std::string bannerAndroidID = "durvant-banner";
    std::string rewardedVideoAndroidID = "durvant-rewarded";
    std::string interstitialIosID, bannerIosID, rewardedVideoIosID;

    bool IsRewarded = false;  // a rewarded video paid its reward

    void RequestInterstitial();
    bool IsInterstitialLoaded() const;
    void ShowInterstitial();  // shows the loaded one, else asks for one
    void RequestAndShowBanner();
    void HideBanner();
    void ShowHiddenBanner();  // asks for a banner when there is none
    void RequestRewardBasedVideo();
    bool IsRewardedVideoLoaded() const;
    void ShowRewardBasedVideo();  // shows the loaded one, else asks for one

    void start() override;
    void onDestroy() override;

private:
    void onInterstitialFailedToLoad(const std::string& message) override;
    void onInterstitialClosed() override;
    void onRewardedVideoRewarded(const std::string& rewardType, double amount) override;
    void onRewardedVideoClosed() override;
    void onBannerFailedToLoad(const std::string& message) override;
    void onBannerClosed() override;

    bool listening = false;
    bool hasBanner = false;
};
