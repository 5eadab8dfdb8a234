#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/codec/Png.h"

namespace {

// The program draws the UI demo for 120 frames and writes the next one here.
const std::filesystem::path kScreenshot = DURVANT_SCREENSHOT;

struct Pixel {
    int r, g, b;
};

// The frame on the 960 x 640 window: one UI unit is 320 pixels, the origin at its centre.
class UIDemoScreenshot : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::remove(kScreenshot);
        const std::string data = (std::filesystem::temp_directory_path() / "durvant-ui-demo").string();
        const std::string command = std::string("\"") + DURVANT_APP + "\" --ui-demo --headless --frames 120 --screenshot \"" +
                                    kScreenshot.string() + "\" --data-dir \"" + data + "\"";
        exitCode = std::system(command.c_str());
        std::ifstream in(kScreenshot, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        image = engine::codec::decodeImage(bytes);
    }
    void SetUp() override {
        if (exitCode == 0 && image) return;
        if (std::getenv("DURVANT_REQUIRE_GL")) FAIL() << "no screenshot at " << kScreenshot << " although a display was provided";
        GTEST_SKIP() << "no display to draw the UI demo on";
    }
    static Pixel at(int x, int yFromTop) {
        const auto i = static_cast<std::size_t>(yFromTop * image->width + x) * 4;
        return {image->rgba[i], image->rgba[i + 1], image->rgba[i + 2]};
    }
    // Pixels near white in a rectangle (x, y from the top).
    static int ink(int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = at(x, y);
                count += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        return count;
    }

    static inline int exitCode = -1;
    static inline std::optional<engine::codec::Image> image;
};

void expectColour(Pixel p, Pixel want, const char* where) {
    EXPECT_NEAR(p.r, want.r, 12) << where;
    EXPECT_NEAR(p.g, want.g, 12) << where;
    EXPECT_NEAR(p.b, want.b, 12) << where;
}

const Pixel kBorder{255, 153, 25}, kFill{25, 38, 76}, kBackground{31, 31, 36};

TEST_F(UIDemoScreenshot, TheNineSlicePanelKeepsItsBorderInEveryCorner) {
    ASSERT_EQ(image->width, 960);
    ASSERT_EQ(image->height, 640);
    // The panel spans x -1.45..-0.35 and y -0.85..0.75 units: pixels 16..368 and 80..592 from the top.
    expectColour(at(20, 588), kBorder, "lower left");
    expectColour(at(364, 588), kBorder, "lower right");
    expectColour(at(20, 84), kBorder, "upper left");
    expectColour(at(364, 84), kBorder, "upper right");
    expectColour(at(10, 598), kBackground, "outside the lower left corner");
    expectColour(at(190, 230), kFill, "the stretched middle");
}

TEST_F(UIDemoScreenshot, TheWrappedTextInksItsBoxAndNothingBelowIt) {
    // The wrapped text's box: x -1.38..-0.42, y 0.18..0.68 units.
    EXPECT_GT(ink(38, 102, 346, 262), 1500);
    EXPECT_EQ(ink(38, 200, 346, 262), 0);  // four lines end well above the box's bottom
    EXPECT_GT(ink(60, 380, 320, 420), 100);  // the first button's caption
}

}  // namespace
