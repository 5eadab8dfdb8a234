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
namespace {

using Currency = CurrencyLedger::Currency;

double EnvNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atof(text) : fallback;
}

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
    void Entry(Currency currency, double amount) override {
        told[static_cast<std::size_t>(currency)] += amount;
        if (amount < 0) charged = true;
    }
    std::array<double, 3> told{};
    bool charged = false;
};

class Monkey : public content_testing::BootedRace, public testing::WithParamInterface<unsigned> {
protected:
    static constexpr double kFrame = 1.0 / 30.0;
    static constexpr int kInputMemoryFrames = 3;  // a charge comes in the frame of its input or soon after
    static constexpr double kStuckSeconds = 20;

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
        const long frames = std::lround(minutes * 60 / kFrame);
        while (frame < frames && !HasFatalFailure() && failures.empty()) Act();
        for (const std::string& failure : failures) ADD_FAILURE() << failure;
        std::string seen;
        for (const std::string& screen : screens) seen += " " + screen;
        std::printf("monkey seed %u: %ld frames, %d actions, %d charges; screens:%s\n", GetParam(), frame, actions,
                    charges, seen.c_str());
    }

    void Act() {
        ++actions;
        screens.insert(ActivePage() + "/" + FrontPopup());
        const int pick = Uniform(0, 99);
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
        UIButton& button = *reachable[static_cast<std::size_t>(Uniform(0, static_cast<int>(reachable.size()) - 1))];
        Note("tap " + button.gameObject().name());
        Touch(ScreenPointOf(button), ScreenPointOf(button), 1);
    }
    void TapAnywhere() {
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
        const engine::Key key = keys[static_cast<std::size_t>(Uniform(0, static_cast<int>(keys.size()) - 1))];
        Note("key " + std::to_string(static_cast<int>(key)));
        engine.input().pressKey(key);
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
        for (int i = 1; i < steps; ++i) {
            engine.input().touchMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        engine.input().touchUp(0, to);
        inputAt = frame;
        Step();
    }
    void Wait(int count) {
        for (int i = 0; i < count && failures.empty(); ++i) Step();
    }

    void Step() {
        engine.step(kFrame);
        ++frame;
        Check();
    }

    void Check() {
        const std::array<double, 3> now = Balances();
        for (std::size_t i = 0; i < now.size(); ++i) {
            const double change = now[i] - last[i];
            if (std::abs(change - ledger.told[i]) > 0.5)
                Fail("unexplained change of " + Name(i) + ": " + std::to_string(change) + " where the game told " +
                     std::to_string(ledger.told[i]));
            if (now[i] < 0) Fail(Name(i) + " below zero: " + std::to_string(now[i]));
        }
        if (ledger.charged) ++charges;
        if (ledger.charged && frame - inputAt > kInputMemoryFrames) Fail("a charge that no input of the player came before");
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) Fail("error line: " + line.text);
        log.clear();
        const bool offered = std::ranges::any_of(engine.findAll<UIButton>(), [](UIButton* b) { return button_taps::Tappable(*b); });
        stuckFrames = offered ? 0 : stuckFrames + 1;
        if (stuckFrames * kFrame > kStuckSeconds) Fail("no button to go on with for " + std::to_string(kStuckSeconds) + " s");
        Remember();
    }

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

    void Note(std::string action) {
        steps.push_back(std::to_string(frame) + " " + ActivePage() + "/" + FrontPopup() + ": " + std::move(action));
        if (steps.size() > 12) steps.erase(steps.begin());
    }
    void Fail(const std::string& what) {
        std::string trail;
        for (const std::string& step : steps) trail += "\n  " + step;
        failures.push_back("seed " + std::to_string(GetParam()) + ", frame " + std::to_string(frame) + ", on " +
                           ActivePage() + " under \"" + FrontPopup() + "\": " + what + "; the last steps:" + trail);
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    engine::Vec2 AnyPoint() {
        const engine::render::Camera& camera = *UIManager::Instance()->UICamera();
        std::uniform_real_distribution<float> x(0, static_cast<float>(camera.pixelWidth() - 1));
        std::uniform_real_distribution<float> y(0, static_cast<float>(camera.pixelHeight() - 1));
        return {x(random), y(random)};
    }

    testing_support::LogCapture log;
    Ledger ledger;
    QRT::Core::HookHandle ledgerHandle;
    std::mt19937 random;
    std::array<double, 3> last{};
    long frame = 0, inputAt = -1000;
    int stuckFrames = 0, actions = 0, charges = 0;
    std::set<std::string> screens;
    std::vector<std::string> steps;
    std::vector<std::string> failures;
};

TEST_P(Monkey, PlaysWithoutACrashAnErrorAStuckScreenOrAnUnexplainedBalance) {
    Walk(EnvNumber("DURVANT_MONKEY_MINUTES", 1.5));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::ValuesIn(Seeds()));

}  // namespace
