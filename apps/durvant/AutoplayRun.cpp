#include "AutoplayRun.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "Autoplay.h"
#include "AutoplayOnline.h"
#include "BootRun.h"
#include "GameLoop.h"
#include "PicturesTour.h"
#include "LayoutCheck.h"
#include "ScreenFit.h"
#include "platform/render/Screen.h"
#include "ViewCheck.h"
#include "core/DateTimeManager.h"
#include "core/RandomSeeds.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "data/identifiers/RunIdentifiers.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/run/DurvantObjectsPool.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/codec/Png.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/settings/CurrentSettings.h"
#include "platform/web/NetworkReachability.h"

namespace {

// "all" or a list joined by commas, checked by the options.
std::vector<std::string> Locations(const std::string& option) {
    if (option == "all") return {"eu", "ny", "us", "as"};
    std::vector<std::string> locations;
    for (std::size_t start = 0; start <= option.size();) {
        const std::size_t comma = std::min(option.find(',', start), option.size());
        locations.push_back(option.substr(start, comma - start));
        start = comma + 1;
    }
    return locations;
}

// The road cars owned and the upgrade steps of all of them, as stored.
std::pair<int, int> StoredCars() {
    int owned = 0, steps = 0;
    for (int id = static_cast<int>(CarId::Bigfoot) + 1; id < static_cast<int>(CarId::Firetruck); ++id) {
        const std::string car(carIdName(static_cast<CarId>(id)));
        owned += EncryptedPlayerPrefs::GetInt(car + "_owned", 0);
        for (const char* stat : {"_acc", "_mspeed", "_res", "_tspeed"}) steps += EncryptedPlayerPrefs::GetInt(car + stat, 0);
    }
    return {owned, steps};
}

// The profile as stored: what a restart would find.
void PrintStoredProfile(const char* when) {
    auto best = [](Environments environment) {
        return EncryptedPlayerPrefs::GetInt("bm_" + std::to_string(static_cast<int>(environment)), 0);
    };
    int lots = 0;
    for (int lot = 0; lot < 4; ++lot) lots += EncryptedPlayerPrefs::GetInt("lot_" + std::to_string(lot) + "_locked", 1) == 0;
    const auto [cars, upgrades] = StoredCars();
    std::printf("profile %s: coins=%.0f best_eu=%d best_ny=%d best_us=%d best_as=%d tutorial=%d level=%d experience=%d "
                "diamonds=%d spins=%d fuel=%d cars=%d upgrades=%d lots=%d\n",
                when, EncryptedPlayerPrefs::GetFloat("coins", 0), best(Environments::Europe), best(Environments::NY),
                best(Environments::USA), best(Environments::Asia),
                EncryptedPlayerPrefs::GetInt(DurvantTutorialManager::kStoredKey, 1), EncryptedPlayerPrefs::GetInt("pl", 1),
                EncryptedPlayerPrefs::GetInt("pep", 0), EncryptedPlayerPrefs::GetInt("diamonds", 0),
                EncryptedPlayerPrefs::GetInt("extraSpin", 0),
                EncryptedPlayerPrefs::GetInt(DurvantFuelManager::kFuelKey, DurvantFuelManager::kDefaultMaxFuel), cars,
                upgrades, lots);
    std::fflush(stdout);
}

// What a restart would find: the store is flushed and its file read again through a store of its own,
// which then serves the rest of the process.
void PrintProfileReadBack() {
    EncryptedPlayerPrefs::Save();
    const std::filesystem::path file = engine::settings().path();
    if (!file.empty()) engine::installSettings(std::make_unique<engine::SettingsStore>(file));
    PrintStoredProfile("after");
}

// A headless self-played run replays its seed: every generator made without a seed draws it from
// the run's seed, the tick counter and the device clock follow the frames from a fixed date, and the
// network reads as unreachable, since its answers would come when they please.
class ReplayConditions {
public:
    explicit ReplayConditions(std::uint32_t seed) {
        QRT::Core::FixRandomSeeds(seed);
        engine::setTickSource([] { return static_cast<std::uint64_t>(engine::time().realtimeSinceStartup * 1000.0); });
        SetDeviceClock([] {
            const auto played = std::chrono::duration<double>(engine::time().realtimeSinceStartup);
            return kReplayStart + std::chrono::duration_cast<TimeSpan>(played);
        });
        engine::web::overrideNetworkReachability(false);
    }
    ~ReplayConditions() {
        QRT::Core::UnfixRandomSeeds();
        engine::setTickSource({});
        SetDeviceClock({});
        engine::web::overrideNetworkReachability(std::nullopt);
    }
    ReplayConditions(const ReplayConditions&) = delete;
    ReplayConditions& operator=(const ReplayConditions&) = delete;

private:
    static constexpr UtcDateTime kReplayStart = DateFromTicks(unixEpochTicks + 17'672'256'000'000'000);  // 2026-01-01
};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The process's largest resident size so far.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// What a long play must keep bounded, after each run: memory, the engine's objects, the pools.
struct Footprint {
    double residentMegabytes = 0;
    std::size_t objects = 0;
    int pooled = 0;
};

// The mean resident memory after the runs of one quarter of the play (0 to 3); at least one run.
double QuarterResidentMegabytes(const std::vector<Footprint>& footprints, std::size_t quarter) {
    const std::size_t n = footprints.size();
    const std::size_t from = std::min(n - 1, n * quarter / 4);
    const std::size_t to = std::max(from + 1, n * (quarter + 1) / 4);
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += footprints[i].residentMegabytes;
    return sum / static_cast<double>(to - from);
}

// The objects each pool holds, in use or free: "Kind:count,...", the empty pools left out.
std::string PoolSizes() {
    const DurvantObjectsPool* pools = DurvantObjectsPool::Instance();
    std::string sizes;
    for (std::size_t kind = 0; pools && kind < DurvantObjectsPool::kKinds; ++kind) {
        const auto type = static_cast<DurvantObjectsPool::ObjectType>(kind);
        const Pool* pool = pools->PoolOf(type);
        if (!pool || pool->Count() == 0) continue;
        if (!sizes.empty()) sizes += ',';
        sizes += DurvantObjectsPool::ObjectTypeName(type);
        sizes += ':';
        sizes += std::to_string(pool->Count());
    }
    return sizes;
}

// Windows narrower than the reference 3:2 one that each page and popup is drawn in as well.
constexpr std::array<std::array<int, 2>, 2> kNarrowWindows = {{{640, 640}, {600, 800}}};

// Draws chosen frames in a hidden window, in place of the null drawing of every frame.
class Photographer {
public:
    // A hidden window may keep the drawable it was made with when it is resized, so it is made
    // as large as the largest size asked for and drawn into at the size it is given. With
    // `narrowWindows` each page and popup drawn is drawn in the narrow windows too.
    Photographer(std::filesystem::path folder, int largestWidth, int largestHeight, bool narrowWindows)
        : folder_(std::move(folder)), narrowWindows_(narrowWindows) {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error) engine::logError("autoplay: cannot make the pictures folder ", folder_.string(), ": ", error.message());
        engine::render::WindowSettings settings;
        const int width = settings.width, height = settings.height;
        settings.visible = false;
        settings.vsync = false;
        settings.width = std::max(width, largestWidth);
        settings.height = std::max(height, largestHeight);
        window_ = engine::render::Window::open(settings);
        if (window_) window_->resize(width, height);
        referenceWidth_ = width;
        referenceHeight_ = height;
        auto backend = window_ ? engine::render::GlBackend::create() : nullptr;
        if (backend) renderer_.emplace(std::move(backend));
    }
    bool Ready() const { return renderer_.has_value(); }

