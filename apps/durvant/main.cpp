/*
 * Turns the command line into one run of the program: the game, a screenshot, a self-played run, a
 * drive or one of the demos. It first sets up what outlives the choice (data folder, settings,
 * service addresses, audio), then builds the engine with its polling systems and hands over to the
 * chosen run. The settings store, the service defaults and the audio choice have to be in place
 * before the engine and its components ask for them. Each run's success ends up in the process's
 * exit code.
 */
#include <cstdlib>
#include <cstdio>

#include "AutoplayRun.h"
#include "BootRun.h"
#include "DemoScene.h"
#include "DriveTest.h"
#include "EnvironmentDrive.h"
#include "FrameTimings.h"
#include "GameLoop.h"
#include "Options.h"
#include "GarageScreenshot.h"
#include "RunScreenshot.h"
#include "UIDemoScene.h"
#include "WheelScreenshot.h"
#include "core/DateTimeManager.h"
#include "game/online/QxSocialApiManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/settings/DataFolder.h"
#include "platform/settings/SettingsAutoSave.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServicePolling.h"
#include "platform/web/CurrentWebClient.h"

namespace {

// 60 * 40 = 2400 frames, which is 40 s at 60 frames a second.
constexpr int kDriveTestFrames = 60 * 40;  // the test run is over well before
constexpr int kRunScreenshotFrames = 300;
constexpr int kGarageScreenshotFrames = 90;

// The game: the boot scene through the loading screen to the start page.
int runGame(engine::Engine& engine, const Options& options) {
    // Both worlds belong to this function and the engine to the caller, so they last past the quit
    // call below and go before the engine does.
    engine::PhysicsWorld physics(engine);
    engine::Physics2DWorld physics2d(engine);  // the prize wheel turns on its hinges
    int code = 0;
    // The first option that matches wins and the rest are not looked at: with a wheel screenshot
    // and autoplay both given, only the wheel is drawn. A run's true becomes exit code 0 and its
    // false 1.
    if (!options.wheelScreenshot.empty()) {
        code = runWheelScreenshot(engine, options.frames.value_or(0), options.wheelScreenshot, options.headless) ? 0 : 1;
    } else if (!options.runScreenshot.empty()) {
        code = runRunScreenshot(engine, options.frames.value_or(kRunScreenshotFrames), options.runScreenshot, options.headless) ? 0 : 1;
    } else if (!options.garageScreenshot.empty()) {
        code = runGarageScreenshot(engine, options.frames.value_or(kGarageScreenshotFrames), options.garageScreenshot,
                                   options.headless) ? 0 : 1;
    } else if (options.autoplay) {
        AutoplayOptions autoplay;
        autoplay.seed = options.seed;
        autoplay.runs = options.runs;
        autoplay.location = options.location;
        autoplay.minutes = options.minutes;
        autoplay.skipTutorial = options.skipTutorial;
        autoplay.goodSkill = options.goodSkill;
        autoplay.raceSeconds = options.raceSeconds;
        autoplay.onlineSeconds = options.onlineSeconds;
        autoplay.headless = options.headless;
        autoplay.frames = options.frames;
        autoplay.pictures = options.pictures;
        autoplay.tour = options.tour;
        // Without the view check the field keeps its own default, whatever distance the options
        // carry.
        if (options.viewCheck) autoplay.viewKilometres = options.km;
        code = runAutoplay(engine, autoplay);
    } else if (!options.screenshot.empty() && !options.page.empty()) {
        // Tested before the plain screenshot, which would otherwise take the case and ignore the
        // page's name.
        code = runPageScreenshot(engine, options.page, options.frames.value_or(60), options.screenshot, options.headless) ? 0 : 1;
    } else if (!options.screenshot.empty()) {
        // The plain screenshot run draws whatever is loaded, so the boot has to be started here
        // first.
        startBoot(engine);
        code = runScreenshot(engine, options.frames.value_or(60), options.screenshot, options.headless) ? 0 : 1;
    } else if (!options.headless) {
        // Any other ad service gives null in the cast and is left as it is.
        if (auto* ads = dynamic_cast<engine::services::LocalAdService*>(&engine::services::adService()))
            ads->setHoldShownAds(true);  // the placeholder panel stands for each ad until closed
        startBoot(engine);
        // The frame count goes on as an optional, so the desktop loop can tell "none given" from a
        // number; the headless boot below puts 600 in its place.
        if (!runDesktop(engine, options.frames)) {
            engine::logError("no window to play in; run with --headless to boot without one");
            code = 1;
        }
    } else {
        code = runHeadlessBoot(engine, options.frames.value_or(600)) ? 0 : 1;
    }
    // Every branch comes through here, a failed one too, so the game hears of the pause and then
    // the quit whatever the result.
    engine.applicationPause(true);
    engine.applicationQuit();
    return code;
}

}  // namespace

