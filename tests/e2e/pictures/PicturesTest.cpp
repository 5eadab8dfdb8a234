#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "platform/codec/Png.h"

namespace {

struct Pixel {
    int r, g, b;
};

std::optional<engine::codec::Image> Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return engine::codec::decodeImage(bytes);
}

// The program plays one run in the location and writes its pictures into a folder of its own.
class Pictures : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(DURVANT_WORK_DIR) / GetParam();
        static std::map<std::string, int> exitCodes;  // one program run serves a location's tests
        if (!exitCodes.contains(GetParam())) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder / "data");
            const std::string command = std::string("\"") + DURVANT_APP +
                                        "\" --headless --autoplay --skip-tutorial " + DURVANT_RACE_ARGUMENTS +
                                        " --seed 7 --runs 1 --location " + GetParam() +
                                        " --pictures \"" + folder.string() + "\" --data-dir \"" +
                                        (folder / "data").string() + "\" > \"" + (folder / "log.txt").string() + "\" 2>&1";
            exitCodes[GetParam()] = std::system(command.c_str());
        }
        const int code = exitCodes[GetParam()];
        start = Load(folder / "start-page.png");
        race = Load(folder / ("race-" + GetParam() + ".png"));
        saveMe = Load(folder / ("save-me-" + GetParam() + ".png"));
        if (code == 0 && start && race && saveMe) return;
        if (std::getenv("DURVANT_REQUIRE_GL"))
            FAIL() << "no pictures in " << folder << " although a display was provided (exit " << code << ")";
        GTEST_SKIP() << "no display to draw the pictures on";
    }

    static Pixel At(const engine::codec::Image& image, int x, int yFromTop) {
        const auto i = static_cast<std::size_t>(yFromTop * image.width + x) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }

    std::string Log() const {
        std::ifstream in(folder / "log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    std::optional<engine::codec::Image> start, race, saveMe;
};

void ExpectColour(Pixel p, Pixel want, int tolerance, const std::string& where) {
    EXPECT_NEAR(p.r, want.r, tolerance) << where;
    EXPECT_NEAR(p.g, want.g, tolerance) << where;
    EXPECT_NEAR(p.b, want.b, tolerance) << where;
}

// The pictures are 960 x 640: one UI unit is 320 pixels, the origin at the centre.
const Pixel kPlayButton{26, 115, 38}, kPanel{31, 56, 115}, kBar{255, 140, 26};

// Each location's asphalt as its light draws it.
Pixel Asphalt(const std::string& location) {
    if (location == "ny") return {40, 40, 45};
    if (location == "us") return {82, 77, 72};
    if (location == "as") return {62, 65, 72};
    return {72, 74, 82};
}

bool Near(Pixel p, Pixel want, int tolerance) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance;
}

TEST_P(Pictures, TheStartPageShowsItsTitleAndItsPlayButton) {
    ASSERT_EQ(start->width, 960);
    ASSERT_EQ(start->height, 640);
    ExpectColour(At(*start, 400, 416), kPlayButton, 12, "the Play button");
    int ink = 0;  // the title's white letters
    for (int y = 170; y < 215; ++y)
        for (int x = 390; x < 570; ++x) ink += Near(At(*start, x, y), {250, 250, 250}, 30) ? 1 : 0;
    EXPECT_GT(ink, 300);
}

// Most of the lower road shows the location's asphalt, whatever cars and coins stand on it; the
// in-run page's countdown, when drawn, covers the top centre.
TEST_P(Pictures, TheRunShowsTheLocationsRoadAndTheCountdownArea) {
    const Pixel asphalt = Asphalt(GetParam());
    int road = 0;
    const int points[][2] = {{150, 600}, {300, 600}, {480, 630}, {660, 600}, {810, 620}, {250, 540}, {700, 540}, {480, 560}};
    for (const auto& point : points) road += Near(At(*race, point[0], point[1]), asphalt, 10) ? 1 : 0;
    EXPECT_GE(road, 5) << "the road of " << GetParam();
    const bool countdownDrawn = Log().find("countdown=shown") != std::string::npos;
    int covered = 0;
    for (int x = 440; x <= 520; x += 20) covered += Near(At(*race, x, 40), asphalt, 10) ? 0 : 1;
    if (countdownDrawn) EXPECT_EQ(covered, 5) << "the countdown at the top centre";
    else EXPECT_NE(Log().find("countdown=none"), std::string::npos) << Log();
}

TEST_P(Pictures, TheSaveMeOfferShowsItsPanelAndItsCountdownBar) {
    ExpectColour(At(*saveMe, 300, 200), kPanel, 12, "the panel's upper left");
    ExpectColour(At(*saveMe, 660, 200), kPanel, 12, "the panel's upper right");
    ExpectColour(At(*saveMe, 480, 320), kPanel, 12, "the panel's middle");
    ExpectColour(At(*saveMe, 480, 370), kBar, 12, "the countdown bar");
    EXPECT_FALSE(Near(At(*saveMe, 100, 600), kPanel, 12)) << "the panel stays in the middle";
}

INSTANTIATE_TEST_SUITE_P(EachLocation, Pictures, testing::Values("eu", "ny", "us", "as"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
