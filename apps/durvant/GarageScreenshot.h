#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

// Boots the game in a window (hidden when `hidden`), opens the garage on the start page's location
// and writes two pictures as PNG: the garage after `frames` frames of 1/60 s at `file`, and, beside
// it with "-upgraded" before the extension, the same garage after one upgrade of the first car's
// acceleration has been bought with 20,000 coins given for it. False when no window opens, the garage is not reached or a file
// cannot be written.
bool runGarageScreenshot(engine::Engine& engine, int frames, const std::filesystem::path& file, bool hidden);
