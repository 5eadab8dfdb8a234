/*
 * Plays the booted game at random and checks its books after each frame. Act chooses what to do
 * from the seeded generator, and its taps, drags, keys and waits all come down to Step, which runs
 * the engine for one frame and then Check. Check sets the change in balances against what the
 * installed ledger was told since the last Remember, reads the captured log and looks for a
 * tappable button. Whatever it finds goes into a list of failures, which ends the walk and is
 * reported by Walk together with the last actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BootedRace.h"
#include "LogCapture.h"
#include "data/CurrencyLedger.h"
#include "data/PlayerPersistentData.h"
#include "game/progression/DurvantFuelManager.h"
#include "platform/engine/Input.h"

// A seeded random player: taps (mostly on buttons a finger can reach, sometimes anywhere), drags
// and keys, through every page and popup it comes to, for DURVANT_MONKEY_MINUTES of game time
// (1.5 unless set) per seed of DURVANT_MONKEY_SEEDS (1 unless set). It fails on an error line, on
// a screen that offers no button for 20 s, and on any change of coins, diamonds or fuel that the
// game's own grants and charges do not tell, or a charge that no input of the player came before.
// DURVANT_MONKEY_TRACE set prints every action.
namespace {

using Currency = CurrencyLedger::Currency;

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, which for the minutes means a walk of no frames.
double EnvNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atof(text) : fallback;
}

// Seeds are separated by white space: "3 7 12" gives three. Reading stops at the first thing that
// is not a number, so "3,7" gives only 3.
std::vector<unsigned> Seeds() {
    const char* text = std::getenv("DURVANT_MONKEY_SEEDS");
    std::istringstream in(text && *text ? text : "1");
    std::vector<unsigned> seeds;
    for (unsigned seed = 0; in >> seed;) seeds.push_back(seed);
    return seeds;
}

// The told grants and charges since the last look.
class Ledger : public CurrencyLedger {
public:
    // Amounts are signed and add up, so a grant of 50 and a charge of 20 in one frame tell 30; the
    // charge is still flagged on its own.
    void Entry(Currency currency, double amount) override {
        told[static_cast<std::size_t>(currency)] += amount;
        if (amount < 0) charged = true;
    }
    // Indexed by the Currency value, which has to agree with the order in Balances and Name:
    // coins, diamonds, fuel.
    std::array<double, 3> told{};
    bool charged = false;
};

class Monkey : public content_testing::BootedRace, public testing::WithParamInterface<unsigned> {
protected:
    static constexpr double kFrame = 1.0 / 30.0;
    // A charge comes soon after its input: a confirmed purchase pays once its popup has closed.
    static constexpr int kInputMemoryFrames = 20;
    // At 30 frames a second this is about 600 frames in a row.
    static constexpr double kStuckSeconds = 20;

    // The starting balances are set before Remember takes them as the baseline, and the ledger is
    // installed last, so that nothing told while they are set can count against the first frame.
    void SetUp() override {
        BootedRace::SetUp();
        PlayerPersistentData& profile = PlayerPersistentData::Instance();
        profile.SetCoins(300000);
        profile.SetDiamonds(3000);
        profile.Save(true);
        random.seed(GetParam());
        log.clear();  // the boot's lines are the boot tests' business
        Remember();
        ledgerHandle = CurrencyLedger::Install(ledger);
    }

    void Walk(double minutes) {
        // 1.5 minutes make 2700 frames. The limit is looked at between actions, so the last action
        // may run a little past it.
        const long frames = std::lround(minutes * 60 / kFrame);
        while (frame < frames && !HasFatalFailure() && failures.empty()) Act();
        for (const std::string& failure : failures) ADD_FAILURE() << failure;
        std::string seen;
        for (const std::string& screen : screens) seen += " " + screen;
        std::printf("monkey seed %u: %ld frames, %d actions, %d charges, %d races; screens:%s\n", GetParam(), frame,
                    actions, charges, races, seen.c_str());
    }

    void Act() {
        ++actions;
        screens.insert(ActivePage() + "/" + FrontPopup());
        // Outside a race, of 100 picks 55 tap a button, 15 tap anywhere, 8 drag, 14 press a key
        // and 8 wait longer. In a race with no popup open, 0 to 89 steer, which leaves 90 and 91
        // for a key that may be Escape and the rest for a wait.
        const int pick = Uniform(0, 99);
        if (wasRacing && FrontPopup().empty() && pick < 90) return Steer();  // races run to their end
        if (pick < 55) TapAButton();
        else if (pick < 70) TapAnywhere();
        else if (pick < 78) DragAnywhere();
        else if (pick < 92) PressAKey();
        else Wait(Uniform(30, 120));
        Wait(Uniform(1, 20));
    }

    void TapAButton() {
        std::vector<UIButton*> reachable;
        for (UIButton* button : engine.findAll<UIButton>())
            if (button_taps::Tappable(*button)) reachable.push_back(button);
        if (reachable.empty()) return TapAnywhere();
        std::vector<int> weights;
        for (const UIButton* button : reachable) weights.push_back(Weight(button->gameObject().name()));
        // Chances are in proportion to the weights: beside a close button and six plain ones,
        // PlayButton is picked 20 times in 30.
        std::discrete_distribution<std::size_t> pickOne(weights.begin(), weights.end());
        UIButton& button = *reachable[pickOne(random)];
        Note("tap " + button.gameObject().name());
        Touch(ScreenPointOf(button), ScreenPointOf(button), 1);
        if (button.gameObject().name() == "PlayButton") Wait(90);  // the next page comes in
    }
    // Play weighs most; the ways out of a popup or page (close, OK, home) more than the rest, so
    // that a shop's many prices do not hold the walk.
    static int Weight(const std::string& name) {
        // Play has to match the whole name, while a way out needs only to contain one of the
        // words.
        if (name == "PlayButton") return 20;
        for (const char* out : {"Close", "OkButton", "btHome", "Back"})
            if (name.find(out) != std::string::npos) return 4;
        return 1;
    }
    void TapAnywhere() {
        // One point is drawn for both ends, so the finger does not move between down and up.
        const engine::Vec2 at = AnyPoint();
        Note("tap anywhere");
        Touch(at, at, 1);
    }
    void DragAnywhere() {
        Note("drag");
        Touch(AnyPoint(), AnyPoint(), Uniform(2, 12));
    }
    void PressAKey() {
        constexpr std::array keys{engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Down,
                                  engine::Key::Escape, engine::Key::Space};
        Press(keys[static_cast<std::size_t>(Uniform(0, static_cast<int>(keys.size()) - 1))]);
    }
    void Steer() {
        // Escape is left out, so steering does not press the back key in the middle of a race.
        constexpr std::array keys{engine::Key::Left, engine::Key::Right, engine::Key::Up, engine::Key::Space};
        Press(keys[static_cast<std::size_t>(Uniform(0, static_cast<int>(keys.size()) - 1))]);
        Wait(Uniform(5, 40));
    }
    void Press(engine::Key key) {
        Note("key " + std::to_string(static_cast<int>(key)));
        engine.input().pressKey(key);
        // Set before Step, because Check runs inside it and a charge made in that very frame must
        // already find its input.
        inputAt = frame;
        Step();
        engine.input().releaseKey(key);
        Step();
    }

    // Down, moved in steps, up; the release is the player's input a charge may follow.
    void Touch(engine::Vec2 from, engine::Vec2 to, int steps) {
        engine.input().touchDown(0, from);
        inputAt = frame;
        Step();
        // A tap has one step and no move. With 4 steps the finger passes 1/4, 1/2 and 3/4 of the
        // way, and the release is at the end point.
        for (int i = 1; i < steps; ++i) {
            engine.input().touchMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        engine.input().touchUp(0, to);
        inputAt = frame;
        Step();
    }
    // Stops at the first failure, so that a long wait does not pile up more of them.
    void Wait(int count) {
        for (int i = 0; i < count && failures.empty(); ++i) Step();
    }

    void Step() {
        engine.step(kFrame);
        ++frame;
        const DurvantGameplay* gameplay = DurvantGameplay::Instance();
        const bool racing = gameplay && gameplay->Gameplaystarted();
        // Counts a race only on the frame it starts; wasRacing also tells Act whether to steer.
        if (racing && !wasRacing) ++races;
        wasRacing = racing;
        Check();
    }

    void Check() {
        const std::array<double, 3> now = Balances();
        for (std::size_t i = 0; i < now.size(); ++i) {
            const double change = now[i] - last[i];
            // The margin of 0.5 absorbs rounding in the balances yet still catches a single
            // diamond gained or lost untold.
            if (std::abs(change - ledger.told[i]) > 0.5)
                Fail("unexplained change of " + Name(i) + ": " + std::to_string(change) + " where the game told " +
                     std::to_string(ledger.told[i]));
            if (now[i] < 0) Fail(Name(i) + " below zero: " + std::to_string(now[i]));
        }
        if (ledger.charged) ++charges;
        // After an input at frame 100, a charge seen at frame 120 passes and one at 121 fails.
        if (ledger.charged && frame - inputAt > kInputMemoryFrames) Fail("a charge that no input of the player came before");
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) Fail("error line: " + line.text);
        // Cleared each frame, so an error line is reported once.
        log.clear();
        const bool offered = std::ranges::any_of(engine.findAll<UIButton>(), [](UIButton* b) { return button_taps::Tappable(*b); });
        // A single frame with a tappable button starts the count again.
        stuckFrames = offered ? 0 : stuckFrames + 1;
        if (stuckFrames * kFrame > kStuckSeconds)
            Fail("no button to go on with for " + std::to_string(kStuckSeconds) + " s (" + WhyNoButton() + ")");
        // Done after a failure too, so one unexplained change is not reported again on the next
        // frame.
        Remember();
    }

    // Why each button of the front popup cannot be tapped.
    static std::string WhyNoButton() {
        const UIPopup* front = UIManager::Instance()->FrontPopup();
        if (!front) return "no popup";
        std::string why;
        for (const UIButton* button : front->gameObject().getComponentsInChildren<UIButton>(true))
            why += (why.empty() ? "" : "; ") + button->gameObject().name() + ": " + button_taps::WhatStopsATap(*button);
        return why.empty() ? "the popup has no button" : why;
    }

    // Balances and told amounts must be reset together, or a grant already accounted for would be
    // compared with the next frame's change.
    void Remember() {
        last = Balances();
        ledger.told = {};
        ledger.charged = false;
    }
    static std::array<double, 3> Balances() {
        const PlayerPersistentData& profile = PlayerPersistentData::Instance();
        const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
        return {profile.Coins(), static_cast<double>(profile.Diamonds()), fuel ? static_cast<double>(fuel->Fuel()) : 0.0};
    }
    static std::string Name(std::size_t currency) {
        constexpr std::array<const char*, 3> names{"coins", "diamonds", "fuel"};
        return names[currency];
    }

    // Called before the action is carried out, so the page and popup noted are those it was aimed
    // at. Only the last 12 are kept for the failure text.
    void Note(std::string action) {
        if (std::getenv("DURVANT_MONKEY_TRACE")) std::printf("%ld %s/%s: %s\n", frame, ActivePage().c_str(), FrontPopup().c_str(), action.c_str());
        steps.push_back(std::to_string(frame) + " " + ActivePage() + "/" + FrontPopup() + ": " + std::move(action));
        if (steps.size() > 12) steps.erase(steps.begin());
    }
    // Records the failure instead of asserting, since it is called from deep inside an action;
    // Walk and Wait stop once the list is not empty.
    void Fail(const std::string& what) {
        std::string trail;
        for (const std::string& step : steps) trail += "\n  " + step;
        failures.push_back("seed " + std::to_string(GetParam()) + ", frame " + std::to_string(frame) + ", on " +
                           ActivePage() + " under \"" + FrontPopup() + "\": " + what + "; the last steps:" + trail);
    }

    // Both ends are included. Choices share one generator, so an added or removed draw changes the
    // rest of a seed's walk.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    engine::Vec2 AnyPoint() {
        const engine::render::Camera& camera = *UIManager::Instance()->UICamera();
        std::uniform_real_distribution<float> x(0, static_cast<float>(camera.pixelWidth() - 1));
        std::uniform_real_distribution<float> y(0, static_cast<float>(camera.pixelHeight() - 1));
        return {x(random), y(random)};
    }

    testing_support::LogCapture log;
    Ledger ledger;
    // Declared after the ledger and so destroyed before it.
    QRT::Core::HookHandle ledgerHandle;
    std::mt19937 random;
    std::array<double, 3> last{};
    // inputAt starts far in the past, so a charge before the first input counts as one that no
    // input came before.
    long frame = 0, inputAt = -1000;
    int stuckFrames = 0, actions = 0, charges = 0, races = 0;
    bool wasRacing = false;
    std::set<std::string> screens;
    std::vector<std::string> steps;
    std::vector<std::string> failures;
};

TEST_P(Monkey, PlaysWithoutACrashAnErrorAStuckScreenOrAnUnexplainedBalance) {
    Walk(EnvNumber("DURVANT_MONKEY_MINUTES", 1.5));
}

// Each seed becomes a test of its own, so a failing seed can be run alone.
INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::ValuesIn(Seeds()));

}  // namespace
