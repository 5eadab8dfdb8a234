/*
 * Test fixture that sets the advertising objects up on top of the progression world and takes them
 * down again. The constructor installs the ad service and the UI but launches nothing, so a
 * derived fixture calls LaunchWithAds itself. That call launches the game, delivers the
 * configuration and creates the counter and the controller under one root object, which DropAds
 * destroys. Relaunch chains the two around a quit and a clock change to imitate a restart.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ProgressionWorld.h"
#include "core/TimeManager.h"
#include "game/ads/AdmobControl.h"
#include "game/ads/DurvantCoinsService.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServicePolling.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPage.h"

namespace ads_test {

using namespace progression_test;

// The progression world with the advertising managers beside it, the configuration's advertising
// values delivered to them, local ads that load at the next poll, and a UI manager on the start
// page.
class AdsWorld : public ProgressionWorld {
protected:
    AdsWorld() {
        auto local = std::make_unique<engine::services::LocalAdService>(0);
        // Ownership passes to the installed service, so this pointer only borrows it; a test that
        // installs another ad service has to point ads at the new one.
        ads = local.get();
        engine::services::installAdService(std::move(local));
        engine.addSystem(polling);
        engine.createObject("Time").addComponent<TimeManager>();
        ui = &engine.createObject("UI").addComponent<UIManager>();
        for (const char* page : {"StartPage", "IngamePage"}) engine.createObject(page).addComponent<UIPage>();
        ui->GoToPage("StartPage");
    }
    ~AdsWorld() override {
        // The ad objects go first, while the polling system and the ad service are still in place.
        DropAds();
        engine.removeSystem(polling);
        engine::services::installAdService(nullptr);
    }

    void LaunchWithAds(const std::string& config = engine::readTextAsset("config.xml").value_or("")) {
        Launch(config);
        // The reader is destroyed when this function ends; the hooks stay in members until DropAds
        // resets them.
        auto reader = std::make_unique<DurvantDataLoader>();  // hands the advertising values over
        interstitialsHook = reader->InstallInterstitialsReceiver(interstitials);
        videoAdsHook = reader->InstallVideoAdsReceiver(coins);
        ASSERT_TRUE(reader->ParseConfigXML(config, false));
        adsRoot = &engine.createObject("Ads");
        counter = &engine.createObject("DaysCounter", &adsRoot->transform()).addComponent<DurvantDaysCounterForAdvertising>();
        admob = &engine.createObject("AdmobControl", &adsRoot->transform()).addComponent<AdmobControl>();
        frames(2);  // the managers start and the first ads load
    }
    void Relaunch(TimeSpan away, bool trusted) {
        DropAds();
        Quit();
        ClockMoved(away);
        if (trusted) ServerSays(device);
        else timeService.clear();
        LaunchWithAds();
    }
    void DropAds() {
        // The counter and the controller are children of this root and go with it, so their
        // pointers may not be used until the next launch. The null check lets a test call this
        // before the destructor does.
        if (adsRoot) engine.destroyImmediate(*adsRoot);
        adsRoot = nullptr;
        interstitialsHook = {};
        videoAdsHook = {};
    }

    engine::services::LocalAdService* ads = nullptr;
    UIManager* ui = nullptr;
    engine::services::ServicePolling polling;
    DurvantInterstitialsManager interstitials;
    DurvantCoinsService coins;
    QRT::Core::HookHandle interstitialsHook, videoAdsHook;
    engine::GameObject* adsRoot = nullptr;
    DurvantDaysCounterForAdvertising* counter = nullptr;
    AdmobControl* admob = nullptr;
};

}  // namespace ads_test
