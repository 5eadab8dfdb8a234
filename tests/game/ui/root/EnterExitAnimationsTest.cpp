/*
 * Checks the tweens that move and fade UI objects in and out, and the shared counter of exits
 * still running. Animated builds a holder with sprite children and a component carrying the given
 * records; a test then starts, resets or stops a type and reads position, alpha and counter as
 * frames pass. Starting a counted type adds one for each active object it moves, and the end of
 * each tween takes that one off again. The counter and the transition manager's delay factor are
 * static, so the fixture sets both back around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"

namespace {

using Type = UIEnterExitAnimations::AnimationType;
using Record = UIEnterExitAnimations::AnimationData;
using engine::tween::Ease;

// The counting test casts 0 to 13 to Type; a type added beyond that goes unchecked until this
// number grows.
constexpr int kTypes = 14;

class EnterExitAnimations : public testing_support::EngineTest {
protected:
    // The counter outlives a test, so tweens left running by an earlier one would otherwise show
    // up here.
    void SetUp() override { UIEnterExitAnimations::ResetAnimationsCounter(); }
    void TearDown() override { DurvantUITransitionManager::delayFactor = 0; }

    // A component on "holder" moving `count` children of it, each with a sprite to fade.
    UIEnterExitAnimations& Animated(std::vector<Record> records, int count = 1) {
        auto& holder = engine.createObject("holder");
        holder.setActive(false);  // the records are read when it wakes
        for (int i = 0; i < count; ++i) {
            auto& item = engine.createObject("item" + std::to_string(i), &holder.transform());
            item.addComponent<engine::render::SpriteRenderer>();
            items.push_back(&item);
        }
        auto& animations = holder.addComponent<UIEnterExitAnimations>();
        // Takes all of items, including those of an earlier call. A test that calls Animated twice
        // clears items in between, or the second component would also move the first one's
        // objects.
        for (engine::GameObject* item : items) animations.objectsToMove.emplace_back(item);
        animations.animations = std::move(records);
        holder.setActive(true);
        return animations;
    }
    // A record for the y axis, which is the coordinate Y() reads.
    static Record Move(Type type, float to, float duration = 0.5f, float delay = 0) {
        return Record{type, to, duration, "y", delay, Ease::Linear};
    }
    float Y(int i = 0) const { return items[static_cast<std::size_t>(i)]->transform().localPosition().y; }
    float Alpha(int i = 0) const {
        return items[static_cast<std::size_t>(i)]->getComponent<engine::render::SpriteRenderer>()->materials()[0]->alpha();
    }
    static int Counter() { return UIEnterExitAnimations::ActiveAnimationsCounter(); }
    // The cast truncates, so adding 0.5 first rounds to the nearest frame: 0.3 s gives 18 frames
    // at 60 a second.
    void Seconds(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }

    std::vector<engine::GameObject*> items;
};

// ---- Which types wait and which exits an enter puts back first

TEST_F(EnterExitAnimations, ExitsAndFadeOutsAreCountedTheRestAreNot) {
    const std::vector<Type> counted = {Type::ExitNavBar, Type::FadeOut, Type::ExitPage, Type::ExitPopup,
                                       Type::FadeOutPopup};
    for (int value = 0; value < kTypes; ++value) {
        const auto type = static_cast<Type>(value);
        const bool expected = std::find(counted.begin(), counted.end(), type) != counted.end();
        EXPECT_EQ(UIEnterExitAnimations::IsCounted(type), expected) << value;
        auto& animations = Animated({Move(type, 1)});
        // No frame is stepped in this loop, so the exits of earlier rounds still run and hold
        // their counts; the reset makes each round start from 0.
        UIEnterExitAnimations::ResetAnimationsCounter();
        animations.StartEnterExitAnimation(type);
        EXPECT_EQ(Counter(), expected ? 1 : 0) << value;
        items.clear();
    }
}

struct EnterStart {
    Type enter;
    Type exitPutBack;  // or the enter itself when none is
};

class EnterStarts : public EnterExitAnimations, public testing::WithParamInterface<EnterStart> {};

// An enter starts from its exit's end: the object jumps there before it slides.
TEST_P(EnterStarts, FromTheEndOfItsExit) {
    const EnterStart& row = GetParam();
    const bool putsBack = row.exitPutBack != row.enter;
    // The half-second delay keeps the slide from starting, so the position read below comes from
    // the put-back alone.
    std::vector<Record> records = {Move(row.enter, 0, 1, 0.5f)};
    if (putsBack) records.push_back(Move(row.exitPutBack, 3));
    auto& animations = Animated(records);
    // -1 is neither the enter's end (0) nor the exit's (3), so each outcome can be told apart.
    items[0]->transform().setLocalPosition({0, -1, 0});
    animations.StartEnterExitAnimation(row.enter);
    EXPECT_FLOAT_EQ(Y(), putsBack ? 3 : -1);
    EXPECT_EQ(Counter(), UIEnterExitAnimations::IsCounted(row.enter) ? 1 : 0);  // a reset counts nothing
}

// The last two rows put nothing back. An exit starts from where the object stands and is counted;
// an enter without an exit record also starts from where the object stands.
INSTANTIATE_TEST_SUITE_P(Table, EnterStarts,
                         testing::Values(EnterStart{Type::EnterNavBar, Type::ExitNavBar},
                                         EnterStart{Type::EnterPage, Type::ExitPage},
                                         EnterStart{Type::EnterPopup, Type::ExitPopup},
                                         EnterStart{Type::EnterRewardNavBar, Type::ExitRewardNavBar},
                                         EnterStart{Type::NextPageStepEnter, Type::NextPageStepExit},
                                         EnterStart{Type::ExitNavBar, Type::ExitNavBar},
                                         EnterStart{Type::EnterNavBar, Type::EnterNavBar}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(EnterExitAnimations, FadeInPopupPutsTheFadeOutBackAndFadeInStartsFromNothing) {
    // The fade-in waits one second, so the alpha of 0 right after the start can come only from the
    // fade-out record's end.
    auto& popup = Animated({Record{Type::FadeInPopup, 0, 1, "", 1, Ease::Linear},
                            Record{Type::FadeOutPopup, 0, 1, "", 0, Ease::Linear}});
    popup.StartEnterExitAnimation(Type::FadeInPopup);
    EXPECT_FLOAT_EQ(Alpha(), 0);  // the fade-out's end, before the delayed fade starts
    items.clear();
    auto& page = Animated({Record{Type::FadeIn, 0, 1, "", 1, Ease::Linear}});
    page.StartEnterExitAnimation(Type::FadeIn);
    EXPECT_FLOAT_EQ(Alpha(), 1);  // nothing put back
}

// ---- Moves and fades

TEST_F(EnterExitAnimations, AFadeInGoesUpToItsEndPointOnlyWhenItNamesACoordinate) {
    // Half of the 0.5 s has passed at the first check, so a linear fade from 0 to 0.5 stands at
    // 0.25. The sprite's own alpha of 1 is not the starting point.
    Animated({Record{Type::FadeIn, 0.5f, 0.5f, "alpha", 0, Ease::Linear}}).StartEnterExitAnimation(Type::FadeIn);
    Seconds(0.25f);
    EXPECT_NEAR(Alpha(), 0.25f, 0.03f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    items.clear();
    // The same end point of 0.5 without a coordinate name is ignored, and the fade runs up to 1.
    Animated({Record{Type::FadeIn, 0.5f, 0.5f, "", 0, Ease::Linear}}).StartEnterExitAnimation(Type::FadeIn);
    Seconds(1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    items.clear();
    // 0.25 halfway means the fade-out runs from the named 0.5 down to 0; starting from 1 it would
    // stand at 0.5 here.
    Animated({Record{Type::FadeOut, 0.5f, 0.5f, "alpha", 0, Ease::Linear}}).StartEnterExitAnimation(Type::FadeOut);
    Seconds(0.25f);
    EXPECT_NEAR(Alpha(), 0.25f, 0.03f);
}

TEST_F(EnterExitAnimations, AResetJumpsToTheEndAndLeavesTheCounterAlone) {
    auto& animations = Animated({Move(Type::ExitNavBar, 3), Record{Type::FadeOut, 0, 1, "", 0, Ease::Linear},
                                 Record{Type::EnterPage, 2, 1, "z", 0, Ease::Linear}});
    // Distinct x and z values show that the reset changes y alone: (1, 0, 5) becomes (1, 3, 5).
    items[0]->transform().setLocalPosition({1, 0, 5});
    animations.ResetEnterExitAnimation(Type::ExitNavBar);
    EXPECT_EQ(items[0]->transform().localPosition(), (engine::Vec3{1, 3, 5}));
    animations.ResetEnterExitAnimation(Type::FadeOut);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    animations.ResetEnterExitAnimation(Type::EnterPage);  // an axis other than x and y: nothing
    animations.ResetEnterExitAnimation(Type::EnterPopup);  // no record: nothing
    EXPECT_EQ(items[0]->transform().localPosition(), (engine::Vec3{1, 3, 5}));
    // ExitNavBar and FadeOut are counted types when started, but a reset runs no tween that could
    // give a count back.
    EXPECT_EQ(Counter(), 0);
}

// The delay is the record's plus the extra of this play plus the transition manager's factor; the
// record keeps its own, so repeated plays time alike.
TEST_F(EnterExitAnimations, DelaysAddUpForOnePlayAndNeverAccumulate) {
    auto& animations = Animated({Move(Type::EnterNavBar, 1, 0.05f, 1.0f)});
    auto arrivesAfter = [&](float additional, float factor) {
        items[0]->transform().setLocalPosition({0, 0, 0});
        // The factor is set just for the start call and cleared before the first frame, so it has
        // to be read when the animation starts.
        DurvantUITransitionManager::delayFactor = factor;
        animations.StartEnterExitAnimationWithParameters(Type::EnterNavBar, additional);
        DurvantUITransitionManager::delayFactor = 0;
        int frame = 0;
        while (Y() < 1 && frame < 600) {
            frames(1);
            ++frame;
        }
        return static_cast<float>(frame) / 60.0f;
    };
    EXPECT_NEAR(arrivesAfter(0, 0), 1.05f, 0.05f);
    // 1.0 from the record, 1.5 extra and -0.7 from the factor make a delay of 1.8 s; the 0.05 s
    // move ends at 1.85 s.
    EXPECT_NEAR(arrivesAfter(1.5f, -0.7f), 1.85f, 0.05f);
    EXPECT_NEAR(arrivesAfter(0, -0.7f), 0.35f, 0.05f);
    items[0]->transform().setLocalPosition({0, 0, 0});
    animations.StartEnterExitAnimation(Type::EnterNavBar);  // the extra delay was for one play only
    // 0.9 s is still inside the record's own delay of 1 s. Had the earlier -0.7 stayed in the
    // record, the object would have arrived after 0.35 s.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(EnterExitAnimations, TweensRunInRealTimeWhileTheGameClockIsStopped) {
    auto& animations = Animated({Move(Type::ExitPopup, 2, 0.5f)});
    animations.StartEnterExitAnimation(Type::ExitPopup);
    engine::TimeControl clock = engine.takeTimeControl();
    clock.setTimeScale(0);
    // Frames go on while game time stands still. On the game clock the exit would never end, and
    // its count would never come off.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Y(), 2);
    EXPECT_EQ(Counter(), 0);
}

// ---- The counter

TEST_F(EnterExitAnimations, AnExitOnThreeObjectsOfWhichOneIsHiddenWaitsForTwo) {
    auto& animations = Animated({Move(Type::ExitPage, 1, 0.5f)}, 3);
    // Hidden before the start, so this object gets no count. Counting it would leave a wait for an
    // object that is not shown.
    items[1]->setActive(false);
    animations.StartEnterExitAnimation(Type::ExitPage);
    EXPECT_EQ(Counter(), 2);
    // The count drops when a tween ends, not bit by bit: both remain at 0.3 s of 0.5 s, and none
    // at 0.6 s.
    Seconds(0.3f);
    EXPECT_EQ(Counter(), 2);
    Seconds(0.3f);
    EXPECT_EQ(Counter(), 0);
}

TEST_F(EnterExitAnimations, ExitRewardNavBarNeverHoldsAPageChange) {
    Animated({Move(Type::ExitRewardNavBar, 1, 2)}).StartEnterExitAnimation(Type::ExitRewardNavBar);
    EXPECT_EQ(Counter(), 0);
}

// Every counted tween gives its count back: at its end, when stopped, when its object goes, and
// when nothing on the object or its parent carries the component.
TEST_F(EnterExitAnimations, EveryCountedTweenGivesItsCountBackHoweverItEnds) {
    auto& animations = Animated({Move(Type::ExitNavBar, 1, 5)}, 3);
    auto& stray = engine.createObject("stray");  // no component on it or above it
    animations.objectsToMove.emplace_back(&stray);
    animations.StartEnterExitAnimation(Type::ExitNavBar);
    // Three items and the stray. The four tweens last 5 s, so the first two drops below come from
    // the stop and the destroy, not from a normal end.
    EXPECT_EQ(Counter(), 4);
    engine::tween::tweens().stop(*items[0]);
    frames(1);
    EXPECT_EQ(Counter(), 3);
    engine.destroy(*items[1]);
    frames(2);
    EXPECT_EQ(Counter(), 2);
    Seconds(5.1f);
    EXPECT_EQ(Counter(), 0);
    // The stray did travel to its end, so its count came back through a finished tween.
    EXPECT_FLOAT_EQ(stray.transform().localPosition().y, 1);
}

TEST_F(EnterExitAnimations, StoppingTheRunningAnimationsZeroesTheCounterForGood) {
    auto& animations = Animated({Move(Type::ExitPopup, 1, 5)}, 2);
    animations.StartEnterExitAnimation(Type::ExitPopup);
    animations.StopRunningAnimations();
    EXPECT_EQ(Counter(), 0);
    // The stopped tweens may still report their end in these frames; taking two off the zeroed
    // counter would make it -2.
    frames(2);
    EXPECT_EQ(Counter(), 0);  // the stopped tweens' counts are not taken off twice
    EXPECT_FALSE(engine::tween::tweens().isTweening(*items[0]));
}

// A count taken before a reset does not come off the counter of the next page change.
TEST_F(EnterExitAnimations, ACountFromBeforeAResetIsNotGivenBackAfterIt) {
    auto& early = Animated({Move(Type::ExitNavBar, 1, 0.2f)});
    early.StartEnterExitAnimation(Type::ExitNavBar);
    UIEnterExitAnimations::ResetAnimationsCounter();
    items.clear();
    auto& late = Animated({Move(Type::ExitPage, 1, 1)});
    late.StartEnterExitAnimation(Type::ExitPage);
    // The early exit ends after 0.2 s. If it took its old count off now, the counter would read 0
    // with the late exit still 0.7 s from its end.
    Seconds(0.3f);
    EXPECT_EQ(Counter(), 1);  // the late exit still runs
    Seconds(0.8f);
    EXPECT_EQ(Counter(), 0);
}

TEST_F(EnterExitAnimations, MessagesPlayResetAndZero) {
    auto& animations = Animated({Move(Type::ExitNavBar, 3, 1)});
    // The component answers to these names as messages, with the type as argument, in the same way
    // as to direct calls.
    engine::send(animations.gameObject(), "StartEnterExitAnimation", Type::ExitNavBar);
    EXPECT_EQ(Counter(), 1);
    engine::send(animations.gameObject(), "ResetAnimationsCounter");
    EXPECT_EQ(Counter(), 0);
    // Works while the exit started above is still in flight: the object stands at the end point at
    // once.
    engine::send(animations.gameObject(), "ResetEnterExitAnimation", Type::ExitNavBar);
    EXPECT_FLOAT_EQ(Y(), 3);
    engine::send(animations.gameObject(), "StartEnterExitAnimation", Type::EnterPopup);  // no record
    EXPECT_EQ(Counter(), 0);
}

}  // namespace
