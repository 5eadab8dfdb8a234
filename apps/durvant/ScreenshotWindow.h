#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

// A window that draws every frame the screenshot tools step, and writes the last one as PNG.
class ScreenshotWindow {
public:
    // `tool` names the tool in log lines ("run screenshot"...).
    ScreenshotWindow(engine::Engine& engine, std::string tool, bool hidden);
    ~ScreenshotWindow();
    ScreenshotWindow(const ScreenshotWindow&) = delete;
    ScreenshotWindow& operator=(const ScreenshotWindow&) = delete;

    // False, with a logged error, when no window or OpenGL context could be made.
    bool Ready() const { return renderer_.has_value(); }
    void Step();
    // Writes the frame drawn last; false, with a logged error, when the file cannot be written.
    bool Write(const std::filesystem::path& file);

private:
    engine::Engine& engine_;
    std::string tool_;
    std::unique_ptr<engine::render::Window> window_;
    std::optional<engine::render::RenderSystem> renderer_;
};
