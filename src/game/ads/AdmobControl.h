#pragma once

#include <array>
#include <string>

#include "core/SingletonParent.h"
#include "data/DurvantSessionsManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/AdService.h"

// The game's one way to the ad service: keeps an interstitial and a rewarded video loaded, shows
// an interstitial when a caller asks and the interstitial policy allows one, and shows a rewarded video for one
// kind of reward. A reward earned during a video is granted once, to the object that asked for
// it (the save-me row, the booster shop page, the fuel popup), when the game has the focus back
// after the video, or when the video closes while the game never lost it (a desktop window); an
// asker that has gone or is no longer in front by then gets nothing.
class AdmobControl : public SingletonParent<AdmobControl>, private engine::services::AdListener {
public:
    using Base = SingletonParent<AdmobControl>;

    enum class TypeRewardVideo { PlusCoin = 0, PlusLife = 1, SaveMe = 2, PlusFuel = 3 };

    static void describe(auto& c) {
        c.message("RequestRewardBasedVideo", &AdmobControl::RequestRewardBasedVideo);
        c.message("AdsSessionBegin", &AdmobControl::AdsSessionBegin);
    }

    // Ad unit identifiers of the build.
    std::string androidBanerID = "durvant-banner";
    std::string androidInterstitialID = "durvant-interstitial";
    std::string androidVideoRewardID = "durvant-rewarded";

    static constexpr int kMaxAutomaticRetries = 2;     // of a failed rewarded-video load, 5 s then 10 s
    static constexpr float kRetryStepSeconds = 5;
    static constexpr float kRequestAfterRewardSeconds = 1.5f;

    // Shows the loaded interstitial when the policy allows one and none shows; with none loaded
    // it asks for one and shows nothing.
    void ShowInterstitial();
    bool InterstitialShowing() const { return interstitialShowing; }
    bool AdShowing() const { return interstitialShowing || videoShowing; }
    // `asker`: the object whose reward it is (a save-me row, the booster shop page, the popup to
    // close after a fuel video). With no video loaded, one is requested and nothing shows.
    void ShowRewardVideo(TypeRewardVideo kind, engine::GameObject* asker = nullptr);
    bool IsReward() const;
    void RequestRewardBasedVideo();
    void RequestInterstitial();
    // A banner of the screen's width at the bottom edge, shown once loaded; nothing in the game
    // asks for one.
    void RequestBanner();
    void ShowBanner();
    void HideBanner();

    TypeRewardVideo RememberedKind() const { return typeRewardVideo; }
    bool RewardPending(TypeRewardVideo kind) const { return pending[Index(kind)].earned; }
    int LoadFailures() const { return loadFailRw; }

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationFocus(bool focus) override;

private:
    struct PendingReward {
        bool earned = false;
        engine::Ref<engine::GameObject> asker;
    };

    static std::size_t Index(TypeRewardVideo kind) { return static_cast<std::size_t>(kind); }

    void onInterstitialFailedToLoad(const std::string& message) override;
    void onInterstitialClosed() override;
    void onRewardedVideoLoaded() override;
    void onRewardedVideoFailedToLoad(const std::string& message) override;
    void onRewardedVideoOpened() override;
    void onRewardedVideoStarted() override;
    void onRewardedVideoRewarded(const std::string& rewardType, double amount) override;
    void onRewardedVideoClosed() override;
    void onRewardedVideoLeftApplication() override;

    void AdsSessionBegin();
    void GrantPendingRewards();
    void Grant(TypeRewardVideo kind, engine::GameObject* asker);
    void GrantSaveMe(engine::GameObject* asker);
    void GrantFuel(engine::GameObject* asker);
    engine::Routine RequestVideoAfter(float seconds);

    TypeRewardVideo typeRewardVideo = TypeRewardVideo::PlusCoin;
    std::array<engine::Ref<engine::GameObject>, 4> askers;  // by kind, as last asked
    std::array<PendingReward, 4> pending;
    int loadFailRw = 0;
    bool listening = false;
    bool videoShowing = false;
    bool interstitialShowing = false;
    bool bannerRequested = false;
    engine::Ref<DurvantSessionsManager> subscribed;
};
