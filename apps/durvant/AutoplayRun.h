#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

struct AutoplayOptions {
    std::uint32_t seed = 1;
    int runs = 1;
    std::string location = "all";  // eu, ny, us, as or all (cycled in that order)
    double minutes = 0;            // > 0: play on until this much game time has passed
    bool skipTutorial = false;     // play as a returning player who has done the tutorial
    bool goodSkill = false;        // drive well; else as a new player does
    double raceSeconds = 0;        // > 0: each race's countdown runs out after this much game time
    double onlineSeconds = 0;      // > 0: then at most this much real time online (AutoplayOnline)
    bool headless = true;
    std::optional<int> frames;  // a frame limit, none by default
    // Not empty: headless, pictures of the start page, of each run, of each save-me offer and of
    // each reward page are drawn in a hidden window and written here ("start-page.png",
    // "race-eu.png", "save-me-eu.png", "reward-eu.png"...).
    std::filesystem::path pictures;
    // With pictures and no view check: after the runs every page and popup not drawn yet is
    // opened and drawn ("screen-NAME.png").
    bool tour = true;
    // > 0, with pictures: every 100 m a run's frame is drawn and its view checked, over runs,
    // until this many kilometres are behind in the location; the view check decides the outcome.
    double viewKilometres = 0;
};

// Boots the game and lets the self-player play: headless as fast as it goes, else in a window in
// real time. Prints the stored profile before and after, one line per run and a summary with the
// error lines logged, the largest pool and the resident memory. 0 when every run went from the
// start page back to it and nothing logged an error; 1 otherwise.
int runAutoplay(engine::Engine& engine, const AutoplayOptions& options);
