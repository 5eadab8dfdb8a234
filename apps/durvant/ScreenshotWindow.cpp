/*
 * Opens a window, adds a renderer to the engine's systems, steps the engine and encodes the
 * renderer's screenshot as PNG. Step and Write use window and renderer unchecked, so Ready must
 * have returned true before either is called.
 */
#include "ScreenshotWindow.h"

#include <fstream>
#include <utility>

#include "platform/codec/Png.h"
#include "platform/engine/Log.h"
#include "platform/render/GlBackend.h"

ScreenshotWindow::ScreenshotWindow(engine::Engine& engine, std::string tool, bool hidden)
    : engine_(engine), tool_(std::move(tool)) {
    engine::render::WindowSettings settings;
    settings.visible = !hidden;
    settings.vsync = false;
    window_ = engine::render::Window::open(settings);
    auto backend = window_ ? engine::render::GlBackend::create() : nullptr;
    if (!backend) {
        engine::logError(tool_, ": no window to draw in");
        return;
    }
    renderer_.emplace(std::move(backend));
    engine_.addSystem(*renderer_);
}

ScreenshotWindow::~ScreenshotWindow() {
    // Empty after a failed construction, when nothing was added to the engine. The engine must
    // outlive this object.
    if (renderer_) engine_.removeSystem(*renderer_);
}

void ScreenshotWindow::Step() {
    window_->pollEvents(engine_);
    // A fixed step: 60 calls advance one second, however long drawing takes.
    engine_.step(1.0 / 60.0);
    window_->swap();
}

bool ScreenshotWindow::Write(const std::filesystem::path& file) {
    const engine::codec::Bytes png = engine::codec::encodePng(renderer_->screenshot());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) {
        engine::logError(tool_, ": cannot write ", file.string());
        return false;
    }
    return true;
}
