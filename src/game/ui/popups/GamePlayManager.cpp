/*
 * Counts application starts in the stored settings and decides from them when the rate popup is
 * shown.
 */
#include "game/ui/popups/GamePlayManager.h"

#include "platform/settings/CurrentSettings.h"
#include "platform/settings/SettingsStore.h"

void GamePlayManager::start() {
    engine::SettingsStore& settings = engine::settings();
    settings.setInt(kStartsKey, settings.getInt(kStartsKey, 0) + 1);
    settings.save();
}

void GamePlayManager::ShowRate() {
    const engine::SettingsStore& settings = engine::settings();
    if (settings.getInt(kRatedKey, 0) != 0 || settings.getInt(kStartsKey, 0) < kStartsBeforeAsking) return;
    // Only visits that pass the checks above are counted, so the popup comes on the 3rd, 6th and
    // 9th of those.
    if (++count % kAskEvery == 0 && popupRate) popupRate->setActive(true);
}
