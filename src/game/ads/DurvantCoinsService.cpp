#include "game/ads/DurvantCoinsService.h"

#include "platform/engine/Log.h"

void DurvantCoinsService::SetConfigParameters(bool _videoAdsAreEnabled, int _coinsRewardPerVideo, int _maxVideosPerDay,
                                              int _maxBoosterVideosPerDay, int _maxFreeFuelVideosPerDay,
                                              int _maxFreeSaveMeVideosPerDay) {
    engine::logInfo("SetConfigParameters - videosEnabled: ", _videoAdsAreEnabled ? "true" : "false",
                    ", coinsRewardPerVideo: ", _coinsRewardPerVideo, ", maxVideosPerDay: ", _maxVideosPerDay,
                    ", maxBoosterVideosPerDay: ", _maxBoosterVideosPerDay,
                    ", maxFreeFuelVideosPerDay: ", _maxFreeFuelVideosPerDay,
                    ", maxFreeSaveMeVideosPerDay: ", _maxFreeSaveMeVideosPerDay);
    videoAdsAreEnabled_ = _videoAdsAreEnabled;
    coinsRewardPerVideo_ = _coinsRewardPerVideo;
    maxVideosPerDay_ = _maxVideosPerDay;
    maxBoosterVideosPerDay_ = _maxBoosterVideosPerDay;
    maxFreeFuelVideosPerDay_ = _maxFreeFuelVideosPerDay;
    maxFreeSaveMeVideosPerDay_ = _maxFreeSaveMeVideosPerDay;
}