// Returns 2 for options that don't parse, with the usage on stderr, and 0 for help; otherwise the
// chosen run decides between 0 and 1.
int main(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "durvant: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options->frameStats) recordFrameTimings();  // from here to the first frame counts as the start

    std::filesystem::path dataDir = options->dataDir.empty() ? engine::defaultDataFolder() : options->dataDir;
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(dataDir, ignored);
    engine::setPersistentDataPath(dataDir);
    // The drive test keeps its settings in memory: it leaves the player's stored data alone.
    engine::installSettings(options->driveTest ? nullptr
                                               : std::make_unique<engine::SettingsStore>(dataDir / "settings.db"));

    QxSocialApiManager::SetDefaultBackendUrl(options->backendUrl);
    DateTimeManager::SetDefaultTimeServiceURL(options->timeServiceUrl);
    const char* apiKey = std::getenv("DURVANT_API_KEY");
    const char* hmacKey = std::getenv("DURVANT_HMAC_KEY");
    // Each key is chosen on its own: the option first, then the environment, then the built-in
    // one. An API key given as an option can thus go with an HMAC key from the environment.
    QxSocialApiManager::SetDefaultKeys(
        !options->apiKey.empty() ? options->apiKey : apiKey ? apiKey : QxSocialApiManager::kBuiltInApiKey,
        !options->hmacKey.empty() ? options->hmacKey : hmacKey ? hmacKey : QxSocialApiManager::kBuiltInHmacKey);
    // The output and the recording are chosen before audioSystem() is called below, because that
    // call opens the sound output.
    if (!options->headless) engine::audio::preferBackend(engine::audio::AudioBackend::OpenAl);
    if (!options->headless && !options->recordAudio.empty()) engine::audio::recordInto(options->recordAudio);
    engine::Engine engine;
    engine::audio::audioSystem();  // opens the sound output now, or says why there is none
    engine::SettingsAutoSave settingsAutoSave;
    engine.addSystem(settingsAutoSave);
    engine::web::WebPolling webPolling;
    engine.addSystem(webPolling);
    engine::services::ServicePolling servicePolling;
    engine.addSystem(servicePolling);
    if (!options->trafficDrive.empty()) {
        const int code = runTrafficDrive(engine, options->trafficDrive);
        engine.applicationQuit();
        return code;
    }
    if (!options->driveEnv.empty()) {
        const int code = runEnvironmentDrive(engine, options->driveEnv, options->km, options->driveScreenshot);
        engine.applicationQuit();
        return code;
    }
    // Only the two demos and the drive test go on from here; everything else is the game, which
    // makes its own physics worlds.
    if (!options->engineDemo && !options->uiDemo && !options->driveTest) return runGame(engine, *options);
    std::optional<engine::PhysicsWorld> physics;  // the test drive's cars are rigid bodies
    // Made before the scene is loaded, so the world is there when the cars' bodies are created.
    if (options->driveTest) physics.emplace(engine);
    registerDemoScene();
    registerUIDemoScene();
    registerDriveTestScene(options->headless);
    engine.loadSceneNow(options->uiDemo ? "ui_demo" : options->driveTest ? "drive_test" : "demo");
    if (!options->screenshot.empty()) {
        const bool written = runScreenshot(engine, options->frames.value_or(60), options->screenshot, options->headless);
        engine.applicationQuit();
        return written ? 0 : 1;
    }
    // False both for a headless run and when no window opens. In either case the frames are then
    // stepped without drawing, whereas the game gives up without a window.
    bool played = !options->headless && runDesktop(engine, options->frames);
    if (!options->headless && !played) engine::logInfo("running the headless demo instead");
    if (!played) runHeadless(engine, options->frames.value_or(options->driveTest ? kDriveTestFrames : 600));
    engine.applicationPause(true);
    engine.applicationQuit();
    std::printf("%s\n", options->driveTest ? driveTestSummary().c_str() : demoSummary().c_str());
    // Only a failed drive test gives 1; a demo ends with 0.
    return options->driveTest && !driveTestPassed() ? 1 : 0;
}
