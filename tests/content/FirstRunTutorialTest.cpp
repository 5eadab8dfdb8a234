#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BootedGame.h"
#include "data/EncryptedPlayerPrefs.h"
#include "core/MersenneRandomGenerator.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/NeverendingTrackModified.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/SpawnableObjectType.h"
#include "game/ui/pages/UIStartPage.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextRenderer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

using Tutorial = DurvantTutorialManager::TutorialType;
using Tap = DurvantTutorialManager::TutorialActions;
using Kind = DurvantObjectsPool::ObjectType;

// An object on the road as the spawn manager lists it.
struct Placed {
    Kind kind;
    int lane;     // -1 for objects without a traffic-car component
    float ahead;  // metres ahead of the player car
};

// The road's seed, and the lane of the truck wave the car heads for: the red truck in the
// centre, or a transform truck beside it.
struct TutorialDrive {
    std::uint32_t seed;
    int truckLane;
};

// A new profile: Play starts the first-run tutorial, and the test taps the in-run page's
// buttons as a player would.
class FirstRunTutorial : public content_testing::BootedGame, public testing::WithParamInterface<TutorialDrive> {
protected:
    void SetUp() override {
        Boot();
        SeedRoad(GetParam().seed);
        frames(2);
        Press(UIStartPage::CardPlayPath(0));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "IngamePage"; }, 600));
        tutorial = DurvantTutorialManager::Instance();
        spawner = engine.find<DurvantSpawnManager>();
        ASSERT_TRUE(tutorial && spawner);
        frames(1);
    }

    void PressPage(std::string_view button) { Press("UIManager/UI/IngamePage/" + std::string(button)); }
    // Every draw of the road from the seed, as the self-player has them.
    void SeedRoad(std::uint32_t seed) {
        using QRT::Core::MersenneRandomGenerator;
        NeverendingTrackModified::SetRandom(std::make_unique<MersenneRandomGenerator>(seed));
        engine.find<DurvantSpawnManager>()->SetRandom(std::make_unique<MersenneRandomGenerator>(seed + 1));
        DurvantObjectsPool::Instance()->SetRandom(std::make_unique<MersenneRandomGenerator>(seed + 2));
    }
    // An arrow key tap toward the lane, as the keyboard gives it.
    void SteerToward(int lane) {
        if (Car().CurrentLane() == lane || Car().IsLifting() || Car().IsJumping()) return;
        const engine::Key arrow = Car().CurrentLane() < lane ? engine::Key::Right : engine::Key::Left;
        engine::input().pressKey(arrow);
        frames(1);
        engine::input().releaseKey(arrow);
    }
    PlayerKinematics& Car() const { return *DurvantGameplay::Instance()->PlayerKinematics(); }

    std::vector<Placed> Road() const {
        std::vector<Placed> road;
        const float carZ = Car().transform().position().z;
        for (const DurvantSpawnManager::Placed& entry : spawner->ActiveOpponents()) {
            if (!spawner->IsPlacedNow(entry)) continue;
            const auto* traffic = entry.object->getComponent<OpponentKinematics>();
            road.push_back({entry.object->getComponent<SpawnableObjectType>()->type, traffic ? traffic->CurrentLane() : -1,
                            entry.object->transform().position().z - carZ});
        }
        return road;
    }
    std::map<Kind, int> Count() const {
        std::map<Kind, int> count;
        for (const Placed& placed : Road()) ++count[placed.kind];
        return count;
    }

    // Waits for the step's popup, then for the moment it takes a tap (the spawner counts the
    // unskippable time every frame), and answers it with the tap it waits for.
    void AnswerPopup(Tutorial step, int limitFrames) {
        ASSERT_TRUE(StepUntil([&] { return tutorial->IsTutorialOnScreen(); }, limitFrames))
            << "no popup for step " << static_cast<int>(step);
        ASSERT_EQ(tutorial->CurrentTutorial(), step);
        ASSERT_TRUE(StepUntil([&] { return tutorial->CanBeSkipped(); }, 120)) << static_cast<int>(step);
        frames(1);
        switch (tutorial->CurrentAction()) {
            case Tap::TapEverywhere:
                if (UIIngamePage::Instance()->TapToContinueShown()) PressPage("AllScreenButton");
                else PressPage("RightAllScreenButton");
                break;
            case Tap::TapLeft: PressPage("LeftAllScreenButton"); break;
            case Tap::TapRight: PressPage("RightAllScreenButton"); break;
            case Tap::None: FAIL() << "the popup waits for no tap"; break;
        }
        ASSERT_FALSE(tutorial->IsTutorialOnScreen()) << static_cast<int>(step);
    }

    DurvantTutorialManager* tutorial = nullptr;
    DurvantSpawnManager* spawner = nullptr;
};

