#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BootedGame.h"
#include "EditedConfiguration.h"
#include "core/MersenneRandomGenerator.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/EnumMembers.h"
#include "data/PlayerPersistentData.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/WheelSpinRecord.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/UIWheelArrow.h"
#include "game/ui/popups/UIWheelFeedbackPopup.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/settings/SettingsStore.h"

namespace {

using States = UIWheelPopup::WheelStates;

// The odds' draws (whole numbers below 10000 and 100000) come from the script while it lasts;
// every other draw, and the odds' once it is used up, from a seeded generator.
class ScriptedOdds : public QRT::Core::RandomGenerator {
public:
    explicit ScriptedOdds(std::deque<int> draws) : draws_(std::move(draws)) {}
    int Range(int minInclusive, int maxExclusive) override {
        if ((maxExclusive == 100000 || maxExclusive == 10000) && !draws_.empty()) {
            const int draw = draws_.front();
            draws_.pop_front();
            return draw;
        }
        return fallback_.Range(minInclusive, maxExclusive);
    }
    float Value() override { return fallback_.Value(); }
    void NextBytes(std::span<std::uint8_t> bytes) override { fallback_.NextBytes(bytes); }

private:
    std::deque<int> draws_;
    QRT::Core::MersenneRandomGenerator fallback_{7};
};

float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

float AngleApart(float a, float b) {
    const float d = Wrap360(a - b);
    return std::min(d, 360.0f - d);
}

// The booted game with its settings in a file, three spins owned and the wheel popup open.
class BootedWheel : public content_testing::BootedGame {
protected:
    void SetUp() override {
        engine::setPersistentDataPath(data.path());
        RegisterBootScenes();
        engine::installSettings(std::make_unique<engine::SettingsStore>(data.path() / "settings.db"));
        ASSERT_TRUE(engine.loadSceneNow(kBootScene));
        ASSERT_TRUE(StepUntil([] { return ActivePage() == "StartPage"; }, 600));
        ASSERT_TRUE(StepUntil([] { return !UIManager::Instance()->IsPopupInStack("LoadingPopup"); }, 600));
        HoldBackTheDailyBonus();
        Profile().SetExtraSpin(3);
        DurvantUITransitionManager::Instance()->OpenPopup("WheelPopup");
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "WheelPopup"; }, 120));
        frames(60);  // the popup has risen: the wheel turns on its hinges
        wheel = engine.find<UIWheelPopup>(true);
        ASSERT_NE(wheel, nullptr);
        ASSERT_EQ(wheel->WheelItems().size(), 8u);
        ASSERT_FALSE(wheel->WheelBody()->isKinematic());
    }
    static PlayerPersistentData& Profile() { return PlayerPersistentData::Instance(); }

    // What the profile holds of each prize kind.
    struct Holdings {
        float coins;
        int diamonds, spins, fuel;
        bool freeze;
    };
    Holdings Now() const {
        const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
        return {Profile().Coins(), Profile().Diamonds(), Profile().ExtraSpin(), fuel->Fuel(), fuel->IsFuelFreezeActive()};
    }
    static void ExpectPaidOnce(const Holdings& before, const Holdings& after, const WheelItem& prize) {
        const int q = prize.quantity;
        EXPECT_FLOAT_EQ(after.coins, before.coins + (prize.item == WheelItemType::Coin ? static_cast<float>(q) : 0.f));
        EXPECT_EQ(after.diamonds, before.diamonds + (prize.item == WheelItemType::Diamond ? q : 0));
        EXPECT_EQ(after.spins, before.spins + (prize.item == WheelItemType::ExtraSpin ? q : 0));
        EXPECT_EQ(after.fuel, before.fuel + (prize.item == WheelItemType::Fuel ? q : 0));
        if (prize.item == WheelItemType::FuelFreeze) {
            EXPECT_TRUE(after.freeze);
        }
    }

    // Runs a started spin to its stop: the wheel rests where the plan said, on the drawn slice.
    void ExpectStopOnTheGoal(float offset) {
        ASSERT_TRUE(StepUntil([this] { return wheel->State() == States::EndSpin; }, 60 * 20));
        const int goal = static_cast<int>(wheel->GoalSlice());
        EXPECT_LT(AngleApart(wheel->WheelBody()->rotation(), goal * 45.0f + 22.5f - offset), 1.5f);
        EXPECT_NEAR(wheel->Travelled(), wheel->PlannedTravel(), 1.5f);
        EXPECT_EQ(wheel->spinArrow->CurrentSliceNumber(), goal);
        EXPECT_EQ(wheel->LastPrizeIndex(), goal);
    }
    static std::vector<engine::audio::AudioSource*> InterfaceSources() {
        return DurvantInterfaceSounds::Instance()->gameObject().getComponents<engine::audio::AudioSource>();
    }
    // Whether an interface source has been given the clip since the sources were last cleared.
    static bool Played(const std::string& clip) {
        for (const auto* source : InterfaceSources())
            if (source->clip() && source->clip()->name() == clip) return true;
        return false;
    }
    static void ClearWheelSounds() {
        for (auto* source : InterfaceSources())
            if (source->clip() && source->clip()->name().rfind("spin_", 0) == 0) source->setClip(nullptr);
    }
    static std::string PrizeClip(WheelItemType kind) {
        switch (kind) {
            case WheelItemType::Coin:
            case WheelItemType::Diamond: return "spin_coin";
            case WheelItemType::ExtraSpin: return "spin_main";
            default: return "spin_powerup";
        }
    }
    // The feedback popup's collect button: the drawn slice's prize, once, with its sound.
    void CollectAndExpectThePrize() {
        const int goal = wheel->LastPrizeIndex();
        const WheelItem prize = wheel->WheelItems()[static_cast<std::size_t>(goal)];
        ASSERT_TRUE(StepUntil([] { return FrontPopup() == "WheelFeedbackPopup"; }, 200));
        frames(30);
        ClearWheelSounds();
        const Holdings before = Now();
        auto* feedback = engine.find<UIWheelFeedbackPopup>(true);
        feedback->OnBackButtonAction();  // the back key collects as the button does
        frames(30);
        ExpectPaidOnce(before, Now(), prize);
        EXPECT_TRUE(Played(PrizeClip(prize.item))) << enumName(prize.item);
        EXPECT_EQ(wheel->State(), States::RotateDots);
        EXPECT_FALSE(wheel_spin::Load());
        feedback->OnBackButtonAction();  // a second press pays nothing more
        frames(30);
        ExpectPaidOnce(before, Now(), prize);
    }
    void PressSpin() { wheel->spinButton->onReleaseEvent.Invoke(wheel->spinButton.get()); }
    // A finger on the wheel from the angle `from` (degrees about its centre, on screen), moved by
    // `step` degrees a frame `moves` times and lifted; `eachFrame` runs after every frame.
    void Swipe(float from, float step, int moves, const std::function<void()>& eachFrame = [] {}) {
        const engine::render::Camera& camera = *UIManager::Instance()->UICamera();
        const engine::Transform& wheelObject = *wheel->transform().find("content/wheel");
        const engine::Vec3 c = camera.worldToScreenPoint(wheelObject.position());
        const engine::Vec3 rim = camera.worldToScreenPoint(wheelObject.find("bg_label")->position());
        const float r = 0.7f * std::hypot(rim.x - c.x, rim.y - c.y);  // well inside the wheel
        const auto at = [&](float degrees) {
            return engine::Vec2{c.x + r * std::cos(degrees * engine::kDegToRad),
                                c.y + r * std::sin(degrees * engine::kDegToRad)};
        };
        const auto frame = [&] {
            frames(1);
            eachFrame();
        };
        engine::input().touchDown(0, at(from));
        frame();
        for (int i = 1; i <= moves; ++i) {
            engine::input().touchMove(0, at(from + step * static_cast<float>(i)));
            frame();
        }
        engine::input().touchUp(0, at(from + step * static_cast<float>(moves)));
        frame();
    }
    // How far the pins have pushed the pointer from its rest, counter-clockwise.
    float PointerSwing() const { return wheel->PointerBody()->rotation() - UIWheelPopup::kPointerRestDegrees; }

    UIWheelPopup* wheel = nullptr;
};

