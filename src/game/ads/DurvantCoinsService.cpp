/*
 * Compares today's video counts with the configured caps and pays the reward of a free-coins
 * video. The counts belong to the day counter, which is looked up at each question; without one, 0
 * videos count as shown. Choosing free coins passes the request to the ad controller, and
 * FreeCoinsRewardCallback later pays, saves, refreshes the display and counts. The stored one-shot
 * callback is a separate path, driven by the two outcome messages.
 */
#include "game/ads/DurvantCoinsService.h"

#include <utility>

#include "data/PlayerPersistentData.h"
#include "game/ads/AdmobControl.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Log.h"

namespace {

const DurvantDaysCounterForAdvertising* Counter() { return DurvantDaysCounterForAdvertising::Instance(); }

}  // namespace

DurvantCoinsService::DurvantCoinsService() { instance_ = this; }

DurvantCoinsService::~DurvantCoinsService() {
    // A newer service may have taken the place already; the end of an older one must not clear it.
    if (instance_ == this) instance_ = nullptr;
}

void DurvantCoinsService::SetConfigParameters(bool _videoAdsAreEnabled, int _coinsRewardPerVideo, int _maxVideosPerDay,
                                              int _maxBoosterVideosPerDay, int _maxFreeFuelVideosPerDay,
                                              int _maxFreeSaveMeVideosPerDay) {
    engine::logInfo("SetConfigParameters - videosEnabled: ", _videoAdsAreEnabled ? "true" : "false",
                    ", coinsRewardPerVideo: ", _coinsRewardPerVideo, ", maxVideosPerDay: ", _maxVideosPerDay,
                    ", maxBoosterVideosPerDay: ", _maxBoosterVideosPerDay,
                    ", maxFreeFuelVideosPerDay: ", _maxFreeFuelVideosPerDay,
                    ", maxFreeSaveMeVideosPerDay: ", _maxFreeSaveMeVideosPerDay);
    // The values are taken as they come, without clamping; a cap of 0 or less reads as reached
    // from the first question.
    videoAdsAreEnabled_ = _videoAdsAreEnabled;
    coinsRewardPerVideo_ = _coinsRewardPerVideo;
    maxVideosPerDay_ = _maxVideosPerDay;
    maxBoosterVideosPerDay_ = _maxBoosterVideosPerDay;
    maxFreeFuelVideosPerDay_ = _maxFreeFuelVideosPerDay;
    maxFreeSaveMeVideosPerDay_ = _maxFreeSaveMeVideosPerDay;
}

bool DurvantCoinsService::Videos_ReachedMaxPerDay() const {
    // The cap itself already counts as reached: with a cap of 5, 4 videos shown answer false and 5
    // answer true. Before any configuration the cap is 0, so the answer is true.
    return (Counter() ? Counter()->VideosShownToday() : 0) >= maxVideosPerDay_;
}

bool DurvantCoinsService::BoosterVideos_ReachedMaxPerDay() const {
    return (Counter() ? Counter()->BoosterVideosShownToday() : 0) >= maxBoosterVideosPerDay_;
}

bool DurvantCoinsService::FreeFuelVideos_ReachedMaxPerDay() const {
    return (Counter() ? Counter()->FreeFuelVideosShownToday() : 0) >= maxFreeFuelVideosPerDay_;
}

bool DurvantCoinsService::FreeSaveMeVideos_ReachedMaxPerDay() const {
    return (Counter() ? Counter()->FreeSaveMeVideosShownToday() : 0) >= maxFreeSaveMeVideosPerDay_;
}

int DurvantCoinsService::TodaysRemainingVideos() const {
    return maxVideosPerDay_ - (Counter() ? Counter()->VideosShownToday() : 0);
}

void DurvantCoinsService::OnFreeCoinsSelected() const {
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowRewardVideo(AdmobControl::TypeRewardVideo::PlusCoin);
}

void DurvantCoinsService::FreeCoinsRewardCallback(bool success) const {
    // A failed video neither pays nor uses up part of the daily cap.
    if (!success) return;
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    profile.IncrementCurrency(CurrencyType::FirstCurrency, static_cast<float>(coinsRewardPerVideo_));
    profile.Save(false);
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    // FreeCoins raises just the total count, since this kind has no count of its own.
    if (DurvantDaysCounterForAdvertising* counter = DurvantDaysCounterForAdvertising::Instance())
        counter->OnVideoAdShown(VideoType::FreeCoins);
}

void DurvantCoinsService::onCoinsServiceReward(const std::string&) { CallVideoCallback(true); }
void DurvantCoinsService::onCoinsServiceCloseWithoutReward(const std::string&) { CallVideoCallback(false); }

void DurvantCoinsService::CallVideoCallback(bool success) {
    if (!videoCallback_) return;
    // Emptied before the call, so that a callback which asks for another video can store a new one
    // without losing it on return.
    const std::function<void(bool)> callback = std::exchange(videoCallback_, nullptr);
    callback(success);
}

std::string DurvantCoinsService::ReplaceCoinsSymbolWithValue(std::string text) const {
    static constexpr std::string_view kSymbol = "$coins$";
    const std::string value = std::to_string(coinsRewardPerVideo_);
    // The search goes on behind the inserted number, so inserted text is not scanned again. With
    // 50 coins, "Get $coins$ now" matches at 4, becomes "Get 50 now", and the next search starts
    // at 6.
    for (std::size_t at = text.find(kSymbol); at != std::string::npos; at = text.find(kSymbol, at + value.size()))
        text.replace(at, kSymbol.size(), value);
    return text;
}