// From the free drive through the five popups, each called by what the step placed on the road
// (the scripted car, the bolts, the trucks, the jump off a truck), to the real race; the stored
// flag then turns the tutorial off for the next run.
TEST_P(FirstRunTutorial, PlaysThroughItsStepsToTheRealRace) {
    ASSERT_TRUE(tutorial->TutorialActive());
    EXPECT_EQ(tutorial->CurrentTutorial(), Tutorial::FreeDrive);
    EXPECT_FALSE(DurvantGameplay::Instance()->Gameplaystarted());

    for (int tap = 0; tap < 4; ++tap) {
        PressPage("LeftAllScreenButton");
        frames(20);
        PressPage("RightAllScreenButton");
        frames(20);
    }
    AnswerPopup(Tutorial::AvoidFirstCar, 1);

    // The road cleared for one car 80 m ahead in the central lane, with coins on both sides.
    frames(1);
    std::map<Kind, int> count = Count();
    EXPECT_EQ(count[Kind::TrafficVehicle], 1);
    EXPECT_EQ(count[Kind::BonusMoney], 10);
    EXPECT_EQ(count[Kind::BonusMoneyBig], 0);
    for (const Placed& placed : Road())
        if (placed.kind == Kind::TrafficVehicle) {
            EXPECT_EQ(placed.lane, 2);
            EXPECT_NEAR(placed.ahead, 80, 3);
        }
    EXPECT_EQ(Car().CurrentLane(), 2);
    EXPECT_TRUE(tutorial->AvoidSpawnTraffic());

    // Ordinary traffic waits until the bolts' popup: only the scripted car is on the road.
    int mostTraffic = 0;
    auto popupWithoutTraffic = [&] {
        mostTraffic = std::max(mostTraffic, Count()[Kind::TrafficVehicle]);
        return tutorial->IsTutorialOnScreen();
    };
    ASSERT_TRUE(StepUntil(popupWithoutTraffic, 60 * 20)) << "the scripted car never called its popup";
    // The slipstream popup comes with its car just ahead in the car's lane, not on an empty road.
    EXPECT_EQ(Count()[Kind::TrafficVehicle], 1);
    for (const Placed& placed : Road())
        if (placed.kind == Kind::TrafficVehicle) {
            EXPECT_EQ(placed.lane, Car().CurrentLane());
            EXPECT_GT(placed.ahead, 0);
            EXPECT_LT(placed.ahead, 30);
        }
    AnswerPopup(Tutorial::SingleSlipstream, 1);
    const int boltLane = Car().CurrentLane() + tutorial->PlayerLaneDelta();
    EXPECT_EQ(Count()[Kind::BonusTurbo], 3);
    ASSERT_TRUE(StepUntil(popupWithoutTraffic, 60 * 20)) << "the bolts never called their popup";
    EXPECT_LE(mostTraffic, 1);

    AnswerPopup(Tutorial::Turbo, 1);
    EXPECT_EQ(tutorial->NextTutorial(), Tutorial::Trucks);
    ASSERT_TRUE(StepUntil([&] { return tutorial->TutorialCarsCount() > 0; }, 60 * 30))
        << "no truck wave after the tutorial's turbo; the car is in lane " << Car().CurrentLane() << ", bolts in "
        << boltLane;
    std::vector<int> truckLanes;
    for (const Placed& placed : Road())
        if (DurvantObjectsPool::IsATruck(placed.kind)) truckLanes.push_back(placed.lane);
    std::sort(truckLanes.begin(), truckLanes.end());
    EXPECT_EQ(truckLanes, (std::vector<int>{0, 1, 2, 3, 4}));

    AnswerPopup(Tutorial::Trucks, 60 * 20);
    // The last popup waits for a jump: the car heads for its truck's ramp; a transform truck
    // hands over its special vehicle on the way.
    bool jumped = false, tookVehicle = false;
    int frame = 0;
    auto jumpEnded = [&] {
        jumped = jumped || Car().IsJumping();
        tookVehicle = tookVehicle || DurvantGameplay::Instance()->IsSpecialCarActive();
        if (++frame % 20 == 0) SteerToward(GetParam().truckLane);
        return tutorial->IsTutorialOnScreen();
    };
    ASSERT_TRUE(StepUntil(jumpEnded, 60 * 30)) << "jumped " << jumped << ", in lane " << Car().CurrentLane();
    EXPECT_EQ(tookVehicle, GetParam().truckLane != 2) << "truck in lane " << GetParam().truckLane;
    AnswerPopup(Tutorial::End, 1);

    EXPECT_FALSE(tutorial->TutorialActive());
    EXPECT_TRUE(StepUntil([] { return DurvantGameplay::Instance()->Gameplaystarted(); }, 60 * 10));
    engine::send(DurvantGameplay::Instance()->gameObject(), "Save");
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(DurvantTutorialManager::kStoredKey, 1), 0);
}

