#pragma once

#include <string>

// What the configuration hands to the advertising managers. The managers live in a later
// subsystem and register themselves with the data loader.

class InterstitialsConfigReceiver {
public:
    virtual ~InterstitialsConfigReceiver() = default;
    virtual void SetConfigParameters(bool isEnabled, int numSessionsToSkip, int maxPerSession, int maxPerDay) = 0;
    virtual void SetTriggerPointEnabled(const std::string& triggerPointId, bool isEnabled) = 0;
    virtual void OnConfigParametersParsed() = 0;
};

class VideoAdsConfigReceiver {
public:
    virtual ~VideoAdsConfigReceiver() = default;
    virtual void SetConfigParameters(bool _videoAdsAreEnabled, int _coinsRewardPerVideo, int _maxVideosPerDay,
                                     int _maxBoosterVideosPerDay, int _maxFreeFuelVideosPerDay,
                                     int _maxFreeSaveMeVideosPerDay) = 0;
    virtual void OnTranslationsReady() = 0;
};