// Start speeds of 300, 400 and 480 degrees per second travel 720, 1080 and 1440 degrees beyond
// the goal's distance; each ends on the drawn slice, which the pointer shows and which is paid.
TEST_F(BootedWheel, ButtonSpinsStopOnTheDrawnSliceAndPayItOnce) {
    struct Case {
        float speed, offset, turns;
        int levelDraw;  // a rich, a medium and a cheap slice
    };
    for (const Case& c : {Case{300, -12, 720, 99}, Case{400, 0, 1080, 200}, Case{480, 12, 1440, 700}}) {
        SCOPED_TRACE(c.speed);
        wheel->random = std::make_unique<ScriptedOdds>(std::deque<int>{c.levelDraw, 999});  // no near miss
        wheel->nextSpinSpeed = c.speed;
        wheel->nextLandingOffset = c.offset;
        const float start = Wrap360(wheel->WheelBody()->rotation());
        const int spins = Profile().ExtraSpin();
        ClearWheelSounds();
        PressSpin();
        frames(1);
        ASSERT_EQ(wheel->State(), States::Spinning);
        ASSERT_TRUE(StepUntil([] { return Played("spin_peg"); }, 60)) << "the dots tick under the pointer";
        EXPECT_EQ(Profile().ExtraSpin(), spins - 1);
        const int goal = static_cast<int>(wheel->GoalSlice());
        EXPECT_NEAR(wheel->PlannedTravel(), (7 - goal) * 45.0f + c.turns - (360 - start) + 22.5f + c.offset, 0.5f);
        ExpectStopOnTheGoal(c.offset);
        CollectAndExpectThePrize();
    }
}

