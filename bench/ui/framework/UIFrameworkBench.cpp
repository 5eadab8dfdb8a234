#include <benchmark/benchmark.h>

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UIManager.h"

namespace {

constexpr int kUILayer = 5;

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
            object.transform().setPosition({-1.4f + 0.3f * column, -0.9f + 0.2f * row, 0});
            object.addComponent<engine::HitBox2D>(engine::Vec2{0.5f, 0.5f});
            object.addComponent<UIButton>().inputLayer = i % 3;
        }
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
            const engine::Vec2 at{300.f + 100.f * static_cast<float>(finger), 320};
            if (pressed) menu.e.input().touchUp(finger, at);
            else menu.e.input().touchDown(finger, at);
        }
        pressed = !pressed;
        menu.e.step(1.0 / 60);
    }
}
BENCHMARK(FramesOfFourFingerTaps);

}  // namespace
