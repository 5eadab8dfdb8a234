#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace {

using namespace ads_test;
using Prefs = EncryptedPlayerPrefs;
using VideoType = DurvantCoinsService::VideoType;
using Counter = DurvantDaysCounterForAdvertising;

class DaysCounter : public AdsWorld {
protected:
    void SetUp() override {
        ServerSays(kStart);
        LaunchWithAds();
    }
    struct Counts {
        int videos, saveMe, booster, fuel, interstitials;
        bool operator==(const Counts&) const = default;
    };
    Counts Today() const {
        return {counter->VideosShownToday(), counter->FreeSaveMeVideosShownToday(), counter->BoosterVideosShownToday(),
                counter->FreeFuelVideosShownToday(), counter->InterstitialsShownToday()};
    }
    void CountOneOfEach() {
        for (VideoType type : {VideoType::FreeCoins, VideoType::SaveMe, VideoType::Booster, VideoType::FreeFuel})
            counter->OnVideoAdShown(type);
        counter->OnInterstitialShown();
    }
};

// The first trusted session starts day 0 from nothing, whatever the store held.
TEST_F(DaysCounter, TheFirstSessionStartsDayZeroWithEveryCountAtZero) {
    EXPECT_EQ(Prefs::GetInt(Counter::kElapsedDaysAtTodayKey, -1), 0);
    EXPECT_EQ(Today(), (Counts{0, 0, 0, 0, 0}));
}

// Each kind adds to the total and to its own count (free coins to the total only); every count
// is stored at once and read back by the next launch of the same day, which resets nothing.
TEST_F(DaysCounter, EachKindCountsAndTheCountsSurviveARestartOnTheSameDay) {
    struct Case {
        VideoType type;
        Counts after;
    };
    const Case cases[] = {{VideoType::FreeCoins, {1, 0, 0, 0, 0}},
                          {VideoType::SaveMe, {2, 1, 0, 0, 0}},
                          {VideoType::Booster, {3, 1, 1, 0, 0}},
                          {VideoType::FreeFuel, {4, 1, 1, 1, 0}}};
    for (const Case& c : cases) {
        counter->OnVideoAdShown(c.type);
        EXPECT_EQ(Today(), c.after) << static_cast<int>(c.type);
    }
    counter->OnInterstitialShown();
    EXPECT_EQ(Prefs::GetInt(Counter::kVideosShownTodayKey), 4);  // "videos_shown_stoday"
    EXPECT_EQ(Prefs::GetInt(Counter::kInterstitialsShownTodayKey), 1);

    Relaunch(hours(5), true);
    EXPECT_EQ(Today(), (Counts{4, 1, 1, 1, 1}));
    counter->AdvertisingDaysCounterSessionBegin();  // a second day change on the same day
    EXPECT_EQ(Today(), (Counts{4, 1, 1, 1, 1}));
}

// A new day starts from zero by the device's clock, whether a time service backs it or not; the
// same day keeps its counts either way.
TEST_F(DaysCounter, ANewDayResetsTheCountsWhetherTheClockIsTrustedOrNot) {
    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted);
        CountOneOfEach();
        Relaunch(hours(2), trusted);
        EXPECT_EQ(Today(), (Counts{4, 1, 1, 1, 1}));
        Relaunch(hours(23), trusted);
        EXPECT_EQ(Today(), (Counts{0, 0, 0, 0, 0}));
        EXPECT_EQ(Prefs::GetInt(Counter::kFreeSaveMeVideosShownTodayKey, -1), 0);
    }
    EXPECT_EQ(Prefs::GetInt(Counter::kElapsedDaysAtTodayKey, -1), 2);
}

TEST_F(DaysCounter, ADamagedStoredCountReadsAsZero) {
    Prefs::SetInt(Counter::kBoosterVideosShownTodayKey, -40);
    Relaunch(minutes(1), true);
    EXPECT_EQ(counter->BoosterVideosShownToday(), 0);
}

}  // namespace