// A wheel whose one rich slice is always ten diamonds.
class DiamondWheel : public BootedWheel {
protected:
    void SetUp() override {
        ASSERT_TRUE(rich.Install("<prize type=\"Car\" quantity=\"1\"/>\n      <prize type=\"FuelFreeze\" quantity=\"1\"/>\n", ""));
        BootedWheel::SetUp();
    }
    content_testing::EditedConfiguration rich;
};

// The won prize is celebrated with fireworks until the wheel closes, and a diamond prize counts
// towards its achievement once.
TEST_F(DiamondWheel, AWonPrizeFiresFireworksAndDiamondsCountForTheirAchievement) {
    Achievement& diamonds = *DurvantAchievements::Instance()->GetAchievement(AchievementType::SPIN_DIAMOND);
    const float counted = diamonds.Counter();
    wheel->random = std::make_unique<ScriptedOdds>(std::deque<int>{99, 999, 0});  // the rich slice, no near miss
    PressSpin();
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "WheelFeedbackPopup"; }, 60 * 25));
    ASSERT_EQ(wheel->WheelItems()[static_cast<std::size_t>(wheel->LastPrizeIndex())].item, WheelItemType::Diamond);
    EXPECT_FLOAT_EQ(diamonds.Counter(), counted + 1);
    const DurvantFireworks& fireworks = *DurvantFireworks::Instance();
    EXPECT_TRUE(fireworks.IsFiring() || fireworks.BurstsWaiting() > 0);
    engine.find<UIWheelFeedbackPopup>(true)->OnBackButtonAction();
    frames(30);
    EXPECT_FLOAT_EQ(diamonds.Counter(), counted + 1);
    ASSERT_EQ(FrontPopup(), "WheelPopup");
    UIManager::Instance()->PopPopup();  // leaving the wheel ends the celebration
    frames(2);
    EXPECT_EQ(fireworks.BurstsWaiting(), 0);
}

