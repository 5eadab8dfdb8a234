#include "AutoplayRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <unistd.h>

#include "Autoplay.h"
#include "BootRun.h"
#include "GameLoop.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/run/DurvantTutorialManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/codec/Png.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string> Locations(const std::string& option) {
    if (option == "all") return {"eu", "ny", "us", "as"};
    return {option};
}

// The profile as stored: what a restart would find.
void PrintStoredProfile(const char* when) {
    auto best = [](Environments environment) {
        return EncryptedPlayerPrefs::GetInt("bm_" + std::to_string(static_cast<int>(environment)), 0);
    };
    std::printf("profile %s: coins=%.0f best_eu=%d best_ny=%d best_us=%d best_as=%d tutorial=%d\n", when,
                EncryptedPlayerPrefs::GetFloat("coins", 0), best(Environments::Europe), best(Environments::NY),
                best(Environments::USA), best(Environments::Asia),
                EncryptedPlayerPrefs::GetInt(DurvantTutorialManager::kStoredKey, 1));
    std::fflush(stdout);
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Draws chosen frames in a hidden window, in place of the null drawing of every frame.
class Photographer {
public:
    explicit Photographer(std::filesystem::path folder) : folder_(std::move(folder)) {
        engine::render::WindowSettings settings;
        settings.visible = false;
        settings.vsync = false;
        window_ = engine::render::Window::open(settings);
        auto backend = window_ ? engine::render::GlBackend::create() : nullptr;
        if (backend) renderer_.emplace(std::move(backend));
    }
    bool Ready() const { return renderer_.has_value(); }

    bool Take(engine::Engine& engine, Autoplay::Moment moment, const std::string& location) {
        window_->pollEvents(engine);
        const std::string name = moment == Autoplay::Moment::StartPage ? "start-page.png"
                                 : moment == Autoplay::Moment::Race    ? "race-" + location + ".png"
                                                                       : "save-me-" + location + ".png";
        const engine::codec::Bytes png = engine::codec::encodePng(renderer_->screenshot());
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out.flush()) {
            engine::logError("autoplay: cannot write ", (folder_ / name).string());
            return false;
        }
        if (moment == Autoplay::Moment::Race)
            std::printf("picture: %s countdown=%s\n", (folder_ / name).string().c_str(),
                        engine::findObject("UIManager/UI/IngamePage/Time") ? "shown" : "none");
        else
            std::printf("picture: %s\n", (folder_ / name).string().c_str());
        return true;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::render::Window> window_;
    std::optional<engine::render::RenderSystem> renderer_;
};

// Counts the error lines while it lives, passing every line on to stderr as before.
class ErrorCounter {
public:
    ErrorCounter() {
        engine::setLogSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) ++errors_;
            std::fprintf(stderr, "[%s] %.*s\n", engine::logLevelName(level), static_cast<int>(message.size()),
                         message.data());
        });
    }
    ~ErrorCounter() { engine::setLogSink({}); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    int Errors() const { return errors_; }

private:
    int errors_ = 0;
};

}  // namespace

int runAutoplay(engine::Engine& engine, const AutoplayOptions& options) {
    ErrorCounter errors;
    Autoplay autoplay(options.seed, options.runs, Locations(options.location),
                      {options.minutes, options.skipTutorial, options.raceSeconds});
    bool booted = false;
    double bootRss = 0;
    std::size_t reported = 0;
    int mostPooled = 0;
    const auto begin = std::chrono::steady_clock::now();
    auto beforeFrame = [&](double seconds) {
        autoplay.Step(seconds);
        if (!booted && autoplay.Booted()) {
            booted = true;
            bootRss = ResidentMegabytes();
            PrintStoredProfile("before");
        }
        for (; reported < autoplay.Runs().size(); ++reported) {
            mostPooled = std::max(mostPooled, autoplay.Runs()[reported].pooled);
            std::printf("  after %.0f s of game time: resident %.1f MB\n", autoplay.GameSeconds(), ResidentMegabytes());
        }
        return !autoplay.Finished();
    };

    std::optional<Photographer> photographer;
    if (!options.pictures.empty()) {
        photographer.emplace(options.pictures);
        if (!photographer->Ready()) {
            engine::logError("autoplay: no window to draw pictures in");
            return 1;
        }
    }
    startBoot(engine);
    if (options.headless || photographer) {
        engine::render::RenderSystem renderer;
        engine.addSystem(renderer);
        for (int frame = 0; (!options.frames || frame < *options.frames) && !engine.quitRequested(); ++frame) {
            if (!beforeFrame(kFrame)) break;
            engine.step(kFrame);
            if (const Autoplay::Moment moment = autoplay.TakeMoment(); photographer && moment != Autoplay::Moment::None)
                photographer->Take(engine, moment, autoplay.CurrentLocation());
        }
        engine.removeSystem(renderer);
    } else if (!runDesktop(engine, options.frames, beforeFrame)) {
        engine::logError("autoplay: no window to play in; run with --headless");
        return 1;
    }

    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    PrintStoredProfile("after");
    const auto& runs = autoplay.Runs();
    const bool allCompleted =
        !runs.empty() && std::all_of(runs.begin(), runs.end(), [](const AutoplayRun& run) { return run.backOnStartPage; });
    std::printf("autoplay: %zu runs in %.0f s of game time (%.1f s real), %d error lines, largest pool total %d, "
                "resident %.1f MB after boot and %.1f MB at the end\n",
                runs.size(), autoplay.GameSeconds(), realSeconds, errors.Errors(), mostPooled, bootRss,
                ResidentMegabytes());
    std::fflush(stdout);
    return allCompleted && errors.Errors() == 0 ? 0 : 1;
}
