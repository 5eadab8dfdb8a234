#include "GameLoop.h"

#include <chrono>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

void runHeadless(engine::Engine& engine, int frames) {
    engine::render::RenderSystem renderer;
    engine.addSystem(renderer);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.step(1.0 / 60.0);
    engine.removeSystem(renderer);
}

bool runDesktop(engine::Engine& engine, std::optional<int> frameLimit) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16'667);

    auto window = engine::render::Window::open({});
    if (!window) return false;
    auto backend = engine::render::GlBackend::create();
    if (!backend) return false;
    engine::render::RenderSystem renderer(std::move(backend));
    engine.addSystem(renderer);

    auto last = Clock::now();
    for (int frame = 0; !frameLimit || frame < *frameLimit; ++frame) {
        if (!window->pollEvents(engine) || engine.quitRequested()) break;
        auto start = Clock::now();
        engine.step(std::chrono::duration<double>(start - last).count());
        last = start;
        window->swap();
        std::this_thread::sleep_until(start + kFrame);
    }
    engine.removeSystem(renderer);
    return true;
}
