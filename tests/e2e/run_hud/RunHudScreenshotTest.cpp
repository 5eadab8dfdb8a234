/*
 * Starts the program once, headless, and checks the one frame it saves by counting the pixels of a
 * given colour inside fixed rectangles. The suite's set-up runs the program and keeps its exit
 * code and the decoded picture in static members, which the tests only read. Before each test
 * SetUp confirms the size those rectangles rely on, or fails or skips when there is no picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "platform/codec/Png.h"

namespace {

// The program presses Play, drives the run for 600 frames and writes the next one here.
const std::filesystem::path kScreenshot = DURVANT_SCREENSHOT;

struct Pixel {
    int r, g, b;
};
using PixelTest = std::function<bool(Pixel)>;

bool White(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Dark(Pixel p) { return p.r < 45 && p.g < 45 && p.b < 50; }
bool Orange(Pixel p) { return p.r > 200 && p.g > 100 && p.g < 190 && p.b < 80; }
// Overlaps Orange: a pixel of 220, 170, 50 passes both, so the rectangle, not the colour alone,
// tells the coin from the time bar.
bool Gold(Pixel p) { return p.r > 200 && p.g > 150 && p.b < 110; }
bool LightGrey(Pixel p) { return p.r > 150 && p.b > 150 && std::abs(p.r - p.g) < 20; }

// The frame on the 960 x 640 window, x and y in pixels from its top-left corner.
class RunHudScreenshot : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // An old picture must go first, or a run that wrote none would be judged by the last one.
        std::filesystem::remove(kScreenshot);
        std::filesystem::remove_all(DURVANT_DATA_DIR);
        const std::string command = std::string("\"") + DURVANT_APP + "\" --headless --frames 600 --run-screenshot \"" +
                                    kScreenshot.string() + "\" --data-dir \"" + DURVANT_DATA_DIR + "\"";
        exitCode = std::system(command.c_str());
        std::ifstream in(kScreenshot, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        image = engine::codec::decodeImage(bytes);
    }
    void SetUp() override {
        if (exitCode == 0 && image) {
            ASSERT_EQ(image->width, 960);
            ASSERT_EQ(image->height, 640);
            return;
        }
        // Without a picture the test skips, unless the environment promises a display; then it
        // fails.
        if (std::getenv("DURVANT_REQUIRE_GL")) FAIL() << "no run screenshot at " << kScreenshot << " although a display was provided";
        GTEST_SKIP() << "no display to draw the run on";
    }
    static Pixel at(int x, int y) {
        // Rows run from the top, four bytes a pixel: x 2, y 1 at width 960 starts at byte 962 * 4
        // = 3848. Nothing checks the range, so callers must stay inside the picture.
        const auto i = static_cast<std::size_t>(y * image->width + x) * 4;
        return {image->rgba[i], image->rgba[i + 1], image->rgba[i + 2]};
    }
    // Pixels in [x0, x1) x [y0, y1) that pass the test.
    static int count(int x0, int y0, int x1, int y1, const PixelTest& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }

    static inline int exitCode = -1;
    static inline std::optional<engine::codec::Image> image;
};

TEST_F(RunHudScreenshot, TheCountdownShowsItsSecondsClockAndBar) {
    EXPECT_GT(count(455, 15, 550, 60, White), 150) << "the seconds";
    EXPECT_GT(count(398, 20, 434, 56, White), 300) << "the clock's face";
    EXPECT_GT(count(400, 64, 560, 80, Orange), 300) << "the time bar";
    // Green under 80 keeps this apart from Orange, which needs more than 100.
    EXPECT_EQ(count(400, 64, 560, 80, [](Pixel p) { return p.r > 200 && p.g < 80; }), 0) << "no red warning yet";
}

TEST_F(RunHudScreenshot, TheCheckpointBarShowsItsTrackAndFlag) {
    EXPECT_GT(count(60, 70, 290, 80, Dark), 500) << "the bar's track";
    EXPECT_GT(count(296, 40, 330, 70, White), 20) << "the flag's white squares";
    EXPECT_GT(count(296, 40, 330, 70, Dark), 20) << "the flag's black squares";
    EXPECT_GT(count(20, 15, 200, 45, White), 40) << "the distance to the checkpoint";
}

TEST_F(RunHudScreenshot, CoinsMetresAndPauseAreShownTopRight) {
    EXPECT_GT(count(818, 12, 852, 46, Gold), 200) << "the coin";
    EXPECT_GT(count(760, 50, 850, 85, White), 100) << "the metres";
    EXPECT_GT(count(900, 18, 944, 56, White), 250) << "the pause button's bars";
}

TEST_F(RunHudScreenshot, TheTurboShowsThreeEmptyBoltsAndItsBar) {
    // The centres are 64 pixels apart and each rectangle is 40 wide, so no pixel counts for two
    // bolts.
    for (const int x : {166, 230, 294})
        EXPECT_GT(count(x - 20, 555, x + 20, 602, LightGrey), 40) << "the empty bolt at " << x;
    EXPECT_GT(count(150, 610, 310, 624, Dark), 1000) << "the turbo bar's track";
}

TEST_F(RunHudScreenshot, TheRoadStaysInViewBetweenThePanels) {
    // Below the top panels and above the car, the road and its markings: neither panel nor sky.
    const int grey = count(330, 200, 630, 380, [](Pixel p) { return std::abs(p.r - p.b) < 25 && p.r > 50 && p.r < 140; });
    // At least half of the rectangle's 54000 pixels, so more than 27000, must be road grey.
    EXPECT_GT(grey, 300 * 180 / 2);
}

}  // namespace
