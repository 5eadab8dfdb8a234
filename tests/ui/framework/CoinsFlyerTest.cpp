/*
 * Follows coin flyers through growing, waiting and gliding to their goal, and checks what they
 * credit on landing. A test fills a data record, sends it to the flyer as a message and steps
 * frames; the flyer's effects show in its state, its scale, its two labels and the lists of two
 * recorders. The recorders are installed through hooks before each test and taken out after it, so
 * the flyer reaches them without being given a pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestScene.h"
#include "data/ProgressionLink.h"
#include "platform/render/Font.h"
#include "ui/framework/UICoinsFlyer.h"
#include "ui/framework/UIGameLink.h"
#include "ui/framework/UITextField.h"

namespace {

using Data = UICoinsFlyer::CoinsFlyerData;
using State = UICoinsFlyer::FlyerState;

class RecordingGame : public UIGameLink {
public:
    void AddCoinsCollected(int coins) override { coinCredits.push_back(coins); }
    void AddScore(int score) override { scoreCredits.push_back(score); }
    bool ButtonsCantWork() const override { return false; }
    std::vector<int> coinCredits, scoreCredits;
};

// Only achievement events are recorded, their type as a plain number; the other overrides just
// complete the interface.
class RecordingAchievements : public ProgressionLink {
public:
    void OnSpecialVehicleBought(int) override {}
    void AddMissionSpecialVehicleConstrain(CarId) override {}
    void AddMissionTierConstrain(int) override {}
    void AchievementEvent(AchievementType type, float value) override { events.push_back({static_cast<int>(type), value}); }
    int GetSpecialVehicleUpgradePrice(CarId, int) const override { return 0; }
    int GetDiamondsForLevelUp(int) const override { return 0; }
    std::vector<std::pair<int, float>> events;
};

class CoinsFlyerTest : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        gameHook = UIGameLink::Install(game);
        achievementsHook = ProgressionLink::Install(achievements);
    }
    void TearDown() override {
        gameHook.Reset();
        achievementsHook.Reset();
    }
    // A flyer with its "Text" label and the label's "stroke" outline.
    UICoinsFlyer& flyer() {
        // The children are there before the flyer is added and are not passed to it: it has to
        // find them itself under these names.
        auto& object = engine.createObject("CoinsFlyer");
        auto& text = engine.createObject("Text", &object.transform());
        label = &text.addComponent<UITextField>();
        label->font = engine::render::defaultFont();
        auto& stroke = engine.createObject("stroke", &text.transform());
        outline = &stroke.addComponent<UITextField>();
        outline->font = engine::render::defaultFont();
        return object.addComponent<UICoinsFlyer>();
    }
    // Growing from 0.1 to full size at 9 a second takes 0.1 s, and the wait another 0.1 s: about
    // six frames each at 60 frames a second. The frame counts in the tests rest on these times.
    static Data coins(int count) {
        Data d;
        d.text = std::to_string(count);
        d.text.insert(0, 1, '+');
        d.goalPosition = {1, 0.8f, 0};
        d.scaleSpeed = 9;
        d.timeInIdle = 0.1f;
        d.coinsGained = count;
        return d;
    }
    void send(UICoinsFlyer& f, const char* message, const Data& d) { engine::send(f.gameObject(), message, d); }

    RecordingGame game;
    RecordingAchievements achievements;
    QRT::Core::HookHandle gameHook;
    QRT::Core::HookHandle achievementsHook;
    UITextField* label = nullptr;
    UITextField* outline = nullptr;
};

TEST_F(CoinsFlyerTest, AFlyerGrowsWaitsGlidesAndCreditsItsCoinsExactlyOnce) {
    UICoinsFlyer& f = flyer();
    send(f, "Initialize", coins(25));
    EXPECT_EQ(label->text, "+25");
    EXPECT_FLOAT_EQ(f.transform().localScale().x, 0.1f);
    // Three frames are half of the growing; the next four take it past its six, and eight more
    // take it past the wait.
    frames(3);
    EXPECT_EQ(f.State(), State::SCALING);
    frames(4);
    EXPECT_EQ(f.State(), State::IDLE);
    EXPECT_FLOAT_EQ(f.transform().localScale().x, 1);
    frames(8);
    EXPECT_EQ(f.State(), State::MOVING);
    // Two seconds are more than the glide needs, so a second credit after landing would show up in
    // the lists.
    frames(120);
    EXPECT_EQ(game.coinCredits, std::vector<int>{25});
    EXPECT_TRUE(game.scoreCredits.empty());
    // One landing raises two events, both with the number of coins.
    EXPECT_EQ(achievements.events, (std::vector<std::pair<int, float>>{{21, 25.f}, {22, 25.f}}));
    // A flyer that is not reusable destroys its object when it lands.
    EXPECT_EQ(engine.findObject("CoinsFlyer"), nullptr);
}

TEST_F(CoinsFlyerTest, ScoreIsCreditedOnlyWithoutCoinsAndAFarZGoalIsNeverReached) {
    UICoinsFlyer& both = flyer();
    Data d = coins(3);
    // Coins and score together: only the 3 coins are credited, and the 500 is dropped.
    d.scoreGained = 500;
    send(both, "Initialize", d);
    UICoinsFlyer& score = flyer();
    d.coinsGained = 0;
    send(score, "Initialize", d);
    UICoinsFlyer& lost = flyer();
    // The goal differs only in depth, yet the flyer never arrives. Its 500 points are therefore
    // missing from the list, which holds just those of the flyer before it.
    d.goalPosition.z = 1;
    send(lost, "Initialize", d);
    frames(200);
    EXPECT_EQ(game.coinCredits, std::vector<int>{3});
    EXPECT_EQ(game.scoreCredits, std::vector<int>{500});
    EXPECT_EQ(lost.State(), State::MOVING);
}

TEST_F(CoinsFlyerTest, APausedRunFreezesTheFlyerAndNoScaleSpeedKeepsItSmall) {
    // Paused before the flyer starts, so the 30 frames, five times what growing needs, must leave
    // it at its first size.
    time->MasterSource()->Pause();
    UICoinsFlyer& f = flyer();
    send(f, "Initialize", coins(1));
    frames(30);
    EXPECT_FLOAT_EQ(f.transform().localScale().x, 0.1f);
    time->MasterSource()->Resume();
    frames(200);
    EXPECT_EQ(game.coinCredits, std::vector<int>{1});

    UICoinsFlyer& still = flyer();
    Data d = coins(1);
    // Without speed the flyer stays in its first state, so it never gets to the glide or to a
    // credit.
    d.scaleSpeed = 0;
    send(still, "Initialize", d);
    frames(60);
    EXPECT_EQ(still.State(), State::SCALING);
    EXPECT_FLOAT_EQ(still.transform().localScale().x, 0.1f);
}

TEST_F(CoinsFlyerTest, TheLabelFadesWhileGlidingAndPercentagesPlaceOnTheScreen) {
    UICoinsFlyer& f = flyer();
    Data d = coins(1);
    // Positions here are fractions of half the view, from -1 to 1: x -1 is the left edge at -1.5,
    // and y 1 the top edge at 1.
    d.initPosition = {-1, -1, 0};
    d.goalPosition = {1, 1, 0};
    d.timeToExit = 40;  // a slow glide
    d.fadeAfter = 0.3f;
    d.fadeSpeed = 2;
    send(f, "InitializeWithPercentage", d);
    EXPECT_NEAR(f.transform().position().x, -1.5f, 1e-5f);  // half the 3:2 view's width
    EXPECT_NEAR(f.GoalPosition().y, 1, 1e-5f);
    frames(14);  // grown and waited
    ASSERT_EQ(f.State(), State::MOVING);
    frames(16);  // not yet 0.3 s of gliding
    // The tolerance allows for a frame of fading, which at 2 a second takes off about 0.03.
    EXPECT_NEAR(f.CurrentAlpha(), 1, 0.05f);
    // A full fade takes half a second, 30 frames, and the slow glide keeps the flyer in the air
    // throughout.
    frames(30);
    EXPECT_LT(f.CurrentAlpha(), 0.05f);
    EXPECT_NEAR(label->color.a, f.CurrentAlpha(), 1e-6f);
    EXPECT_NEAR(outline->color.a, f.CurrentAlpha(), 1e-6f);
}

TEST_F(CoinsFlyerTest, AFlashTintsTheLabelAndSwellsTheFlyerForItsTime) {
    UICoinsFlyer& f = flyer();
    Data d = coins(1);
    // Full size is reached in the first frame and the long wait holds the flyer still, so a scale
    // of 1.25 can only come from the flash.
    d.scaleSpeed = 100;
    d.timeInIdle = 5;
    d.flashColor = {1, 0, 0, 1};
    d.flashAfter = 0.1f;
    d.flashTime = 0.5f;
    send(f, "Initialize", d);
    // Sixteen frames are 0.27 s, inside the flash from 0.1 s to 0.6 s; 40 more make 0.93 s, after
    // its end.
    frames(16);
    EXPECT_EQ(label->color, (engine::render::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(f.transform().localScale().x, 1.25f);
    frames(40);
    EXPECT_EQ(label->color, engine::render::Color::white());
    EXPECT_FLOAT_EQ(f.transform().localScale().x, 1);
}

// A reusable flyer lands inactive and flies again from scratch: no fade, tint or flash of its
// last flight carries over, and each flight credits once.
TEST_F(CoinsFlyerTest, AReusableFlyerLandsInactiveAndItsNextFlightStartsAfresh) {
    UICoinsFlyer& f = flyer();
    f.reusable = true;
    // The reference tells whether the object still exists, which the plain reference to the flyer
    // cannot.
    const engine::Ref<engine::GameObject> object(&f.gameObject());
    Data first = coins(5);
    first.scaleSpeed = 100;
    first.fadeAfter = 0;
    first.fadeSpeed = 2;
    first.flashColor = {1, 0, 0, 1};
    first.flashAfter = 0.1f;
    first.flashTime = 5;  // still flashing when it lands
    send(f, "Initialize", first);
    frames(120);
    EXPECT_EQ(game.coinCredits, std::vector<int>{5});
    ASSERT_TRUE(object);  // not destroyed
    EXPECT_FALSE(object->activeSelf());
    // The tint is still there after landing, so the white expected below shows that setting off
    // again clears it.
    EXPECT_NE(label->color, engine::render::Color::white());

    f.gameObject().setActive(true);
    // This record asks for no fade or flash, so whatever of either appears now would be left from
    // the first flight.
    send(f, "InitializeWithPercentage", coins(7));
    EXPECT_EQ(f.State(), State::SCALING);
    EXPECT_FLOAT_EQ(f.transform().localScale().x, 0.1f);
    EXPECT_EQ(label->text, "+7");
    EXPECT_EQ(label->color, engine::render::Color::white());
    EXPECT_FLOAT_EQ(outline->color.a, 1);
    // Ten frames are 0.17 s, past the 0.1 s after which the first flight's flash began.
    frames(10);
    EXPECT_EQ(label->color, engine::render::Color::white());  // no flash this time
    frames(120);
    EXPECT_EQ(game.coinCredits, (std::vector<int>{5, 7}));
    EXPECT_FALSE(f.gameObject().activeSelf());
}

}  // namespace
