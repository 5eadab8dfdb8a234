#include <gtest/gtest.h>

#include <algorithm>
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
        reward = Load(folder / ("reward-" + GetParam() + ".png"));
        if (code == 0 && start && race && saveMe && reward) return;
        if (std::getenv("DURVANT_REQUIRE_GL"))
            FAIL() << "no pictures in " << folder << " although a display was provided (exit " << code << ")";
        GTEST_SKIP() << "no display to draw the pictures on";
    }

    static Pixel At(const engine::codec::Image& image, int x, int yFromTop) {
        const auto i = static_cast<std::size_t>(yFromTop * image.width + x) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }

    static int SaveMeShift(const engine::codec::Image& image);

    std::string Log() const {
        std::ifstream in(folder / "log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    std::optional<engine::codec::Image> start, race, saveMe, reward;
};

void ExpectColour(Pixel p, Pixel want, int tolerance, const std::string& where) {
    EXPECT_NEAR(p.r, want.r, tolerance) << where;
    EXPECT_NEAR(p.g, want.g, tolerance) << where;
    EXPECT_NEAR(p.b, want.b, tolerance) << where;
}

// The pictures are 960 x 640: one UI unit is 320 pixels, the origin at the centre.
const Pixel kPanel{31, 56, 115}, kBar{255, 140, 26};
const Pixel kGreenButton{26, 128, 38}, kRedButton{115, 31, 31}, kRewardPanel{20, 31, 64};
const Pixel kCardPanel{26, 41, 82}, kGold{255, 209, 51};
const Pixel kVideoButton{115, 51, 140};

struct Box {
    int left, top, right, bottom;  // pixels, right and bottom excluded
};

// Pixels in the box that pass the test.
template <class Test>
int Count(const engine::codec::Image& image, Box box, Test test) {
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const auto i = static_cast<std::size_t>(y * image.width + x) * 4;
            count += test(Pixel{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) ? 1 : 0;
        }
    return count;
}

bool White(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Gold(Pixel p) { return p.r > 200 && p.g > 150 && p.b < 120; }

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

TEST_P(Pictures, TheStartPageShowsItsTitleAndEuropesCard) {
    ASSERT_EQ(start->width, 960);
    ASSERT_EQ(start->height, 640);
    ExpectColour(At(*start, 420, 440), kGreenButton, 12, "the Europe card's Play button");
    ExpectColour(At(*start, 300, 360), kCardPanel, 12, "the Europe card's panel");
    EXPECT_FALSE(Near(At(*start, 744, 560), kGreenButton, 12)) << "no reward bar on the start page";
    int ink = 0;  // the title's gold letters
    for (int y = 95; y < 137; ++y)
        for (int x = 385; x < 575; ++x) ink += Near(At(*start, x, y), kGold, 40) ? 1 : 0;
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
    // The countdown's white digits, whatever the road behind its translucent panel.
    const bool countdownDrawn = Log().find("countdown=shown") != std::string::npos;
    int digits = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 440; x < 560; ++x) digits += Near(At(*race, x, y), {250, 250, 250}, 30) ? 1 : 0;
    if (countdownDrawn) EXPECT_GT(digits, 150) << "the countdown at the top centre";
    else EXPECT_NE(Log().find("countdown=none"), std::string::npos) << Log();
}

// The offer's panel stands a quarter of the screen's width (120 pixels) off the middle, on the side
// away from the car: the shift of its left edge from where a centred panel's would be.
int Pictures::SaveMeShift(const engine::codec::Image& image) {
    for (int shift : {-120, 120, 0})
        if (Near(At(image, 230 + shift, 200), kPanel, 12) && !Near(At(image, 218 + shift, 200), kPanel, 12)) return shift;
    ADD_FAILURE() << "no save-me panel";
    return 0;
}

TEST_P(Pictures, TheSaveMeOfferShowsItsPanelAndItsCountdownBar) {
    const int dx = SaveMeShift(*saveMe);
    EXPECT_NE(dx, 0) << "the panel leaves the middle to the car";
    ExpectColour(At(*saveMe, 300 + dx, 200), kPanel, 12, "the panel's upper left");
    ExpectColour(At(*saveMe, 660 + dx, 200), kPanel, 12, "the panel's upper right");
    ExpectColour(At(*saveMe, 480 + dx, 320), kPanel, 12, "the panel's middle");
    ExpectColour(At(*saveMe, 480 + dx, 370), kBar, 12, "the countdown bar");
    EXPECT_FALSE(Near(At(*saveMe, 480 + dx, 600), kPanel, 12)) << "the panel ends above the bottom";
}

// The offer's title and picture, the free video's button (the first save-me after Play) with the
// price and coin, the skip button with its label: letters are counted as light pixels on the faces.
TEST_P(Pictures, TheSaveMeOfferShowsItsTextItsPictureAndBothButtons) {
    const int dx = SaveMeShift(*saveMe);
    EXPECT_GT(Count(*saveMe, {300 + dx, 180, 660 + dx, 220}, Gold), 150) << "the title";
    // A drawn picture: a light fill inside a dark rim, never one flat square.
    const Box picture{375 + dx, 236, 457 + dx, 320};
    EXPECT_GT(Count(*saveMe, picture, [](Pixel p) { return std::max({p.r, p.g, p.b}) > 200; }), 60) << "the picture's fill";
    EXPECT_GT(Count(*saveMe, picture, [](Pixel p) { return std::max({p.r, p.g, p.b}) < 140 && !Near(p, kPanel, 12); }), 100)
        << "the picture's rim";
    ExpectColour(At(*saveMe, 516 + dx, 424), kVideoButton, 12, "the free video's button");
    EXPECT_GT(Count(*saveMe, {512 + dx, 417, 672 + dx, 468}, White), 80) << "the price";
    EXPECT_GT(Count(*saveMe, {512 + dx, 417, 672 + dx, 468}, Gold), 40) << "the coin";
    ExpectColour(At(*saveMe, 292 + dx, 424), kRedButton, 12, "the skip button");
    EXPECT_GT(Count(*saveMe, {288 + dx, 417, 448 + dx, 468}, White), 120) << "the skip label";
}

// The figures' panel with its labels and numbers, the mission's result below them, and the
// bar's Play button with its label.
TEST_P(Pictures, TheRewardPageShowsItsFiguresItsMissionAndItsPlayButton) {
    ExpectColour(At(*reward, 190, 130), kRewardPanel, 12, "the panel's upper left");
    ExpectColour(At(*reward, 770, 460), kRewardPanel, 12, "the panel's lower right");
    EXPECT_GT(Count(*reward, {208, 174, 496, 222}, White), 200) << "the distance label";
    EXPECT_GT(Count(*reward, {528, 174, 720, 222}, White), 100) << "the distance";
    EXPECT_GT(Count(*reward, {208, 302, 496, 350}, White), 120) << "the coins label";
    EXPECT_GT(Count(*reward, {200, 388, 560, 418}, White), 100) << "the mission";
    EXPECT_GT(Count(*reward, {200, 428, 400, 456}, Gold), 40) << "the mission's result";
    ExpectColour(At(*reward, 744, 560), kGreenButton, 12, "the Play button");
    EXPECT_GT(Count(*reward, {736, 554, 928, 618}, White), 150) << "the Play label";
}

INSTANTIATE_TEST_SUITE_P(EachLocation, Pictures, testing::Values("eu", "ny", "us", "as"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