// Screen rectangles, as fractions of the screen: through the UI camera for the page's texts and
// the popup's panel, through the chase camera for the car.
struct ScreenBox {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    void Add(const engine::render::Camera& camera, const engine::Aabb& box) {
        for (const engine::Vec3 corner : {box.min, box.max, engine::Vec3{box.min.x, box.max.y, box.min.z},
                                          engine::Vec3{box.max.x, box.min.y, box.max.z}}) {
            const engine::Vec3 v = camera.worldToViewportPoint(corner);
            left = std::min(left, v.x), right = std::max(right, v.x), bottom = std::min(bottom, v.y), top = std::max(top, v.y);
        }
    }
    bool Overlaps(const ScreenBox& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// The title "HOW TO PLAY" of the free drive stands above the first popup's band, and the popup's
// tap cue below the car.
TEST_P(FirstRunTutorial, TheFirstPopupsTitleAndTapCueStandClearOfItsPanelAndTheCar) {
    if (GetParam().seed != 1) GTEST_SKIP() << "one road is enough";
    const engine::render::Camera& ui = *UIManager::Instance()->UICamera();
    const auto textBox = [&](std::string_view path) {
        ScreenBox box;
        if (const engine::GameObject* object = engine.findObject(path))
            box.Add(ui, object->getComponent<UITextField>()->TextMesh()->worldBounds());
        return box;
    };
    const ScreenBox title = textBox("UIManager/UI/IngamePage/TutorialHorizontal");
    ASSERT_LT(title.left, title.right) << "no title in the free drive";
    for (int tap = 0; tap < 4; ++tap) {
        PressPage("LeftAllScreenButton");
        frames(20);
        PressPage("RightAllScreenButton");
        frames(20);
    }
    ASSERT_TRUE(tutorial->IsTutorialOnScreen());
    ASSERT_TRUE(StepUntil([&] { return tutorial->CanBeSkipped(); }, 120));
    frames(2);
    ASSERT_TRUE(UIIngamePage::Instance()->TapToContinueShown());
    ScreenBox panel;
    panel.Add(ui, engine.findObject("UIManager/UI/TutorialPopup/content/Panel")->getComponent<engine::render::Renderer>()->worldBounds());
    EXPECT_GT(title.bottom, panel.top) << "HOW TO PLAY on the panel's top edge";
    ScreenBox car;
    for (const auto* part : Car().gameObject().getComponentsInChildren<engine::render::MeshRenderer>())
        if (part->isActiveAndEnabled() && !part->isTransparent()) car.Add(*engine::render::Camera::main(), part->worldBounds());
    const ScreenBox cue = textBox("UIManager/UI/IngamePage/TapToContinueText");
    ASSERT_LT(cue.left, cue.right) << "no tap cue";
    EXPECT_FALSE(cue.Overlaps(car)) << "TAP TO CONTINUE over the car";
    EXPECT_FALSE(panel.Overlaps(car)) << "the popup's band over the car";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstRunTutorial,
                         testing::Values(TutorialDrive{1, 2}, TutorialDrive{2, 2}, TutorialDrive{3, 1},
                                         TutorialDrive{4, 3}));

class FirstRunElsewhere : public content_testing::BootedGame {
protected:
    static std::string PopupText(std::string_view path) {
        engine::GameObject* object = engine::Engine::current().findObject("UIManager/UI/InitialTutorialPopup/content/" + std::string(path));
        const UITextField* field = object ? object->getComponentInChildren<UITextField>(true) : nullptr;
        return field ? field->text : "(no field)";
    }
};

// A new player who plays from another location's card races the tutorial in Europe, told so by
// the warning popup, whose OK brings the direction arrows back.
TEST_F(FirstRunElsewhere, RacesInEuropeAfterAWarningWhoseOkBringsTheArrowsBack) {
    Boot();
    engine.find<DurvantEnvironment>()->currentEnvironment = Environments::NY;  // the cards scrolled on
    engine.find<UIStartPage>()->OnSpacePressed();
    ASSERT_TRUE(StepUntil([] { return ActivePage() == "IngamePage"; }, 600));
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "InitialTutorialPopup"; }, 120));
    EXPECT_EQ(engine.find<DurvantEnvironment>()->currentEnvironment, Environments::Europe);
    EXPECT_EQ(PopupText("popupTitle"), "FIRST RACE");
    EXPECT_NE(PopupText("popupTextField").find("Europe"), std::string::npos);
    EXPECT_EQ(PopupText("OkButton"), "OK");
    const UIIngamePage* page = UIIngamePage::Instance();
    EXPECT_FALSE(page->LeftArrowShown() || page->RightArrowShown());

    Press("UIManager/UI/InitialTutorialPopup/content/OkButton");
    frames(1);
    EXPECT_FALSE(UIManager::Instance()->IsPopupInStack("InitialTutorialPopup"));
    EXPECT_TRUE(page->LeftArrowShown() && page->RightArrowShown());
}

}  // namespace
