/*
 * Keeps the day's ad counts in memory and writes the whole set to the encrypted preferences after
 * each change. Waking loads the stored counts before subscribing to session begins, so a day
 * change finds them in place. At a session begin the days since the first session are compared
 * with the stored day number, and a higher number zeroes the counts.
 */
#include "game/ads/DurvantDaysCounterForAdvertising.h"

#include <algorithm>

#include "data/EncryptedPlayerPrefs.h"
#include "platform/engine/Log.h"

using Prefs = EncryptedPlayerPrefs;

namespace {

// A damaged store must not make a cap unreachable or hand out extra videos.
int StoredCount(std::string_view key) { return Prefs::GetIntInRange(key, 0, 0, EncryptedPlayerPrefs::kMostStoredCount); }

}  // namespace

void DurvantDaysCounterForAdvertising::awake() {
    Base::awake();
    engine::keepAcrossLoads(gameObject());
    LoadCounters();
    if (DurvantSessionsManager* sessions = DurvantSessionsManager::Instance()) {
        // The handler is found by name: this string must match the one in describe and the one
        // given to RemoveTarget.
        sessions->onSessionBegin.AddTarget(&gameObject(), "AdvertisingDaysCounterSessionBegin");
        // Remembered so that start and onDestroy deal with the manager subscribed to here,
        // whatever Instance returns by then.
        subscribed = sessions;
    } else {
        engine::logWarning("DurvantDaysCounterForAdvertising: no sessions manager; the counts are not reset by day");
    }
}

// A session that began before this manager woke is seen here.
void DurvantDaysCounterForAdvertising::start() {
    // Handling the same session twice does no harm: the second pass finds the stored day equal to
    // the current one and returns.
    if (const DurvantSessionsManager* sessions = subscribed.get(); sessions && sessions->SessionHasBegun())
        AdvertisingDaysCounterSessionBegin();
}

void DurvantDaysCounterForAdvertising::onDestroy() {
    if (DurvantSessionsManager* sessions = subscribed.get())
        sessions->onSessionBegin.RemoveTarget(&gameObject(), "AdvertisingDaysCounterSessionBegin");
    Base::onDestroy();
}

void DurvantDaysCounterForAdvertising::LoadCounters() {
    chartboostInterstitialsShownToday = StoredCount(kChartboostInterstitialsShownTodayKey);
    interstitialsShownToday = StoredCount(kInterstitialsShownTodayKey);
    videosShownToday = StoredCount(kVideosShownTodayKey);
    boosterVideosShownToday = StoredCount(kBoosterVideosShownTodayKey);
    freeFuelVideosShownToday = StoredCount(kFreeFuelVideosShownTodayKey);
    freeSaveMeVideosShownToday = StoredCount(kFreeSaveMeVideosShownTodayKey);
}

void DurvantDaysCounterForAdvertising::SaveCounters() const {
    Prefs::SetInt(kChartboostInterstitialsShownTodayKey, chartboostInterstitialsShownToday);
    Prefs::SetInt(kInterstitialsShownTodayKey, interstitialsShownToday);
    Prefs::SetInt(kVideosShownTodayKey, videosShownToday);
    Prefs::SetInt(kBoosterVideosShownTodayKey, boosterVideosShownToday);
    Prefs::SetInt(kFreeFuelVideosShownTodayKey, freeFuelVideosShownToday);
    Prefs::SetInt(kFreeSaveMeVideosShownTodayKey, freeSaveMeVideosShownToday);
    Prefs::Save();
}

void DurvantDaysCounterForAdvertising::OnVideoAdShown(VideoType type) {
    // Each kind raises the total, so the general cap also covers the special kinds. A Booster
    // video, for example, adds 1 to videosShownToday and 1 to boosterVideosShownToday.
    ++videosShownToday;
    switch (type) {
        case VideoType::SaveMe: ++freeSaveMeVideosShownToday; break;
        case VideoType::Booster: ++boosterVideosShownToday; break;
        case VideoType::FreeFuel: ++freeFuelVideosShownToday; break;
        case VideoType::FreeCoins: break;
    }
    SaveCounters();
}

void DurvantDaysCounterForAdvertising::OnInterstitialShown() {
    // Counted apart from the Chartboost interstitials: neither method touches the other's count.
    ++interstitialsShownToday;
    SaveCounters();
}

void DurvantDaysCounterForAdvertising::OnChartboostInterstitialShown() {
    ++chartboostInterstitialsShownToday;
    SaveCounters();
}

// The day is the device's when no server backs it: an untrusted clock only moves the caps.
void DurvantDaysCounterForAdvertising::AdvertisingDaysCounterSessionBegin() {
    const DurvantSessionsManager* sessions = DurvantSessionsManager::Instance();
    if (!sessions) return;
    int days = 0;
    sessions->GetDaysPassedSinceFirstSession(days);
    // With 3 stored, day 3 returns and keeps the counts, while day 4 stores 4 and resets them. A
    // lower number returns too, so a clock set back frees nothing. The fallback of -1 lies below
    // day 0, so the very first session stores its day as well.
    if (Prefs::GetIntInRange(kElapsedDaysAtTodayKey, -1, -1, EncryptedPlayerPrefs::kMostStoredCount) >= days) return;
    Prefs::SetInt(kElapsedDaysAtTodayKey, days);
    Prefs::Save();
    ResetDaysCounters();
}

void DurvantDaysCounterForAdvertising::ResetDaysCounters() {
    chartboostInterstitialsShownToday = 0;
    interstitialsShownToday = 0;
    videosShownToday = 0;
    boosterVideosShownToday = 0;
    freeFuelVideosShownToday = 0;
    freeSaveMeVideosShownToday = 0;
    // The zeros must reach the store too, or the next start would load yesterday's counts under
    // the new day number.
    SaveCounters();
}
