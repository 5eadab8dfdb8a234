#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {
class Engine;
}

// Steps the engine at 1/60 s a frame as fast as it goes, drawing into the null backend.
void runHeadless(engine::Engine& engine, int frames);

// Opens a window and runs the engine in real time at up to 60 frames a second until the window
// closes, the game quits or the frame limit is reached. beforeFrame, when given, runs before each
// frame with its length and stops the loop by returning false. False when no window could be
// opened (nothing has run then).
bool runDesktop(engine::Engine& engine, std::optional<int> frameLimit,
                const std::function<bool(double)>& beforeFrame = {});

// Steps `frames` frames of 1/60 s in a window (hidden when `hidden`) and writes the next frame to
// `file` as PNG. False, with a logged line, when no window could be opened or the file not written.
bool runScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden);
