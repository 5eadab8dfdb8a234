#pragma once

#include "core/HookHandle.h"
#include "game/ads/DurvantCoinsService.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "platform/engine/Component.h"

// Beside the data loader: the interstitial policy and the rewarded-video settings, installed as
// the receivers of the configuration's advertising values before the configuration is first read.
class BootAdsReceivers : public engine::Component {
public:
    static void describe(auto& c) { c.order(-999); }  // after the loader wakes, before anyone reads it

    const DurvantInterstitialsManager& Interstitials() const { return interstitials_; }
    const DurvantCoinsService& CoinsService() const { return coinsService_; }

    void awake() override;

private:
    DurvantInterstitialsManager interstitials_;
    DurvantCoinsService coinsService_;
    QRT::Core::HookHandle interstitialsHook_;
    QRT::Core::HookHandle videoAdsHook_;
};
