#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Command line of the game program.
struct Options {
    bool headless = false;
    std::optional<int> frames;  // none: 600 headless, until the window closes otherwise
    std::filesystem::path dataDir;  // empty: the default persistent data folder
    bool help = false;
};

// Parses argv; on a bad argument returns nothing and fills error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();
