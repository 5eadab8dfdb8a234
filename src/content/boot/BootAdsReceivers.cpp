/*
 * Hands the two advertising objects to the data loader on the same object and keeps the returned
 * hooks as members, so they live as long as the component.
 */
#include "content/boot/BootAdsReceivers.h"

#include "data/DurvantDataLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void BootAdsReceivers::awake() {
    auto* loader = getComponent<DurvantDataLoader>();
    if (!loader) {
        engine::logWarning("BootAdsReceivers: no data loader beside it; the advertising keeps its defaults");
        return;
    }
    interstitialsHook_ = loader->InstallInterstitialsReceiver(interstitials_);
    videoAdsHook_ = loader->InstallVideoAdsReceiver(coinsService_);
}
