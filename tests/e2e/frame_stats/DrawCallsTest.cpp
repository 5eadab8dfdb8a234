#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kFolder = std::filesystem::path(DURVANT_WORK_DIR) / "draw-calls";

struct Spread {
    double mean = 0, p50 = 0, p90 = 0, p99 = 0, max = 0;
};

// The figures of one "frame stats:" line, such as "draw calls    mean 38.52  p50 39.00 ...".
std::optional<Spread> StatsLine(const std::string& log, const std::string& what) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::string head = "frame stats: " + what + " ";
        if (line.rfind(head, 0) != 0) continue;
        Spread s;
        if (std::sscanf(line.c_str() + head.size(), " mean %lf p50 %lf p90 %lf p99 %lf max %lf", &s.mean, &s.p50, &s.p90,
                        &s.p99, &s.max) == 5)
            return s;
    }
    return std::nullopt;
}

// The self-player boots in a window, leaves the start page and drives among the traffic; every
// frame on the way, the start page and the garage's 3D car included, takes at most 60 draw calls.
TEST(FrameStats, ABusyWindowedFrameMakesAtMostSixtyDrawCalls) {
    std::filesystem::remove_all(kFolder);
    std::filesystem::create_directories(kFolder / "data");
    const std::filesystem::path logFile = kFolder / "log.txt";
    const std::string command = std::string("\"") + DURVANT_APP + "\" --autoplay --frames 1500 --frame-stats --data-dir \"" +
                                (kFolder / "data").string() + "\" > \"" + logFile.string() + "\" 2>&1";
    const int code = std::system(command.c_str());
    std::ifstream in(logFile);
    std::stringstream log;
    log << in.rdbuf();
    const auto draws = StatsLine(log.str(), "draw calls");
    if (!draws) {
        if (std::getenv("DURVANT_REQUIRE_GL")) FAIL() << "no frame stats although a display was provided (exit " << code << ")\n" << log.str();
        GTEST_SKIP() << "no display to draw on";
    }
    EXPECT_LE(draws->max, 60) << log.str();
    EXPECT_GE(draws->p90, 15) << "most frames should show the road, its traffic and the in-run screen\n" << log.str();
}

}  // namespace
