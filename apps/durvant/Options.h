#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Command line of the game program.
struct Options {
    bool headless = false;
    std::optional<int> frames;  // none: 600 headless, until the window closes otherwise
    std::filesystem::path dataDir;  // empty: the default persistent data folder
    bool help = false;
    bool engineDemo = false;          // the engine's driving demo in place of the game
    bool uiDemo = false;              // the UI demo page in place of the game
    std::filesystem::path screenshot;  // empty: none; else the frame after the last one, as PNG
    std::string driveEnv;  // empty: no drive; else the environment to drive ("eu", "ny", "us", "as", "all")
    double km = 10;        // distance of the drive
    std::filesystem::path driveScreenshot;  // empty: none
    std::string trafficDrive;  // empty: none; else the environments of a ten-minute drive in traffic
    bool driveTest = false;            // the player car on a straight test road, in place of the game
    std::filesystem::path wheelScreenshot;  // empty: none; else the prize wheel, --frames frames into a spin
    std::filesystem::path runScreenshot;  // empty: none; else a frame of a run started from the start page
    std::filesystem::path garageScreenshot;  // empty: none; else the garage before and after an upgrade
    std::string page;  // with screenshot: the page the game goes to from the start page first
    bool autoplay = false;             // the game plays itself
    std::uint32_t seed = 1;            // of the self-played road
    int runs = 1;                      // self-played runs
    std::string location = "all";      // of the self-played runs: eu, ny, us, as or all
    double minutes = 0;                // > 0: self-play until this much game time has passed
    bool skipTutorial = false;         // the self-player has done the first-run tutorial already
    bool goodSkill = false;            // the self-player drives well, not as a new player
    double raceSeconds = 0;            // > 0: the self-played races time out after this long
    double onlineSeconds = 0;          // > 0: after the runs, the self-player online for this long at most
    std::filesystem::path pictures;    // empty: none; else the self-played moments' pictures go here
    bool tour = true;                  // with pictures: draw every page and popup after the runs
    bool viewCheck = false;            // with pictures: check the run's view every 100 m for --km km
    std::string backendUrl;            // empty: offline; else the social back end's base address
    std::string timeServiceUrl;        // empty: the stored or configured one, if any
    std::filesystem::path recordAudio;  // empty: sound plays; else it is recorded into this WAV file
    std::string apiKey;                // empty: DURVANT_API_KEY, else the built-in key
    std::string hmacKey;               // empty: DURVANT_HMAC_KEY, else the built-in key
    bool frameStats = false;           // windowed loops print their frames' timings at the end
};

// Parses argv; on a bad argument returns nothing and fills error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();
