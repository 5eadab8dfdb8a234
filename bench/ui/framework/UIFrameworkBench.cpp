/*
 * Measures the UI framework at three levels: a single hit test, frames that route touches, and
 * frames that draw. Menu is the scene of the two input cases and adds no renderer; Page adds one,
 * with a scroller and text; the label case builds its own small scene. The two drawing cases
 * report heap allocations through AllocationCounter, which counts from its construction to its
 * destruction and so has to be created after the scene is set up, right before the loop.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "DiscardingBackend.h"
#include "HeapCounter.h"
#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Texture.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int kUILayer = 5;

// Heap allocations per iteration of the measured loop, as a counter of the benchmark.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : state_(state), start_(HeapAllocations()) {}
    // Reports when the scope ends. Locals go in reverse order, so a counter declared after its
    // scene reads the total before the scene is torn down.
    ~AllocationCounter() {
        // The floor of 1 avoids a division by zero if the loop never ran.
        const auto iterations = std::max<benchmark::IterationCount>(1, state_.iterations());
        state_.counters["allocs/iter"] = static_cast<double>(HeapAllocations() - start_) / static_cast<double>(iterations);
    }

private:
    benchmark::State& state_;
    std::uint64_t start_;
};

// A busy menu: a grid of 100 half-unit buttons under a UI manager.
struct Menu {
    Menu() {
        e.createObject("time").addComponent<TimeManager>();
        manager = &e.createObject("UI").addComponent<UIManager>();
        manager->uiLayers = engine::layerBit(kUILayer);
        for (int i = 0; i < 100; ++i) {
            auto& object = e.createObject("button");
            object.setLayer(kUILayer);
            const float column = static_cast<float>(i % 10), row = static_cast<float>(i / 10);
            // Columns run from x -1.4 to 1.3 and rows from y -0.9 to 0.9. Steps of 0.3 and 0.2 are
            // smaller than the 0.5 of a button, so neighbours overlap and one point can hit
            // several of them.
            object.transform().setPosition({-1.4f + 0.3f * column, -0.9f + 0.2f * row, 0});
            object.addComponent<engine::HitBox2D>(engine::Vec2{0.5f, 0.5f});
            // Input layers 0 to 2 alternate, so a button and its direct neighbours in the row and
            // the column are on different layers.
            object.addComponent<UIButton>().inputLayer = i % 3;
        }
        // One step lets the buttons and the manager start before the first touch or hit test.
        e.step(1.0 / 60);
    }
    engine::Engine e;
    UIManager* manager = nullptr;
};

void HitTestAmongHundredButtons(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) benchmark::DoNotOptimize(menu.manager->GetButton({480, 320}));
}
BENCHMARK(HitTestAmongHundredButtons);

// Four fingers tap every other frame: each frame routes four presses or four releases.
void FramesOfFourFingerTaps(benchmark::State& state) {
    Menu menu;
    bool pressed = false;
    for (auto _ : state) {
        for (int finger = 0; finger < 4; ++finger) {
            // Fingers 0 to 3 touch at x 300, 400, 500 and 600. A release uses the same point as
            // its press, so it makes a tap and not a drag.
            const engine::Vec2 at{300.f + 100.f * static_cast<float>(finger), 320};
            if (pressed) menu.e.input().touchUp(finger, at);
            else menu.e.input().touchDown(finger, at);
        }
        // A full tap takes two iterations, so the reported time is the mean of a press frame and a
        // release frame.
        pressed = !pressed;
        menu.e.step(1.0 / 60);
    }
}
BENCHMARK(FramesOfFourFingerTaps);

// A page like the UI demo's: a framed panel, ten dynamic labels, three framed buttons and a
// scroller of twenty framed, labelled rows, drawn every frame through the null backend.
struct Page {
    Page() {
        e.addSystem(renderer);
        e.createObject("time").addComponent<TimeManager>();
        auto& ui = e.createObject("UI");
        // The manager's object is inactive while uiLayers is set, so that the manager wakes with
        // the right layers.
        ui.setActive(false);
        manager = &ui.addComponent<UIManager>();
        manager->uiLayers = engine::layerBit(kUILayer);
        ui.setActive(true);
        framed(uiObject("Panel", {-1.4f, -0.8f}), 1.1f, 1.6f);
        for (int i = 0; i < 10; ++i)
            labelled(uiObject("Label", {-1.3f, 0.7f - 0.1f * static_cast<float>(i)}), "Label number " + std::to_string(i));
        for (int i = 0; i < 3; ++i) {
            auto& button = uiObject("Button", {-0.9f, -0.3f - 0.2f * static_cast<float>(i)});
            button.addComponent<engine::HitBox2D>(engine::Vec2{0.8f, 0.16f});
            button.addComponent<UIButton>();
            framed(button, 0.8f, 0.16f);
        }
        auto& list = uiObject("List", {0.4f, -0.8f});
        // The list stays off until its scroller is set up and all rows hang under it; the rows
        // wake with it.
        list.setActive(false);
        list.addComponent<engine::HitBox2D>();
        auto& scroller = list.addComponent<UIScroller>();
        scroller.xDragSets = UIScroller::DragActions::Locked;
        scroller.yDragSets = UIScroller::DragActions::Free;
        scroller.SetScrollArea({0, 0, 1, 1.5f});
        for (int i = 0; i < 20; ++i) {
            // Rows start at y 0.5 and go down by 0.2, the last one at -3.3, far more than the
            // scroll area shows at once.
            const float y = 0.5f - 0.2f * static_cast<float>(i);
            auto& row = uiObject("Row", {0.45f, y}, &list.transform());
            framed(row, 0.9f, 0.16f);
            labelled(uiObject("Caption", {0.5f, y + 0.1f}, &row.transform()), "Row " + std::to_string(i));
        }
        list.setActive(true);
        // A few frames go by here so that the first layout and text building are not measured.
        for (int i = 0; i < 3; ++i) e.step(1.0 / 60);
    }
    engine::GameObject& uiObject(const char* name, engine::Vec2 at, engine::Transform* parent = nullptr) {
        auto& object = e.createObject(name, parent);
        object.setLayer(kUILayer);
        object.transform().setPosition({at.x, at.y, 0.5f});
        return object;
    }
    // Components wake on an inactive object only when it is switched on, with their fields set.
    void framed(engine::GameObject& object, float width, float height) {
        // The former state is put back, so an object that came in inactive stays so and its slice
        // does not wake early.
        const bool active = object.activeSelf();
        object.setActive(false);
        auto& slice = object.addComponent<UINineSlice>();
        slice.sprite = engine::render::Sprite::of(frame, 320);
        slice.coreRect = {8, 8, 16, 16};
        slice.width = width;
        slice.height = height;
        object.setActive(active);
    }
    void labelled(engine::GameObject& object, std::string text) {
        // Unlike framed, this leaves the object switched on whatever its state was before.
        object.setActive(false);
        auto& field = object.addComponent<UITextField>();
        field.font = engine::render::defaultFont();
        field.text = std::move(text);
        field.size = 40;
        field.width = 1;
        field.wordWrap = true;
        field.dynamic = true;
        object.setActive(true);
    }

    engine::Engine e;
    engine::render::RenderSystem renderer;
    std::shared_ptr<engine::render::Texture> frame = engine::render::Texture::solid(32, 32, {1, 1, 1, 1});
    UIManager* manager = nullptr;
};

void FrameOfAStillUIPage(benchmark::State& state) {
    Page page;
    AllocationCounter counter(state);
    for (auto _ : state) page.e.step(1.0 / 60);
    state.counters["drawn"] = page.renderer.lastFrame().drawn;
}
BENCHMARK(FrameOfAStillUIPage)->Unit(benchmark::kMicrosecond);

// One 60-character label on screen whose text changes every `period` frames (0: never).
void FrameOfOneLabel(benchmark::State& state) {
    engine::Engine e;
    engine::render::RenderSystem renderer(std::make_unique<DiscardingBackend>());
    e.addSystem(renderer);
    e.createObject("Camera").addComponent<engine::render::Camera>();
    auto& object = e.createObject("Label");
    object.transform().setPosition({0, 0, 10});
    // Both texts have 60 characters and are built before counting starts, so a change swaps the
    // content but not the length.
    const std::string texts[2] = {std::string(60, 'x'), std::string(60, 'y')};
    auto& text = object.addComponent<engine::render::TextRenderer>(texts[0]);
    const auto period = static_cast<std::uint64_t>(state.range(0));
    e.step(1.0 / 60);
    // The builds of the first frame are taken off, so that the counter covers the measured frames
    // alone.
    const int before = text.vertexBuilds();
    std::uint64_t frame = 0;
    AllocationCounter counter(state);
    for (auto _ : state) {
        // With period 15 the text turns to 'y' at frame 15 (15 / 15 % 2 = 1) and back to 'x' at
        // frame 30 (2 % 2 = 0). Period 0 has to be tested first, as it would divide by zero.
        if (period > 0 && ++frame % period == 0) text.setText(texts[(frame / period) % 2]);
        e.step(1.0 / 60);
    }
    state.counters["vertex builds/frame"] =
        static_cast<double>(text.vertexBuilds() - before) / static_cast<double>(state.iterations());
}
// The arguments are the periods: no change, a change every 15 frames, and one in every frame.
BENCHMARK(FrameOfOneLabel)->Arg(0)->Arg(15)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