    engine::codec::Image Frame(engine::Engine& engine) {
        window_->pollEvents(engine);
        return renderer_->screenshot();
    }
    // Mesa takes a hidden window's new drawable size at the next swap.
    void Resize(int width, int height) {
        window_->resize(width, height);
        window_->swap();
    }

    bool Take(engine::Engine& engine, Autoplay::Moment moment, const Autoplay& autoplay) {
        window_->pollEvents(engine);
        const std::string& location = autoplay.CurrentLocation();
        std::string name = moment == Autoplay::Moment::StartPage ? "start-page"
                           : moment == Autoplay::Moment::Race    ? "race-"
                           : moment == Autoplay::Moment::SaveMe  ? "save-me-"
                           : moment == Autoplay::Moment::Screen  ? "screen-"
                                                                 : "reward-";
        if (moment == Autoplay::Moment::Screen) name += autoplay.ScreenName();
        else if (moment != Autoplay::Moment::StartPage) name += location;
        name += ".png";
        if (!Write(name)) return false;
        if (moment == Autoplay::Moment::Screen) {
            screens_.insert(autoplay.ScreenName());
            DrawInNarrowWindows(engine, autoplay.ScreenName());
        }
        if (moment == Autoplay::Moment::Race)
            std::printf("picture: %s countdown=%s\n", (folder_ / name).string().c_str(),
                        engine::findObject("UIManager/UI/IngamePage/Time") ? "shown" : "none");
        else
            std::printf("picture: %s\n", (folder_ / name).string().c_str());
        return true;
    }
    // A page or popup of the tour, as "screen-NAME.png".
    bool TakeScreen(engine::Engine& engine, const std::string& screen) {
        window_->pollEvents(engine);
        std::string name = "screen-";
        name += screen;
        name += ".png";
        if (!Write(name)) return false;
        screens_.insert(screen);
        std::printf("picture: %s\n", (folder_ / name).string().c_str());
        DrawInNarrowWindows(engine, screen);
        return true;
    }
    // The pages and popups drawn so far.
    const std::set<std::string>& Screens() const { return screens_; }

private:
    // The page or popup shown now, drawn in each narrow window into a folder "WxH", with a "fit:"
    // line for each telling whether its buttons and texts stay inside the window; then the window
    // takes the reference size again.
    void DrawInNarrowWindows(engine::Engine& engine, const std::string& screen) {
        if (!narrowWindows_) return;
        constexpr int kLayoutFrames = 3;  // the UI lays itself out again in the frame after a resize
        constexpr int kSlideFrames = 30;  // a page shown for the first time may still be sliding in
        const auto settle = [&](int frames) {
            for (int frame = 0; frame < frames; ++frame) engine.step(1.0 / 60);
            window_->pollEvents(engine);
        };
        settle(kSlideFrames);
        PrintLayout(screen);
        fit_.TakeReference(screen);
        for (const auto& [width, height] : kNarrowWindows) {
            Resize(width, height);
            settle(kLayoutFrames);
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            const std::string fault = fit_.Fault(screen);
            std::printf("fit: %s %s: %s\n", size.c_str(), screen.c_str(), fault.empty() ? "ok" : fault.c_str());
            PrintLayout(screen);
            std::error_code error;
            std::filesystem::create_directories(folder_ / size, error);
            Write((std::filesystem::path(size) / ("screen-" + screen + ".png")).string());
        }
        Resize(referenceWidth_, referenceHeight_);
        settle(kLayoutFrames);
    }

