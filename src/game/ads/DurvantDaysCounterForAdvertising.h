#pragma once

#include <string_view>

#include "core/Manager.h"
#include "data/DurvantSessionsManager.h"
#include "game/ads/DurvantCoinsService.h"
#include "platform/engine/Ref.h"

// Today's interstitials and rewarded videos, by kind, kept in the enciphered store so that they
// survive restarts. A session that begins on a later day than the stored one starts the counts
// from 0, but only when the current date is trusted (confirmed by the time service): a device
// clock set forward must not hand out a fresh set of videos.
class DurvantDaysCounterForAdvertising : public Manager<DurvantDaysCounterForAdvertising> {
public:
    using Base = Manager<DurvantDaysCounterForAdvertising>;
    using VideoType = DurvantCoinsService::VideoType;

    static void describe(auto& c) {
        c.message("AdvertisingDaysCounterSessionBegin", &DurvantDaysCounterForAdvertising::AdvertisingDaysCounterSessionBegin);
    }

    static constexpr std::string_view kElapsedDaysAtTodayKey = "elapsed_days_at_today";
    static constexpr std::string_view kChartboostInterstitialsShownTodayKey = "chartboost_interstitials_shown_today";
    static constexpr std::string_view kInterstitialsShownTodayKey = "interstitials_shown_today";
    static constexpr std::string_view kVideosShownTodayKey = "videos_shown_stoday";
    static constexpr std::string_view kBoosterVideosShownTodayKey = "booster_videos_shown_today";
    static constexpr std::string_view kFreeFuelVideosShownTodayKey = "freefuel_videos_shown_today";
    static constexpr std::string_view kFreeSaveMeVideosShownTodayKey = "freesaveme_videos_shown_today";

    static DurvantDaysCounterForAdvertising* Instance() { return Get(); }

    int ChartboostInterstitialsShownToday() const { return chartboostInterstitialsShownToday; }
    int InterstitialsShownToday() const { return interstitialsShownToday; }
    int VideosShownToday() const { return videosShownToday; }
    int BoosterVideosShownToday() const { return boosterVideosShownToday; }
    int FreeFuelVideosShownToday() const { return freeFuelVideosShownToday; }
    int FreeSaveMeVideosShownToday() const { return freeSaveMeVideosShownToday; }

    void OnVideoAdShown(VideoType type);
    void OnInterstitialShown();
    void OnChartboostInterstitialShown();
    // The day change: on a later trusted day than the stored one, every count goes back to 0.
    void AdvertisingDaysCounterSessionBegin();
    void ResetDaysCounters();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void LoadCounters();
    void SaveCounters() const;

    int chartboostInterstitialsShownToday = 0;
    int interstitialsShownToday = 0;
    int videosShownToday = 0;
    int boosterVideosShownToday = 0;
    int freeFuelVideosShownToday = 0;
    int freeSaveMeVideosShownToday = 0;
    engine::Ref<DurvantSessionsManager> subscribed;
};
