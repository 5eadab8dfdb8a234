/*
 * Drives through one or all environments, judges each drive by its report and turns the result
 * into an exit code. Both entry points pick their environments through Chosen. runEnvironmentDrive
 * loads them one after another into a single RoadDrive, compares object counts and can draw the
 * end of each drive through ShotWindow. runTrafficDrive builds a new TrafficDrive for each and
 * also checks the obstacles. A failed environment is remembered in a flag while the others still
 * run.
 */
#include "EnvironmentDrive.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "content/drive/RoadDrive.h"
#include "content/traffic/TrafficDrive.h"
#include "platform/physics/PhysicsWorld.h"
#include "content/environments/EnvironmentScenes.h"
#include "platform/codec/Png.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace {

// Capped by the length of the drive: a 5 km drive takes its object count at 2 km, a 1 km drive at
// 1 km.
constexpr double kWarmupKilometres = 2;  // by then every block has been placed often enough

struct Choice {
    const char* suffix;
    Environments environment;
};
constexpr Choice kChoices[] = {
    {"eu", Environments::Europe}, {"ny", Environments::NY}, {"us", Environments::USA}, {"as", Environments::Asia}};

// Names are matched exactly, and "all" gives the table's order. An unknown name gives an empty
// list, which both callers answer with exit code 2.
std::vector<Choice> Chosen(const std::string& names) {
    std::vector<Choice> chosen;
    for (const Choice& choice : kChoices)
        if (names == "all" || names == choice.suffix) chosen.push_back(choice);
    return chosen;
}

// With several environments shot.png becomes shot_eu.png, shot_ny.png and so on in the same
// directory, so that one drive does not overwrite another's picture. A single environment keeps
// the path as given.
std::filesystem::path ShotPath(const std::filesystem::path& file, const char* suffix, bool several) {
    if (!several) return file;
    std::filesystem::path path = file;
    path.replace_filename(file.stem().string() + "_" + suffix + file.extension().string());
    return path;
}

// A window to draw the screenshots in, when one can be opened.
struct ShotWindow {
    // Declared before the renderer and therefore destroyed after it, so the window outlives the
    // OpenGL backend the renderer owns. Keep this order.
    std::unique_ptr<engine::render::Window> window;
    std::unique_ptr<engine::render::RenderSystem> renderer;

    bool Open() {
        engine::render::WindowSettings settings;
        settings.vsync = false;
        window = engine::render::Window::open(settings);
        if (!window) return false;
        // Comes after the window, since OpenGL calls need the context that belongs to it.
        auto backend = engine::render::GlBackend::create();
        if (!backend) return false;
        renderer = std::make_unique<engine::render::RenderSystem>(std::move(backend));
        return true;
    }

    // The renderer is attached only for these frames, so the drive before it runs without drawing.
    // Stepping also moves the game on by two frames, after the report was made.
    bool Write(engine::Engine& engine, const std::filesystem::path& file) {
        engine.addSystem(*renderer);
        for (int frame = 0; frame < 2; ++frame) {
            window->pollEvents(engine);
            engine.step(1.0 / 60.0);
            window->swap();
        }
        const engine::codec::Bytes png = engine::codec::encodePng(renderer->screenshot());
        engine.removeSystem(*renderer);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Flushing first brings out write errors the buffer would hide. A file that could not be
        // opened leaves the stream failed, so it gives false as well.
        return static_cast<bool>(out.flush());
    }
};

// Road works only in New York and the central guard rail only in the USA, with no traffic
// placed into a lane while road works close it.
bool ObstaclesAsConfigured(const Choice& choice, const TrafficReport& report) {
    const bool roadWorks = choice.environment == Environments::NY;
    const bool guardRail = choice.environment == Environments::USA;
    // Compares in both directions: New York without road works fails, and so does Europe with a
    // single road-work piece.
    const bool ok = (report.roadWorkPieces > 0) == roadWorks && (report.guardRailPieces > 0) == guardRail &&
                    report.closedLaneTraffic == 0;
    std::printf("obstacles %s: %d road-work pieces, %d guard-rail pieces, %d traffic cars placed in a closed lane: %s\n",
                choice.suffix, report.roadWorkPieces, report.guardRailPieces, report.closedLaneTraffic,
                ok ? "ok" : "FAILED");
    return ok;
}

}  // namespace

