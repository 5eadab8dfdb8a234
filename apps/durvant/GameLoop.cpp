/*
 * Drives the engine frame by frame in three ways: fixed steps without a window, real time in a
 * window, and fixed steps in a window followed by one picture. Each function keeps its
 * RenderSystem on its own stack and takes it out of the engine before returning, because the
 * engine outlives it. The real-time loop also feeds the frame recorder when there is one, and
 * prints its report at the end.
 */
#include "GameLoop.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <thread>

#include "FrameTimings.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FramePacer.h"
#include "platform/codec/Png.h"
#include "platform/engine/Log.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {

// CPU time used so far by all threads of the process, so only the difference between two readings
// says something about a frame.
double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void runHeadless(engine::Engine& engine, int frames) {
    engine::render::RenderSystem renderer;
    engine.addSystem(renderer);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.step(1.0 / 60.0);
    engine.removeSystem(renderer);
}

bool runDesktop(engine::Engine& engine, std::optional<int> frameLimit, const std::function<bool(double)>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16'667);

    engine::render::WindowSettings hidden;
    hidden.visible = false;
    auto window = engine::render::Window::open(hidden);
    if (!window) return false;
    auto backend = engine::render::GlBackend::create();
    if (!backend) return false;
    // Taken before the pointer is moved into the renderer: the backend itself stays where it is,
    // and the loop reads its draw calls through this reference.
    const engine::render::GlBackend& gl = *backend;
    engine::render::RenderSystem renderer(std::move(backend));
    engine.addSystem(renderer);
    // The scene drawn once unseen: its pictures are painted, its glyphs rasterised and uploaded
    // and the driver's shaders built before the first frame shows.
    renderer.render();
    window->swap();
    window->show();
    engine.setRenderInterpolation(true);  // frames at the display's rate, physics at its fixed step

    engine::FramePacer pacer(kFrame);
    auto last = Clock::now();
    FrameTimings* timings = frameTimings();
    std::optional<FrameTimings::Frame> timed;  // the last frame, whose interval ends when the next one starts
    const auto milliseconds = [](Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); };
    // Completes the waiting frame with its interval and hands it over. It needs `last` to be still
    // that frame's start, so the loop calls it before moving `last` on. Without a recorder `timed`
    // stays empty and `timings` is not touched.
    const auto addTimed = [&](Clock::time_point end) {
        if (!timed) return;
        timed->intervalMs = milliseconds(end - last);
        timings->Add(*timed);
        timed.reset();
    };
    for (int frame = 0; !frameLimit || frame < *frameLimit; ++frame) {
        if (!window->pollEvents(engine) || engine.quitRequested()) break;
        auto start = Clock::now();
        addTimed(start);
        if (timings && frame == 0) timings->FirstFrameStarts();
        const double cpuStart = processCpuMs();
        const double seconds = std::chrono::duration<double>(start - last).count();
        if (beforeFrame && !beforeFrame(seconds)) break;
        engine.step(seconds);
        // Lengths are measured from start to start, so the swap and the sleep count in the next
        // step and game time keeps up with the clock.
        last = start;
        window->swap();
        // Busy time ends here, before the pacing sleep, which therefore counts only in the
        // interval. That interval is 0 until the next frame starts.
        if (timings) timed = FrameTimings::Frame{processCpuMs() - cpuStart, milliseconds(Clock::now() - start), 0, gl.drawCalls()};
        std::this_thread::sleep_until(pacer.next(Clock::now()));
    }
    // The last frame has no successor, so its interval ends now. When beforeFrame stopped the
    // loop, the frame before was already added and this does nothing.
    addTimed(Clock::now());
    if (timings) timings->Print(stdout);
    engine.setRenderInterpolation(false);
    engine.removeSystem(renderer);
    return true;
}

bool runScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden) {
    engine::render::WindowSettings settings;
    settings.visible = !hidden;
    settings.vsync = false;
    auto window = engine::render::Window::open(settings);
    if (!window) {
        engine::logError("screenshot: no window to draw ", file.string(), " in");
        return false;
    }
    auto backend = engine::render::GlBackend::create();
    if (!backend) return false;
    engine::render::RenderSystem renderer(std::move(backend));
    engine.addSystem(renderer);
    for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) {
        window->pollEvents(engine);
        engine.step(1.0 / 60.0);
        window->swap();
    }
    const engine::codec::Bytes png = engine::codec::encodePng(renderer.screenshot());
    engine.removeSystem(renderer);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushing pushes out the buffered bytes, so a file that did not open and a write that failed
    // both show here.
    if (!out.flush()) {
        engine::logError("screenshot: cannot write ", file.string());
        return false;
    }
    engine::logInfo("screenshot: ", file.string(), " after ", frames, " frames");
    return true;
}
