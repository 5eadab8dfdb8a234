/*
 * Runs the flying reward icons from a start object towards the currency bar and checks how the
 * shown numbers catch up with the profile. Coins are added to the profile as soon as their
 * animation starts, while diamonds are granted by the caller; in both cases the bar shows the old
 * balance plus what has landed. Experience goes to the level bar as the metres count up on the
 * reward page. The tests step frames at 60 a second and poll the counters, with a frame limit on
 * each wait.
 */
#include <gtest/gtest.h>

#include "SharedUIWorld.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UILevelBar.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UINineSlice.h"

namespace {

using namespace shared_ui_test;

class RewardFlyersTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        Page("GaragePage");
        auto& rewardPage = Page("RewardPage").gameObject();
        auto& anchor = Object("AnimAnchor", &Object("CenterScreenAnchor", &rewardPage));
        metersText = &Text("ValueTextField", Object("Meters", &anchor));
        rewardCoinsText = &Text("ValueTextField", Object("Coins", &anchor));

        // The flyers are given no references to these objects, so they are built first, under the
        // names and nesting that the flyers look for.
        auto& currency = Object("CurrencyBar");
        auto& coinsItem = Object("CoinsItem", &currency);
        Icon("coin", coinsItem, {2, 1, 0});
        coinsText = &Text("ValueTextField", coinsItem);
        auto& diamondsItem = Object("DiamondsItem", &currency);
        Icon("diamond", Object("Normal", &Object("GreenButtonSquare", &diamondsItem)), {2, 0.5f, 0});
        diamondsText = &Text("ValueTextField", diamondsItem);
        Icon("fuel", Object("FuelNormal", &Object("FuelItem", &currency)), {2, 0, 0});

        auto& topLeft = Object("TopLeftObjects");
        Built(Object("LevelBar", &topLeft), [&](engine::GameObject& barObject) {
            Icon("star_fb_user", barObject, {-2, 1, 0});
            auto& fill = Object("Bar", &barObject);
            Object("bar_green_bg", &fill).addComponent<UINineSlice>();
            Object("bar_top_bg", &fill).addComponent<UINineSlice>().width = 0.1f;
            levelBar = &barObject.addComponent<UILevelBar>();
        });
        root.levelBar = levelBar;
        start = &engine.createObject("Start");
        start->transform().setPosition({0, -1, 0});

        uiObject->setActive(false);
        flyers = &uiObject->addComponent<UIExpAnimation>();
        uiObject->setActive(true);
        ui->GoToPage("GaragePage");
        frames(1);
        heard.clear();
    }
    // Sets a world position, not a local one, so the place an icon is flown to does not depend on
    // its parents.
    void Icon(const std::string& name, engine::GameObject& parent, engine::Vec3 position) {
        auto& icon = Object(name, &parent);
        icon.transform().setPosition(position);
        icon.addComponent<engine::render::SpriteRenderer>();
    }
    // The coins counted after each frame in which the count changed, over `seconds`.
    std::vector<int> CoinSteps(float seconds) {
        std::vector<int> steps;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            frames(1);
            // Nothing is recorded until the first coin lands; after that each change is, including
            // a fall. Coins landing in the same frame would merge into one step.
            if (steps.empty() ? flyers->CoinsCounted() > 0 : flyers->CoinsCounted() != steps.back())
                steps.push_back(flyers->CoinsCounted());
        }
        return steps;
    }

    UIExpAnimation* flyers = nullptr;
    UILevelBar* levelBar = nullptr;
    engine::GameObject* start = nullptr;
    UITextField *metersText = nullptr, *rewardCoinsText = nullptr, *coinsText = nullptr, *diamondsText = nullptr;
};

struct CoinsCase {
    int coins;
    std::vector<int> steps;
};

// The steps fit a tenth of the total, rounded down but at least 1: 37 gives twelve steps of 3 and
// a last one of 1, 5 gives five steps of 1, and 1000 gives ten of 100. The last arrival takes only
// what remains, so the count never passes the total.
TEST_F(RewardFlyersTest, CoinArrivalsCountAShareOfTheTotalAndEndOnIt) {
    std::vector<int> thirtySeven;
    for (int counted = 3; counted <= 36; counted += 3) thirtySeven.push_back(counted);
    thirtySeven.push_back(37);
    std::vector<int> thousand;
    for (int counted = 100; counted <= 1000; counted += 100) thousand.push_back(counted);
    const CoinsCase cases[] = {{37, thirtySeven}, {5, {1, 2, 3, 4, 5}}, {1000, thousand}};
    for (const CoinsCase& c : cases) {
        profile.SetCoins(500);
        flyers->StartCoinsAnimation(c.coins, start, 0.1f, 0.4f);
        EXPECT_EQ(profile.Coins(), 500 + c.coins) << "the profile holds the coins at once";
        // Six seconds let every coin land before the next case resets the balance and starts again
        // with the same flyers.
        EXPECT_EQ(CoinSteps(6), c.steps) << c.coins;
        EXPECT_EQ(coinsText->text, SharedUI::FormatTextNumber(500 + c.coins)) << c.coins;
        EXPECT_EQ(rewardCoinsText->text, SharedUI::FormatTextNumber(c.coins)) << c.coins;
        EXPECT_EQ(flyers->CoinsInFlight(), 0);
    }
}