// A near miss aims next to the rich slice: at R x 45 - 9.5 on one side, R x 45 + 43.5 on the
// other; the slice it rests on is the one drawn, and that is what is paid.
TEST_F(BootedWheel, ANearMissRestsOnTheRichSlicesNeighbourAndPaysTheNeighbour) {
    int rich = -1;
    for (int slice = 0; slice < 8; ++slice)
        if (wheel->WheelItems()[static_cast<std::size_t>(slice)].level == WheelItem::Level::rich) rich = slice;
    ASSERT_GE(rich, 0);
    struct Case {
        int sideDraw, side;
        float rest;
    };
    for (const Case& c : {Case{0, -1, rich * 45.0f - 9.5f}, Case{51, 1, rich * 45.0f + 43.5f}}) {
        SCOPED_TRACE(c.side);
        // A level roll of 50.0 (not rich), a near-miss roll of 0, the rich slice, the side.
        wheel->random = std::make_unique<ScriptedOdds>(std::deque<int>{500, 0, 0, c.sideDraw});
        wheel->nextSpinSpeed = 420;
        PressSpin();
        frames(1);
        EXPECT_EQ(static_cast<int>(wheel->GoalSlice()), (rich + c.side + 8) % 8);
        ASSERT_TRUE(StepUntil([this] { return wheel->State() == States::EndSpin; }, 60 * 20));
        EXPECT_LT(AngleApart(wheel->WheelBody()->rotation(), c.rest), 1.5f);
        EXPECT_EQ(wheel->spinArrow->CurrentSliceNumber(), (rich + c.side + 8) % 8);
        CollectAndExpectThePrize();
    }
}

// A fast clockwise swipe spins the wheel; a counter-clockwise one or a short one does not.
TEST_F(BootedWheel, OnlyAFastLongClockwiseSwipeSpinsTheWheel) {
    const auto swipe = [this](float from, float step, int moves) { Swipe(from, step, moves); };
    const int spins = Profile().ExtraSpin();
    swipe(90, 12, 6);  // counter-clockwise
    EXPECT_EQ(wheel->State(), States::RotateDots);
    swipe(90, -12, 1);  // clockwise but short
    frames(10);
    EXPECT_EQ(wheel->State(), States::RotateDots);
    EXPECT_LT(std::abs(wheel->WheelBody()->angularVelocity()), 1.0f);  // it stopped as the finger lifted
    EXPECT_EQ(Profile().ExtraSpin(), spins);
    swipe(90, -12, 8);  // 720 degrees per second for a third of a turn
    ASSERT_EQ(wheel->State(), States::Spinning);
    EXPECT_EQ(Profile().ExtraSpin(), spins - 1);
    ASSERT_TRUE(StepUntil([this] { return wheel->State() == States::EndSpin; }, 60 * 20));
    EXPECT_EQ(wheel->spinArrow->CurrentSliceNumber(), static_cast<int>(wheel->GoalSlice()));
}

// The pins on the slice boundaries knock the pointer aside as they pass under it; the pull-back
// brings it home between them and once the wheel has stopped. The slice paid is the one drawn.
TEST_F(BootedWheel, ThePinsKnockThePointerAsideAndItSwingsBack) {
    wheel->random = std::make_unique<ScriptedOdds>(std::deque<int>{700, 999});  // cheap, no near miss
    wheel->nextSpinSpeed = 420;
    wheel->nextLandingOffset = 0;
    PressSpin();
    float widest = 0;
    int knocks = 0;
    bool aside = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float swing = PointerSwing();
            widest = std::max(widest, swing);
            if (swing > 10) aside = true;
            if (aside && swing < 2) {
                aside = false;
                ++knocks;
            }
            return wheel->State() == States::EndSpin;
        },
        60 * 20));
    EXPECT_GT(widest, 10.0f);
    EXPECT_LT(widest, 45.0f);  // the hinge's 40-degree limit, with its give when a pin hits hard
    EXPECT_GE(knocks, 3) << "pushed aside and back, pin after pin";
    ExpectStopOnTheGoal(0);
    frames(20);
    EXPECT_NEAR(PointerSwing(), 0, 1.0f) << "the wheel rests with the pointer between two pins";
    CollectAndExpectThePrize();
}

