#pragma once

#include "data/AdsConfigReceivers.h"

// The rewarded-video settings as the configuration sets them: coins per video and the daily caps.
class DurvantCoinsService : public VideoAdsConfigReceiver {
public:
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

private:
    bool videoAdsAreEnabled_ = false;
    int coinsRewardPerVideo_ = 0;
    int maxVideosPerDay_ = 0;
    int maxBoosterVideosPerDay_ = 0;
    int maxFreeFuelVideosPerDay_ = 0;
    int maxFreeSaveMeVideosPerDay_ = 0;
};
