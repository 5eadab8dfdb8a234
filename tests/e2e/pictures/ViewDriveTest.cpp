#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

// The program plays runs in the location until DURVANT_VIEW_KM kilometres are behind, drawing a
// frame every 100 m in a window it resizes every kilometre, and prints one line per frame.
class ViewDrive : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(DURVANT_WORK_DIR) / ("view-" + GetParam());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        const std::string command = std::string("\"") + DURVANT_APP + "\" --headless --autoplay --skip-tutorial --seed 12 --runs 100" +
                                    " --location " + GetParam() + " --pictures \"" + folder.string() +
                                    "\" --view-check --km " + std::to_string(DURVANT_VIEW_KM) + " --data-dir \"" +
                                    (folder / "data").string() + "\" > \"" + (folder / "log.txt").string() + "\" 2>&1";
        exitCode = std::system(command.c_str());
        std::ifstream in(folder / "log.txt");
        log = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (log.find("view " + GetParam() + " ") != std::string::npos) return;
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
        if (line.rfind("view " + GetParam() + " ", 0) != 0) continue;
        ++frames;
        if (line.find(": ok") == std::string::npos) failed += line + "\n";
    }
    EXPECT_EQ(failed, "") << "pictures of the failed frames are in " << folder;
    EXPECT_GE(frames, DURVANT_VIEW_KM * 10 - 1);
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
}

INSTANTIATE_TEST_SUITE_P(EachLocation, ViewDrive, testing::Values("eu", "ny", "us", "as"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
