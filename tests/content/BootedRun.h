#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "BootedRace.h"
#include "data/PlayerPersistentData.h"
#include "game/run/UISharedData.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "game/ui/root/UIRoot.h"
#include "ui/framework/UITextField.h"

namespace booted_run {

// The booted game with a returning player's race under way.
class BootedRun : public content_testing::BootedRace {
protected:
    void SetUp() override {
        BootedRace::SetUp();
        StartRace();
    }
    // The countdown runs out; the car stops and the UI root offers the save-me.
    void RunOutOfTime() {
        Gameplay().SetGameplayTime(0.05f);
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SaveMePopup"; }, 60 * 15));
    }
    // The text of the field at the path below the UI root; "" with no field there.
    static std::string TextAt(std::string_view path) {
        engine::Transform* found = UIRoot::Instance()->transform().find(path);
        const auto* field = found ? found->gameObject().getComponent<UITextField>() : nullptr;
        return field ? field->text : std::string();
    }
    static bool Shown(std::string_view path) {
        engine::Transform* found = UIRoot::Instance()->transform().find(path);
        return found && found->gameObject().activeInHierarchy();
    }
    // One press of a key, let go in the next frame.
    void Tap(engine::Key key) {
        engine.input().pressKey(key);
        frames(1);
        engine.input().releaseKey(key);
        frames(1);
    }
    UISaveMePopup& Popup() { return *engine.find<UISaveMePopup>(true); }
    UISaveMeItem& Item() { return *Popup().CurrentItem(); }
    UISharedData& Shared() const { return *UIRoot::Instance()->getComponent<UISharedData>(); }
    PlayerPersistentData& Profile() const { return PlayerPersistentData::Instance(); }
};

}  // namespace booted_run
