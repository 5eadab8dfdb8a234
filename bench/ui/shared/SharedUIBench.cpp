/*
 * Times engine frames of the garage page with its shared UI elements and counts what they
 * allocate. OffRunPage builds the object tree by hand under the names given here, with
 * CountingFuel installed as the link that supplies fuel and missions. Elements are built inactive
 * where their components need children or fields at waking, then switched on; the page is opened
 * and the bars are shown by message only after a first step. The benchmark warms the page up
 * before it takes its baseline, so that growth at the start is not counted.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "HeapCounter.h"
#include "ShippedData.h"
#include "core/TimeManager.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/DurvantBackButtonManager.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/UIButtonsBar.h"
#include "game/ui/shared/UICurrencyBarItem.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UILevelBar.h"
#include "game/ui/shared/UIMissionsPanel.h"
#include "platform/engine/Engine.h"
#include "platform/render/Font.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UITextField.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Three units of fuel out of six, the next one counting down.
class CountingFuel : public ProgressionUILink {
public:
    int Fuel() const override { return 3; }
    bool IsFuelFreezeActive() const override { return false; }
    double FuelFreezeSecondsLeft() const override { return 0; }
    float RemainingFuelTimerNextSlot() const override {
        const TimeManager* time = TimeManager::Instance();
        // Counts down from 600 and starts again: 600 at time 0, 538.5 at 61.5 s, and 600 once more
        // at 600 s. It never returns 0, so no unit of fuel falls due. Without a time manager it
        // stays at 600.
        return 600 - std::fmod(time ? time->MasterSource()->TotalTime() : 0, 600.0f);
    }
    // With no missions to offer, the mission calls below have nothing to do.
    std::vector<DriverMission> ActiveMissions() const override { return {}; }
    std::optional<DriverMission> CurrentTierMission() const override { return std::nullopt; }
    void SetRewardTaken(const DriverMission&) override {}
    void EvaluateMissionPassed(const DriverMission&) override {}
    bool NewsBadgesActive() const override { return false; }
    void ClearMissionNews() override {}
    void OnSwapAnimationFinished() override {}
};

// The garage with the shared elements of an off-run page: the currency bar with its fuel units and
// timer, the level bar, the bottom buttons bar, the back-key manager, the reward flyers at rest and
// the in-run mission banner waiting for a run.
struct OffRunPage {
    OffRunPage() {
        AddShippedDataLoader(e);
        profile.Load();

        e.createObject("Time").addComponent<TimeManager>();
        auto& managerObject = e.createObject("UIManager");
        ui = &managerObject.addComponent<UIManager>();
        auto& rootObject = e.createObject("UI", &managerObject.transform());
        rootObject.addComponent<UIRoot>();
        rootObject.addComponent<UIExpAnimation>();
        e.createObject("GaragePage", &rootObject.transform()).addComponent<UIPage>();

        // The bar is off while its tree is built, so that the currency component wakes with its
        // labels, normalBar and the element prefab all in place.
        auto& bar = Hidden("CurrencyBar", rootObject);
        auto& normal = Child("FuelNormal", Child("FuelItem", bar));
        Child("FuelBar", normal);
        Label("tfFuelTime", normal);
        Label("tfFuelValue", normal);
        Label("ValueTextField", Child("CoinsItem", bar));
        // This is the template of one fuel unit, outside the bar's tree; its two children carry
        // the empty and the full look.
        auto& element = e.createObject("element");
        Child("empty", element);
        Child("full", element);
        auto& currency = bar.addComponent<UICurrencyBarItem>();
        currency.normalBar = &normal;
        currency.barElementPrefab = &element;
        bar.setActive(true);

        auto& levelBar = Hidden("LevelBar", Child("TopLeftObjects", rootObject));
        Label("tfLevelValue", levelBar);
        Label("tfCompleteLevel", levelBar);
        auto& fill = Child("Bar", levelBar);
        Child("bar_green_bg", fill).addComponent<UINineSlice>();
        // The width is set after addComponent, which is in time because the level bar above it is
        // still inactive.
        Child("bar_top_bg", fill).addComponent<UINineSlice>().width = 2;
        levelBar.addComponent<UILevelBar>();
        levelBar.setActive(true);

        auto& buttons = Hidden("ButtonsBar", rootObject);
        for (const char* name : {"btRankings", "SpinWheelButton", "btTrucks", "btTiers", "btGarage"})
            Child(name, buttons).addComponent<UIButton>();
        buttons.addComponent<UIButtonsBar>();
        buttons.setActive(true);

        Child("MissionsPanel", rootObject).addComponent<UIMissionsPanel>();
        e.createObject("BackKey").addComponent<DurvantBackButtonManager>();
        // This first step comes before the page is opened and the bars are called, so the
        // components have been through a frame by then.
        e.step(kFrame);
        ui->GoToPage("GaragePage");
        engine::send(bar, "OnShowBar");
        engine::send(buttons, "OnShowButtonsBar");
    }
    engine::GameObject& Child(const char* name, engine::GameObject& parent) { return e.createObject(name, &parent.transform()); }
    engine::GameObject& Hidden(const char* name, engine::GameObject& parent) {
        auto& object = Child(name, parent);
        object.setActive(false);
        return object;
    }
    void Label(const char* name, engine::GameObject& parent) {
        // The font is assigned after the component is added, so the parent has to be inactive, as
        // it is in each call above.
        Child(name, parent).addComponent<UITextField>().font = engine::render::defaultFont();
    }
    // Long enough for the fuel timer's text to have changed and every list to have grown.
    void warmUp() {
        // 240 frames of 1/60 s make 4 seconds, enough for about four changes of the timer's text.
        for (int i = 0; i < 240; ++i) e.step(kFrame);
    }

    engine::Engine e;
    // The hook must follow fuel: it is installed from it, and being destroyed in reverse order it
    // goes before the object it refers to. Both are ready when the constructor body starts, so the
    // elements already find the link when they wake.
    PlayerPersistentData profile;
    CountingFuel fuel;
    QRT::Core::HookHandle fuelHook = ProgressionUILink::Install(fuel);
    UIManager* ui = nullptr;
};

// In a build with the address sanitizer macro defined the counter is left out, rather than shown
// as a misleading 0; both parameters are then unused, hence their attributes.
void ReportAllocations([[maybe_unused]] benchmark::State& state, [[maybe_unused]] std::uint64_t before) {
#ifndef __SANITIZE_ADDRESS__
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations()));
#endif
}

// A whole engine frame of the garage's shared elements; the fuel timer's text changes once a second.
void OffRunSharedElementsFrame(benchmark::State& state) {
    OffRunPage page;
    page.warmUp();
    // The baseline follows the warm-up; taken earlier, it would spread the cost of building the
    // page over the frames.
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) page.e.step(kFrame);
    ReportAllocations(state, before);
}
BENCHMARK(OffRunSharedElementsFrame);

}  // namespace