TEST_F(RewardFlyersTest, TheCurrencyBarShowsTheOldBalancePlusWhatHasArrived) {
    profile.SetCoins(500);
    flyers->StartCoinsAnimation(100, start, 0.1f, 0);
    for (int i = 0; i < 300 && flyers->CoinsCounted() < 30; ++i) frames(1);
    // Compares with the count actually reached and not with 30, so the check holds at whatever
    // value the loop stops.
    EXPECT_EQ(coinsText->text, SharedUI::FormatTextNumber(500 + flyers->CoinsCounted()));
    EXPECT_GT(countHeard("Sounds.CounterCoin"), 0);
}

TEST_F(RewardFlyersTest, ASingleDiamondFliesAloneAndEndsOnTheBalancePlusOne) {
    profile.SetDiamonds(7);
    flyers->StartDiamondsAnimation(1, start, 5, 0);
    // The balance rises after the start, so the bar must build on the 7 read earlier; starting
    // from 8 would end on 9.
    profile.SetDiamonds(8);  // the caller grants it
    int mostInFlight = 0;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        mostInFlight = std::max(mostInFlight, flyers->DiamondsInFlight());
    }
    EXPECT_EQ(mostInFlight, 1);
    EXPECT_EQ(countHeard("Sounds.CounterStar"), 1);
    EXPECT_EQ(diamondsText->text, "8");
}

TEST_F(RewardFlyersTest, APageChangeStopsTheCoinsWhereTheyAre) {
    profile.SetCoins(0);
    flyers->StartCoinsAnimation(1000, start, 0.1f, 0);
    for (int i = 0; i < 300 && flyers->CoinsCounted() < 300; ++i) frames(1);
    const std::string reached = coinsText->text;
    // Stopping removes the icons and resets the counter to 0 but leaves the bar's text as it was.
    // Only the display falls short, as the profile got all 1000 coins at the start.
    flyers->DisableFloatingStuff();
    EXPECT_EQ(flyers->CoinsInFlight(), 0);
    frames(120);
    EXPECT_EQ(coinsText->text, reached);
    EXPECT_EQ(flyers->CoinsCounted(), 0);
    EXPECT_EQ(profile.Coins(), 1000) << "the coins were the player's from the start";
}

TEST_F(RewardFlyersTest, PausedIconsHoldStillAndGoOnAfterTheResume) {
    flyers->StartCoinsAnimation(37, start, 0.1f, 0);
    // Waits for three coins in the air, so that the pause catches icons in mid-flight and an
    // unchanged count means they were held.
    for (int i = 0; i < 300 && flyers->CoinsInFlight() < 3; ++i) frames(1);
    flyers->PauseAnimations();
    const int counted = flyers->CoinsCounted();
    frames(120);
    EXPECT_EQ(flyers->CoinsCounted(), counted);
    flyers->ResumeAnimations();
    // Used here only to run 300 frames; the steps it returns are ignored.
    CoinSteps(5);
    EXPECT_EQ(flyers->CoinsCounted(), 37);
}

TEST_F(RewardFlyersTest, NoMoreThanTheTenPooledCoinsFlyAtOnce) {
    // The target is moved far away and the icons move steadily towards it, so none arrives within
    // the 120 frames. No coin returns to the pool, and the number in flight stops at the pool's
    // size. The final count of 0 confirms that nothing landed.
    coinsText->gameObject().transform().parent()->find("coin")->setPosition({200, 0, 0});
    flyers->FloatingObjectsUpdateType = UIExpAnimation::FloatingObjectsUpdateTypes::MOVE_TOWARDS;
    flyers->StartCoinsAnimation(1000, start, 0.1f, 0);
    int mostInFlight = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        mostInFlight = std::max(mostInFlight, flyers->CoinsInFlight());
    }
    EXPECT_EQ(mostInFlight, UIExpAnimation::POOL_SIZE);
    EXPECT_EQ(flyers->CoinsCounted(), 0);
}

TEST_F(RewardFlyersTest, MetersCountUpOnTheRewardPageWhileTheLevelBarTakesTheExperience) {
    ui->GoToPage("RewardPage");
    root.multiplier = 2;  // the run's doubling booster
    const int before = profile.Experience();
    flyers->StartExpAnimation(1000, 150, start, 2, 0, true, true);
    EXPECT_TRUE(levelBar->AnimationRunning());
    // Waits for the metres and the level bar, since either may finish last. The bar takes 1000
    // times the multiplier of 2, which gives the 2000 checked below.
    for (int i = 0; i < 1200 && (flyers->MetersCounted() < 150 || levelBar->AnimationRunning()); ++i) frames(1);
    EXPECT_EQ(metersText->text, "150");
    EXPECT_EQ(countHeard("RewardPage.StartNewRecordAnimation"), 1);
    EXPECT_FALSE(levelBar->AnimationRunning());
    EXPECT_EQ(profile.Experience(), before + 2000);
}

TEST_F(RewardFlyersTest, TheRestartKeyRestartsTheCountingInDevelopmentBuildsOnly) {
    flyers->StartCoinsAnimation(1000, start, 0.1f, 0);
    for (int i = 0; i < 300 && flyers->CoinsCounted() < 200; ++i) frames(1);
    const int counted = flyers->CoinsCounted();
    engine.input().pressKey(engine::Key::Q);
    // The key is held for one whole frame so that the update can see it. In a release build the
    // count may stay the same or grow in that frame; otherwise it drops below the 200 or more
    // already reached.
    frames(1);
    engine.input().releaseKey(engine::Key::Q);
#ifdef NDEBUG
    EXPECT_GE(flyers->CoinsCounted(), counted);
#else
    EXPECT_LT(flyers->CoinsCounted(), counted);
#endif
}

}  // namespace
