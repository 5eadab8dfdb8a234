#pragma once

#include <functional>
#include <string>

#include "data/AdsConfigReceivers.h"

// The rewarded-video settings as the configuration sets them: coins per video and the daily caps,
// which decide whether a video may be offered today. One service at a time is the Instance.
class DurvantCoinsService : public VideoAdsConfigReceiver {
public:
    // The kinds of videos counted per day.
    enum class VideoType { FreeCoins = 0, SaveMe = 1, Booster = 2, FreeFuel = 3 };

    DurvantCoinsService();
    ~DurvantCoinsService() override;
    DurvantCoinsService(const DurvantCoinsService&) = delete;
    DurvantCoinsService& operator=(const DurvantCoinsService&) = delete;

    // The one made last, until it goes; none before.
    static DurvantCoinsService* Instance() { return instance_; }

    void SetConfigParameters(bool _videoAdsAreEnabled, int _coinsRewardPerVideo, int _maxVideosPerDay,
                             int _maxBoosterVideosPerDay, int _maxFreeFuelVideosPerDay,
                             int _maxFreeSaveMeVideosPerDay) override;
    void OnTranslationsReady() override {}

    bool VideoAdsAreEnabled() const { return videoAdsAreEnabled_; }
    int FreeCoinsReward() const { return coinsRewardPerVideo_; }
    int MaxVideosPerDay() const { return maxVideosPerDay_; }
    int MaxBoosterVideosPerDay() const { return maxBoosterVideosPerDay_; }
    int MaxFreeFuelVideosPerDay() const { return maxFreeFuelVideosPerDay_; }
    int MaxFreeSaveMeVideosPerDay() const { return maxFreeSaveMeVideosPerDay_; }

    // Today's counts (the day counter's; none counted without one) against the caps.
    bool Videos_ReachedMaxPerDay() const;
    bool BoosterVideos_ReachedMaxPerDay() const;
    bool FreeFuelVideos_ReachedMaxPerDay() const;
    bool FreeSaveMeVideos_ReachedMaxPerDay() const;
    int TodaysRemainingVideos() const;  // below 0 once past the cap

    // Whether a video of that kind may be offered: never; the caps above are only computed, and
    // the buttons that ask stay without a video.
    bool AreServiceVideoAdsAvailable() const { return false; }
    bool IsVideoAdAvailable() const { return false; }
    bool IsBoosterVideoAvailable() const { return false; }
    bool IsFreeFuelVideoAvailable() const { return false; }
    bool IsFreeSaveMeVideoAvailable() const { return false; }

    // The free-coins flow: a rewarded video of the coins kind, whose reward comes back through
    // FreeCoinsRewardCallback.
    void OnFreeCoinsSelected() const;
    // With success: the configured coins per video, the currency bar refreshed, one free-coins
    // video counted.
    void FreeCoinsRewardCallback(bool success) const;
    // The callback of a video asked for outside the ad controller; the outcome's message calls it
    // once (a later outcome finds none). A second call replaces the first callback.
    void WatchVideoForCallback(std::function<void(bool success)> callback) { videoCallback_ = std::move(callback); }
    bool HasVideoCallback() const { return static_cast<bool>(videoCallback_); }
    void onCoinsServiceReward(const std::string& message);
    void onCoinsServiceCloseWithoutReward(const std::string& message);
    // Every "$coins$" of the text becomes the coins per video.
    std::string ReplaceCoinsSymbolWithValue(std::string text) const;

private:
    void CallVideoCallback(bool success);

    static inline DurvantCoinsService* instance_ = nullptr;
    bool videoAdsAreEnabled_ = false;
    int coinsRewardPerVideo_ = 0;
    int maxVideosPerDay_ = 0;
    int maxBoosterVideosPerDay_ = 0;
    int maxFreeFuelVideosPerDay_ = 0;
    int maxFreeSaveMeVideosPerDay_ = 0;
    std::function<void(bool)> videoCallback_;
};