// Dragged slowly while idle, the wheel follows the finger; each pin it brings under the pointer
// pushes it past 30 degrees and lets it swing back, which ticks. Too slow to spin, it costs nothing.
TEST_F(BootedWheel, DraggingTheIdleWheelPastThePinsTicksAsThePointerSwingsBack) {
    const int spins = Profile().ExtraSpin();
    const float start = wheel->WheelBody()->rotation();
    ClearWheelSounds();
    float widest = 0;
    Swipe(90, -3, 40, [&] { widest = std::max(widest, PointerSwing()); });  // 180 degrees a second
    frames(20);
    EXPECT_LT(wheel->WheelBody()->rotation() - start, -90.0f) << "the wheel followed the finger";
    EXPECT_GT(widest + UIWheelPopup::kPointerRestDegrees, 30.0f);
    EXPECT_TRUE(Played("spin_peg"));
    EXPECT_EQ(wheel->State(), States::RotateDots);
    EXPECT_EQ(Profile().ExtraSpin(), spins);
    EXPECT_NEAR(PointerSwing(), 0, 1.0f);
}

// A car won on the wheel is the garage's news until the garage is next entered.
TEST_F(BootedWheel, ACarWonOnTheWheelIsNewsForTheGarageUntilItIsEntered) {
    constexpr int kCarSlice = 5;
    Profile().GetPlayerData(CarId::Car_4_europe)->canBeBought = false;  // the process's profile may keep a win
    for (int slice = 0; slice < 8; ++slice) {  // a stored wheel whose only rich slice is the car
        const std::string n = std::to_string(slice);
        EncryptedPlayerPrefs::SetString("wspin_item_" + n, slice == kCarSlice ? "Car" : "Coin");
        EncryptedPlayerPrefs::SetInt("wspin_item_q_" + n, slice == kCarSlice ? 1 : 500);
        EncryptedPlayerPrefs::SetInt("wspin_item_l_" + n, slice == kCarSlice ? 2 : 0);
    }
    wheel->InitializeWheel();
    ASSERT_EQ(wheel->WheelItems()[kCarSlice].item, WheelItemType::Car);
    const CarId car = wheel->NextCarToWin();
    ASSERT_NE(car, CarId::None);
    UIGaragePage::lastWonCarId = CarId::None;
    wheel->random = std::make_unique<ScriptedOdds>(std::deque<int>{99, 999});  // rich, no near miss
    PressSpin();
    frames(1);
    ASSERT_EQ(static_cast<int>(wheel->GoalSlice()), kCarSlice);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "WheelFeedbackPopup"; }, 60 * 20));
    frames(30);
    engine.find<UIWheelFeedbackPopup>(true)->OnBackButtonAction();
    frames(30);
    EXPECT_TRUE(Profile().GetPlayerData(car)->canBeBought);  // won: it can be bought now
    EXPECT_FALSE(Profile().GetPlayerData(car)->lockedByDaily);
    EXPECT_EQ(UIGaragePage::lastWonCarId, car);
    // A buyable car is no prize: Europe's was the only wheel car, so its slice pays another prize.
    EXPECT_EQ(wheel->NextCarToWin(), CarId::None);
    for (const WheelItem& prize : wheel->WheelItems()) EXPECT_NE(prize.item, WheelItemType::Car);
    UIManager::Instance()->GoToPage("GaragePage");
    frames(2);
    EXPECT_EQ(ActivePage(), "GaragePage");
    EXPECT_EQ(UIGaragePage::lastWonCarId, CarId::None);
}

