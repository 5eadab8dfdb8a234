#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "BootedRace.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "ui/framework/UIManager.h"

namespace {

using engine::render::SpriteRenderer;
using engine::render::Texture;

// The root's background lists run Europe, NY, Asia, USA.
constexpr std::size_t kEurope = 0, kNY = 1, kAsia = 2, kUSA = 3;

// The booted game's off-game background as the player sees it behind the garage and the pages.
class OffgameBackground : public content_testing::BootedRace {
protected:
    static SpriteRenderer& Part(const char* name) {
        engine::Transform* found = UIRoot::Instance()->transform().find(std::string("OffgameBG/BgCentral/bg/") + name);
        return *found->gameObject().getComponent<SpriteRenderer>();
    }
    // The centre picture shown now; null when the background is hidden or draws nothing.
    static const Texture* Shown() {
        const SpriteRenderer& center = Part("Center");
        return center.isActiveAndEnabled() ? center.sprite.texture.get() : nullptr;
    }
    static const Texture* Own(std::size_t entry) { return UIRoot::Instance()->backgroundCenterSprites[entry].texture.get(); }
    // Whether the three pictures together hide every corner of the screen.
    static bool CoversTheScreen() {
        const engine::render::Camera& camera = *UIManager::Instance()->UICamera();
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) {
                const engine::Vec3 corner = camera.viewportToWorldPoint({x, y, 1});
                bool hidden = false;
                for (const char* name : {"Center", "Up", "Down"}) {
                    const SpriteRenderer& part = Part(name);
                    const engine::Vec3 local = part.transform().inverseTransformPoint(corner);
                    const engine::render::Rect rect = part.sprite.localRect();
                    hidden = hidden || (part.sprite.texture && part.isActiveAndEnabled() && local.x >= rect.x &&
                                        local.x <= rect.xMax() && local.y >= rect.y && local.y <= rect.yMax());
                }
                if (!hidden) return false;
            }
        return true;
    }
    void ToGarage() {
        frames(2);
        Press(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 600));
        frames(30);
    }
    // A race from the garage to its reward page.
    void RaceToTheRewardPage() {
        Press(kGaragePlay);
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "InAppPage"; }, 600));
        RaceFromTheBoosterShop();
        frames(60);
        Gameplay().SetGameplayTime(0.05f);
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "SaveMePopup"; }, 60 * 15));
        for (int skip = 0; skip < 5; ++skip) engine.find<UISaveMePopup>(true)->SkipPopup();
        ASSERT_EQ(ActivePage(), "RewardPage");
        frames(30);
    }
};

// Entered from the start page or back from a run's reward page, the garage shows its location's
// own road over the whole screen, the same both ways.
TEST_F(OffgameBackground, TheGarageShowsItsLocationsRoadWhicheverPageLeadsThere) {
    ToGarage();
    ASSERT_NE(Own(kEurope), nullptr);
    EXPECT_EQ(Shown(), Own(kEurope));
    EXPECT_EQ(Part("Up").sprite.texture, UIRoot::Instance()->backgroundUpSprites[kEurope].texture);
    EXPECT_EQ(Part("Down").sprite.texture, UIRoot::Instance()->backgroundDownSprites[kEurope].texture);
    EXPECT_TRUE(CoversTheScreen());

    RaceToTheRewardPage();
    PressBackKey();  // the reward page's Play
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "GaragePage"; }, 240));
    frames(30);
    EXPECT_EQ(Shown(), Own(kEurope)) << "back from the reward page";
    EXPECT_TRUE(CoversTheScreen()) << "back from the reward page";
}

// Each location button shows that location's own background.
TEST_F(OffgameBackground, EachLocationButtonShowsThatLocationsBackground) {
    ToGarage();
    const std::string buttons = "UIManager/UI/GaragePage/AnchorCenter/Locations/locations_container/location";
    struct Case {
        int button;  // EU, ASIA, NY, USA from the left
        std::size_t entry;
    };
    for (const Case& location : {Case{2, kAsia}, Case{3, kNY}, Case{4, kUSA}, Case{1, kEurope}}) {
        TapButton(buttons + std::to_string(location.button));
        frames(2);
        ASSERT_NE(Own(location.entry), nullptr);
        EXPECT_EQ(Shown(), Own(location.entry)) << "location button " << location.button;
        EXPECT_TRUE(CoversTheScreen()) << "location button " << location.button;
    }
}

// The start page stands in front of the road and the player's car: whichever page leads there,
// no location background covers them.
TEST_F(OffgameBackground, TheStartPageKeepsTheRoadInViewAfterTheGarage) {
    EXPECT_EQ(Shown(), nullptr) << "at start-up";
    ToGarage();
    ASSERT_NE(Shown(), nullptr);
    TapButton("UIManager/UI/TopLeftObjects/btHome");
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage"; }, 240));
    frames(30);
    EXPECT_EQ(Shown(), nullptr) << "back from the garage";
}

}  // namespace