    // A "layout:" line with the window's size and the layout's faults, or "ok".
    static void PrintLayout(const std::string& screen) {
        std::printf("layout: %dx%d %s: %s\n", engine::render::screenWidth(), engine::render::screenHeight(), screen.c_str(),
                    LayoutCheck::Summary(screen).c_str());
        std::fflush(stdout);
    }

    bool Write(const std::string& name) {
        const engine::codec::Bytes png = engine::codec::encodePng(renderer_->screenshot());
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (out.flush()) return true;
        engine::logError("autoplay: cannot write ", (folder_ / name).string());
        return false;
    }

    std::set<std::string> screens_;
    std::filesystem::path folder_;
    int referenceWidth_ = 0, referenceHeight_ = 0;
    bool narrowWindows_;
    ScreenFit fit_;
    std::unique_ptr<engine::render::Window> window_;
    std::optional<engine::render::RenderSystem> renderer_;
};

// Counts the error lines while it lives, passing every line on to stderr as before; each score
// the back end took is printed ("posted: score=N leaderboard=B").
class ErrorCounter {
public:
    ErrorCounter() {
        engine::setLogSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) ++errors_;
            std::fprintf(stderr, "[%s] %.*s\n", engine::logLevelName(level), static_cast<int>(message.size()),
                         message.data());
            PrintPostedScore(message);
        });
    }
    ~ErrorCounter() { engine::setLogSink({}); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    int Errors() const { return errors_; }

private:
    // The back-end manager's line for a score the server answered: "...: posted N to BOARD".
    static void PrintPostedScore(std::string_view message) {
        constexpr std::string_view kPosted = "QxSocialApiManager: posted ";
        if (!message.starts_with(kPosted)) return;
        message.remove_prefix(kPosted.size());
        const std::size_t to = message.find(" to ");
        if (to == std::string_view::npos) return;
        std::printf("posted: score=%.*s leaderboard=%.*s\n", static_cast<int>(to), message.data(),
                    static_cast<int>(message.size() - to - 4), message.data() + to + 4);
        std::fflush(stdout);
    }

    int errors_ = 0;
};