// A car the player's level already lets them buy is no wheel prize either: a stored wheel with
// its slice is drawn anew without it.
TEST_F(BootedWheel, ACarAtItsUnlockLevelIsNoWheelPrize) {
    const CarId car = CarId::Car_4_europe;  // Europe's wheel car, the only one of a new profile
    Profile().GetPlayerData(car)->canBeBought = false;  // the process's profile may keep a win
    while (Profile().Level() < Profile().GetPlayerData(car)->unlockAtLevel)
        Profile().UpdateExperiencePoints(Profile().NextExperienceLevelThreshold(), false);
    for (int slice = 0; slice < 8; ++slice) {
        const std::string n = std::to_string(slice);
        EncryptedPlayerPrefs::SetString("wspin_item_" + n, slice == 5 ? "Car" : "Coin");
        EncryptedPlayerPrefs::SetInt("wspin_item_q_" + n, slice == 5 ? 1 : 500);
        EncryptedPlayerPrefs::SetInt("wspin_item_l_" + n, slice == 5 ? 2 : 0);
    }
    wheel->InitializeWheel();
    EXPECT_EQ(wheel->NextCarToWin(), CarId::None);
    for (const WheelItem& prize : wheel->WheelItems()) EXPECT_NE(prize.item, WheelItemType::Car);
}

// What a killed process leaves is the store as last written: the drawn prize and the spent spin
// are in it as soon as the wheel moves, and the next start pays the prize; the spin's own collect
// then pays nothing more.
TEST_F(BootedWheel, AKillMidSpinLeavesTheDrawnPrizeStoredAndItIsPaidExactlyOnce) {
    const int spins = Profile().ExtraSpin();
    PressSpin();
    frames(20);
    ASSERT_EQ(wheel->State(), States::Spinning);
    const WheelItem prize = wheel->WheelItems()[static_cast<std::size_t>(wheel->LastPrizeIndex())];
    // The store as the killed process left it, without a last save.
    engine::installSettings(std::make_unique<engine::SettingsStore>(data.path() / "settings.db"));
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("extraSpin"), spins - 1);
    const std::optional<wheel_spin::PendingPrize> stored = wheel_spin::Load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->prize.item, prize.item);
    EXPECT_EQ(stored->prize.quantity, prize.quantity);
    const Holdings before = Now();
    EXPECT_TRUE(wheel_spin::PayStored());  // the next start
    ExpectPaidOnce(before, Now(), prize);
    ASSERT_TRUE(StepUntil([] { return FrontPopup() == "WheelFeedbackPopup"; }, 60 * 20));
    frames(30);
    engine.find<UIWheelFeedbackPopup>(true)->OnBackButtonAction();
    frames(30);
    ExpectPaidOnce(before, Now(), prize);
}

// The built-in chances: rich 10, medium 30, cheap whatever is left.
TEST_F(BootedWheel, TheLevelRollPicksRichBelowTenMediumBelowFortyAndCheapAbove) {
    struct Case {
        int draw;  // the level roll is draw % 1000 / 10
        WheelItem::Level level;
    };
    for (const Case& c : {Case{99, WheelItem::Level::rich}, Case{100, WheelItem::Level::medium},
                          Case{1399, WheelItem::Level::medium}, Case{400, WheelItem::Level::cheap},
                          Case{999, WheelItem::Level::cheap}}) {
        SCOPED_TRACE(c.draw);
        wheel->random = std::make_unique<ScriptedOdds>(std::deque<int>{c.draw, 999, 0});  // no near miss
        const int goal = wheel->ComputeReward();
        ASSERT_GE(goal, 0);
        EXPECT_EQ(wheel->WheelItems()[static_cast<std::size_t>(goal)].level, c.level);
    }
}

TEST_F(BootedWheel, ShowingTheWheelAgainWithoutASpinKeepsItsSlices) {
    const std::vector<WheelItem> first = wheel->WheelItems();
    wheel->InitializeWheel();
    ASSERT_EQ(wheel->WheelItems().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(wheel->WheelItems()[i].item, first[i].item);
        EXPECT_EQ(wheel->WheelItems()[i].quantity, first[i].quantity);
    }
}

}  // namespace
