#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// A location's roads, drawn from a seed.
struct Roads {
    std::string location;
    int seed;
    std::string Name() const { return seed == 12 ? location : location + "_seed" + std::to_string(seed); }
};

// The program plays runs in the location until DURVANT_VIEW_KM kilometres are behind, drawing a
// frame every 100 m in a window it resizes every kilometre, and prints one line per frame.
class ViewDrive : public testing::TestWithParam<Roads> {
protected:
    void SetUp() override {
        const std::string& location = GetParam().location;
        folder = std::filesystem::path(DURVANT_WORK_DIR) / ("view-" + GetParam().Name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        const std::string command = std::string("\"") + DURVANT_APP + "\" --headless --autoplay --autoplay-skill good --skip-tutorial --seed " +
                                    std::to_string(GetParam().seed) + " --runs 100" + " --location " + location +
                                    " --pictures \"" + folder.string() +
                                    "\" --view-check --km " + std::to_string(DURVANT_VIEW_KM) + " --data-dir \"" +
                                    (folder / "data").string() + "\" > \"" + (folder / "log.txt").string() + "\" 2>&1";
        exitCode = std::system(command.c_str());
        std::ifstream in(folder / "log.txt");
        log = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (log.find("view " + location + " ") != std::string::npos) return;
        if (std::getenv("DURVANT_REQUIRE_GL"))
            FAIL() << "no view was drawn although a display was provided (exit " << exitCode << ")\n" << log;
        GTEST_SKIP() << "no display to draw the view on";
    }

    std::filesystem::path folder;
    std::string log;
    int exitCode = 0;
};

// Every frame shows the road, not one flat colour, with the car wholly on the screen, in every
// window size and through every ambient the distance reaches (tunnels and canyons included).
TEST_P(ViewDrive, EveryFrameShowsTheRoadAndTheWholeCar) {
    std::istringstream lines(log);
    int frames = 0;
    std::string failed;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("view " + GetParam().location + " ", 0) != 0) continue;
        ++frames;
        if (line.find(": ok") == std::string::npos) failed += line + "\n";
    }
    EXPECT_EQ(failed, "") << "pictures of the failed frames are in " << folder;
    EXPECT_GE(frames, DURVANT_VIEW_KM * 10 - 1);
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
}

// New York's seed 11 once crashed a special vehicle in an outer lane with its rear past the edge.
INSTANTIATE_TEST_SUITE_P(EachLocation, ViewDrive,
                         testing::Values(Roads{"eu", 12}, Roads{"ny", 12}, Roads{"us", 12}, Roads{"as", 12},
                                         Roads{"ny", 11}),
                         [](const testing::TestParamInfo<Roads>& info) { return info.param.Name(); });

}  // namespace