// Draws and checks a frame when one is due; the window takes the kilometre's size a few frames
// before, as a resize by hand would. False once the distance is behind.
bool CheckTheView(ViewCheck& check, Photographer& photographer, engine::Engine& engine, const std::string& location) {
    engine::GameObject* car = engine::findWithTag("Player");
    const PlayerKinematics* kinematics = car ? car->getComponent<PlayerKinematics>() : nullptr;
    if (!kinematics || !check.Due(kinematics->Distance())) return !check.Done();
    if (int width = 0, height = 0; check.TakeNewSize(width, height)) photographer.Resize(width, height);
    const engine::codec::Image frame = photographer.Frame(engine);
    if (!check.Settling()) check.Check(frame, location);
    return !check.Done();
}

}  // namespace

int runAutoplay(engine::Engine& engine, const AutoplayOptions& options) {
    ErrorCounter errors;
    std::optional<ReplayConditions> replay;
    if (options.headless || !options.pictures.empty()) replay.emplace(options.seed);
    const bool fastWaits = options.headless || !options.pictures.empty();
    Autoplay autoplay(options.seed, options.runs, Locations(options.location),
                      {options.minutes, options.skipTutorial, options.raceSeconds, fastWaits, !options.pictures.empty(),
                       // The view check's kilometres are a good driver's.
                       options.goodSkill || options.viewKilometres > 0 ? AutoplaySkill::Good : AutoplaySkill::New});
    bool booted = false;
    double bootRss = 0;
    std::size_t reported = 0;
    int mostPooled = 0;
    std::vector<Footprint> footprints;  // after each run
    const auto begin = std::chrono::steady_clock::now();
    std::optional<AutoplayOnline> online;
    auto beforeFrame = [&](double seconds) {
        if (online) {
            online->Step();
            return !online->Finished();
        }
        autoplay.Step(seconds);
        if (!booted && autoplay.Booted()) {
            booted = true;
            bootRss = ResidentMegabytes();
            PrintStoredProfile("before");
        }
        for (; reported < autoplay.Runs().size(); ++reported) {
            mostPooled = std::max(mostPooled, autoplay.Runs()[reported].pooled);
            footprints.push_back({ResidentMegabytes(), engine.objectCount(), autoplay.Runs()[reported].pooled});
            std::printf("  after %.0f s of game time: resident %.1f MB, %zu objects\n", autoplay.GameSeconds(),
                        footprints.back().residentMegabytes, footprints.back().objects);
        }
        if (autoplay.Finished() && options.onlineSeconds > 0 && !autoplay.Runs().empty()) {
            online.emplace(options.onlineSeconds);
            return true;
        }
        return !autoplay.Finished();
    };

    std::optional<Photographer> photographer;
    if (!options.pictures.empty()) {
        int largestWidth = 0, largestHeight = 0;
        if (options.viewKilometres > 0) ViewCheck::LargestSize(largestWidth, largestHeight);
        // The tour's location draws the pages and popups in the narrow windows too.
        const bool narrowWindows = options.tour && options.viewKilometres <= 0;
        if (narrowWindows)
            for (const auto& [width, height] : kNarrowWindows) {
                largestWidth = std::max(largestWidth, width);
                largestHeight = std::max(largestHeight, height);
            }
        photographer.emplace(options.pictures, largestWidth, largestHeight, narrowWindows);
        if (!photographer->Ready()) {
            engine::logError("autoplay: no window to draw pictures in");
            return 1;
        }
    }
    std::optional<ViewCheck> viewCheck;
    if (photographer && options.viewKilometres > 0) viewCheck.emplace(options.pictures, options.viewKilometres);
    startBoot(engine);
    bool toured = true;
    if (options.headless || photographer) {
        engine::render::RenderSystem renderer;
        engine.addSystem(renderer);
        for (int frame = 0; (!options.frames || frame < *options.frames) && !engine.quitRequested(); ++frame) {
            const double seconds = online ? online->FrameSeconds() : autoplay.FrameSeconds();
            if (!beforeFrame(seconds)) break;
            engine.step(seconds);
            if (const Autoplay::Moment moment = autoplay.TakeMoment(); photographer && moment != Autoplay::Moment::None)
                photographer->Take(engine, moment, autoplay);
            if (viewCheck && !CheckTheView(*viewCheck, *photographer, engine, autoplay.CurrentLocation())) break;
        }
        if (photographer && !viewCheck && options.tour && autoplay.Finished())
            toured = RunPicturesTour(engine, photographer->Screens(),
                                     [&](const std::string& name) { return photographer->TakeScreen(engine, name); });
        engine.removeSystem(renderer);
    } else if (!runDesktop(engine, options.frames, beforeFrame)) {
        engine::logError("autoplay: no window to play in; run with --headless");
        return 1;
    }

    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    PrintProfileReadBack();
    const auto& runs = autoplay.Runs();
    const bool allCompleted =
        !runs.empty() && std::all_of(runs.begin(), runs.end(), [](const AutoplayRun& run) { return run.backOnStartPage; });
    std::printf("autoplay: %zu runs in %.0f s of game time (%.1f s real), %d error lines, largest pool total %d, "
                "resident %.1f MB after boot and %.1f MB at the end\n",
                runs.size(), autoplay.GameSeconds(), realSeconds, errors.Errors(), mostPooled, bootRss,
                ResidentMegabytes());
    if (!runs.empty()) std::printf("%s", autoplay.Career().Summary(runs).c_str());
    if (!runs.empty() && options.minutes > 0)
        std::printf("%s", autoplay.Career().Report(runs, autoplay.GameSeconds() / 60).c_str());
    if (online) std::printf("%s", online->Summary().c_str());
    if (!footprints.empty()) {
        std::size_t mostObjects = 0;
        for (const Footprint& footprint : footprints) mostObjects = std::max(mostObjects, footprint.objects);
        std::printf("soak: peak_rss_mb=%.1f first_rss_mb=%.1f last_rss_mb=%.1f second_quarter_rss_mb=%.1f "
                    "last_quarter_rss_mb=%.1f first_objects=%zu last_objects=%zu most_objects=%zu first_pooled=%d "
                    "largest_pooled=%d pools=\"%s\"\n",
                    PeakResidentMegabytes(), footprints.front().residentMegabytes, footprints.back().residentMegabytes,
                    QuarterResidentMegabytes(footprints, 1), QuarterResidentMegabytes(footprints, 3),
                    footprints.front().objects, footprints.back().objects, mostObjects, footprints.front().pooled,
                    mostPooled, PoolSizes().c_str());
    }
    std::fflush(stdout);
    if (viewCheck) {
        std::printf("view check: %d frames over %.1f km, %d failed\n", viewCheck->Samples(), options.viewKilometres,
                    viewCheck->Failures());
        return viewCheck->Done() && viewCheck->Failures() == 0 && errors.Errors() == 0 ? 0 : 1;
    }
    return allCompleted && toured && errors.Errors() == 0 ? 0 : 1;
}