int runEnvironmentDrive(engine::Engine& engine, const std::string& environments, double kilometres,
                        const std::filesystem::path& screenshot) {
    const std::vector<Choice> chosen = Chosen(environments);
    if (chosen.empty()) {
        std::fprintf(stderr, "durvant: no environment named %s (eu, ny, us, as or all)\n", environments.c_str());
        return 2;
    }
    ShotWindow shots;
    // Tried before any driving, so a missing display ends the run at once with code 1. Without a
    // screenshot path no window is opened.
    if (!screenshot.empty() && !shots.Open()) {
        std::fprintf(stderr, "durvant: no window to draw %s in\n", screenshot.string().c_str());
        return 1;
    }
    RegisterEnvironmentScenes();
    RoadDrive drive(engine, 1);
    bool sound = true;
    for (const Choice& choice : chosen) {
        if (!drive.Load(choice.environment)) {
            std::printf("drive %s: the environment did not load\n", choice.suffix);
            // A failed load spoils the exit code, but the remaining environments are still driven.
            sound = false;
            continue;
        }
        drive.Start();
        const DriveReport report =
            drive.Drive(static_cast<float>(kilometres * 1000), static_cast<float>(std::min(kilometres, kWarmupKilometres) * 1000));
        // Exact equality: a single live object above the count at the end of the warm-up makes the
        // drive count as grown.
        const bool steady = report.mostObjects == report.objectsAtWarmup;
        std::string ambients;
        for (const auto& name : report.ambients) ambients += (ambients.empty() ? "" : " ") + name;
        std::printf("drive %s: %.2f km in %d frames, %d frames off the road, live objects %zu after %.1f km and at most %zu "
                    "after (%s); ambients: %s\n",
                    choice.suffix, report.metres / 1000, report.frames, report.gaps, report.objectsAtWarmup,
                    std::min(kilometres, kWarmupKilometres), report.mostObjects, steady ? "steady" : "grew",
                    ambients.c_str());
        std::fflush(stdout);
        // Once false, the flag stays false. A drive that ended short of the asked distance fails
        // even if it was steady and never left the road.
        sound = sound && report.gaps == 0 && steady && report.metres >= kilometres * 1000;
        if (!screenshot.empty()) {
            const auto file = ShotPath(screenshot, choice.suffix, chosen.size() > 1);
            if (shots.Write(engine, file)) {
                std::printf("drive %s: screenshot %s\n", choice.suffix, file.string().c_str());
                std::fflush(stdout);
            } else {
                // A screenshot that cannot be written fails the run too, whatever the drive itself
                // showed.
                engine::logError("drive: cannot write ", file.string());
                sound = false;
            }
        }
    }
    return sound ? 0 : 1;
}

int runTrafficDrive(engine::Engine& engine, const std::string& environments) {
    const std::vector<Choice> chosen = Chosen(environments);
    if (chosen.empty()) {
        std::fprintf(stderr, "durvant: no environment named %s (eu, ny, us, as or all)\n", environments.c_str());
        return 2;
    }
    constexpr float kSeconds = 10 * 60;
    constexpr int kGrowthLimit = 20;  // objects the pools may add over the drive
    // Made once, outside the loop, so it outlives every TrafficDrive built below.
    engine::PhysicsWorld physics{engine};
    bool sound = true;
    for (const Choice& choice : chosen) {
        // Declared outside the inner block so that the figures remain after the drive is destroyed
        // at its end.
        TrafficReport report;
        {
            TrafficDrive drive(engine, choice.environment, 1);
            report = drive.Drive(kSeconds);
        }
        // At least one police car and one helicopter must have turned up, so a drive in which no
        // enemies appear does not pass.
        const bool enemies = report.policeCars > 0 && report.helicopterVisits > 0;
        // Growth of 20 objects still passes and 21 fails. Asking for placements above zero keeps a
        // drive with no traffic at all from passing merely because nothing collided.
        const bool ok = report.doublePlacements == 0 && report.poolGrowth <= kGrowthLimit && report.placements > 0 &&
                        enemies;
        std::printf("traffic %s: %d placements in %.0f s, at most %zu on the road, pools grew by %d, "
                    "%d steps with an object in two placements, %d police cars, %d helicopters: %s\n",
                    choice.suffix, report.placements, static_cast<double>(kSeconds), report.mostListed,
                    report.poolGrowth, report.doublePlacements, report.policeCars, report.helicopterVisits,
                    ok ? "ok" : "FAILED");
        // The obstacle check prints its own line and is evaluated last, so it runs only while
        // everything before it has passed.
        sound = sound && ok && ObstaclesAsConfigured(choice, report);
    }
    return sound ? 0 : 1;
}
