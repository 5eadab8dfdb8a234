#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "platform/codec/Png.h"

namespace {

struct Pixel {
    int r, g, b;
};

Pixel At(const engine::codec::Image& image, int x, int yFromTop) {
    const auto i = static_cast<std::size_t>(yFromTop * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

std::optional<engine::codec::Image> Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return engine::codec::decodeImage(bytes);
}

// The program plays two runs in the location (the first failed run of a new profile ends under the
// advice to upgrade) and writes the second's pictures into a folder of its own;
// in Europe it then tours every page and popup. One program run serves a location's tests.
int PlayAndDraw(const std::string& location, const std::filesystem::path& folder) {
    static std::map<std::string, int> exitCodes;
    if (!exitCodes.contains(location)) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        const std::string command = std::string("\"") + DURVANT_APP + "\" --headless --autoplay --autoplay-skill good --skip-tutorial " +
                                    DURVANT_RACE_ARGUMENTS + " --seed 7 --runs 2 --location " + location +
                                    (location == "eu" ? "" : " --no-tour") + " --pictures \"" + folder.string() +
                                    "\" --data-dir \"" + (folder / "data").string() + "\" > \"" +
                                    (folder / "log.txt").string() + "\" 2>&1";
        exitCodes[location] = std::system(command.c_str());
    }
    return exitCodes[location];
}

class Pictures : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(DURVANT_WORK_DIR) / GetParam();
        const int code = PlayAndDraw(GetParam(), folder);
        start = Load(folder / "start-page.png");
        race = Load(folder / ("race-" + GetParam() + ".png"));
        saveMe = Load(folder / ("save-me-" + GetParam() + ".png"));
        reward = Load(folder / ("reward-" + GetParam() + ".png"));
        if (code == 0 && start && race && saveMe && reward) return;
        if (std::getenv("DURVANT_REQUIRE_GL"))
            FAIL() << "no pictures in " << folder << " although a display was provided (exit " << code << ")";
        GTEST_SKIP() << "no display to draw the pictures on";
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
    ExpectColour(At(*reward, 190, 240), kRewardPanel, 12, "the panel's left side");  // below the record label
    ExpectColour(At(*reward, 770, 460), kRewardPanel, 12, "the panel's lower right");
    EXPECT_GT(Count(*reward, {208, 174, 496, 222}, White), 200) << "the distance label";
    EXPECT_GT(Count(*reward, {528, 174, 720, 222}, White), 100) << "the distance";
    EXPECT_GT(Count(*reward, {208, 302, 496, 350}, White), 120) << "the coins label";
    EXPECT_GT(Count(*reward, {200, 388, 560, 418}, White), 100) << "the mission";
    EXPECT_GT(Count(*reward, {200, 428, 400, 456}, Gold), 40) << "the mission's result";
    ExpectColour(At(*reward, 744, 560), kGreenButton, 12, "the Play button");
    EXPECT_GT(Count(*reward, {736, 554, 928, 618}, White), 150) << "the Play label";
}

// After Europe's run the tour draws every page and popup of the game that the run did not show.
class Tour : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        folder = std::filesystem::path(DURVANT_WORK_DIR) / GetParam();
        const int code = PlayAndDraw(GetParam(), folder);
        std::ifstream in(folder / "log.txt");
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        start = Load(folder / "start-page.png");
        if (code == 0 && start) return;
        if (std::getenv("DURVANT_REQUIRE_GL"))
            FAIL() << "no pictures in " << folder << " although a display was provided (exit " << code << ")\n" << log;
        GTEST_SKIP() << "no display to draw the pictures on";
    }
    engine::codec::Image Screen(const std::string& name) {
        std::optional<engine::codec::Image> image = Load(folder / ("screen-" + name + ".png"));
        EXPECT_TRUE(image) << name;
        return image ? *image : engine::codec::Image{};
    }

    std::filesystem::path folder;
    std::string log;
    std::optional<engine::codec::Image> start;
};

// Colours (to 1/8 of each channel) on a grid of every 16th pixel.
int Colours(const engine::codec::Image& image) {
    std::set<int> colours;
    for (int y = 0; y < image.height; y += 16)
        for (int x = 0; x < image.width; x += 16) {
            const auto i = static_cast<std::size_t>(y * image.width + x) * 4;
            colours.insert((image.rgba[i] / 8) << 10 | (image.rgba[i + 1] / 8) << 5 | image.rgba[i + 2] / 8);
        }
    return static_cast<int>(colours.size());
}

// The share of the middle of the screen (where every panel lies) that differs from the start page.
double CoveredMiddle(const engine::codec::Image& image, const engine::codec::Image& start) {
    int differs = 0, all = 0;
    for (int y = 200; y < 440; y += 8)
        for (int x = 300; x < 660; x += 8, ++all) {
            const auto i = static_cast<std::size_t>(y * image.width + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(image.rgba[i + c] - start.rgba[i + c]) > 30) {
                    ++differs;
                    break;
                }
        }
    return static_cast<double>(differs) / all;
}

// The tour's line counts every page and popup of the UI root; each has its picture, of many
// colours, with its panel over the middle of the screen.
TEST_P(Tour, EveryPageAndPopupIsDrawnOnce) {
    const std::regex line("tour: ([0-9]+) of ([0-9]+) pages and popups drawn[^,]*, failed: ([^\n]*)");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(log, found, line)) << log;
    EXPECT_EQ(found[1], found[2]);
    EXPECT_EQ(found[3], "none");
    const int all = std::stoi(found[2]);
    EXPECT_GE(all, 45);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("screen-")) continue;
        ++pictures;
        const engine::codec::Image image = *Load(entry.path());
        ASSERT_EQ(image.width, 960) << name;
        EXPECT_GT(Colours(image), 12) << name;
        if (name != "screen-StartPage.png") {
            EXPECT_GT(CoveredMiddle(image, *start), 0.1) << name;
        }
    }
    EXPECT_EQ(pictures, all);
}

// Parts the tour showed missing once: the wheel's slices, the garage's upgrade buttons, the booster
// shop's rows and the currency shop's price buttons, each on its face.
TEST_P(Tour, TheWheelTheGarageAndTheShopsShowTheirButtonsAndRows) {
    const engine::codec::Image wheel = Screen("WheelPopup");
    const Pixel purple{108, 42, 140}, blue{44, 77, 155};
    int slices[2] = {0, 0};
    for (const auto& point : {std::pair{250, 250}, std::pair{420, 250}, std::pair{250, 450}, std::pair{420, 450},
                              std::pair{345, 200}, std::pair{345, 490}}) {
        const Pixel p = At(wheel, point.first, point.second);
        slices[0] += Near(p, purple, 20);
        slices[1] += Near(p, blue, 20);
    }
    EXPECT_GE(slices[0], 2) << "the wheel's purple slices";
    EXPECT_GE(slices[1], 2) << "the wheel's blue slices";

    const engine::codec::Image garage = Screen("GaragePage");
    const Pixel upgradeGreen{51, 158, 64};
    for (int y : {258, 310, 360, 410}) EXPECT_TRUE(Near(At(garage, 258, y), upgradeGreen, 12)) << "the upgrade button at y " << y;
    EXPECT_GT(Count(garage, {250, 250, 315, 282}, White), 30) << "the first upgrade's price";

    const engine::codec::Image shop = Screen("InAppPage");
    const Pixel priceFace{14, 45, 26};
    for (int y : {281, 467})
        for (int x : {125, 413, 701}) {
            EXPECT_TRUE(Near(At(shop, x, y), priceFace, 12)) << "a row's price face at " << x << ", " << y;
            EXPECT_GT(Count(shop, {x - 13, y - 19, x + 147, y + 19}, White), 20) << "its price at " << x << ", " << y;
        }

    const engine::codec::Image currency = Screen("CurrencyPopup");
    for (int x : {170, 426, 682}) ExpectColour(At(currency, x, 303), kGreenButton, 12, "a price button's face");
    EXPECT_GT(Count(currency, {144, 280, 304, 330}, White), 40) << "its price";
}

// The tour draws every page and popup again in windows narrower than 3:2, a square and a portrait
// one: each button and text that lies on the 960 x 640 screen stays wholly inside them.
TEST_P(Tour, EveryPageAndPopupFitsNarrowerWindows) {
    const std::regex line("fit: ([0-9]+)x([0-9]+) ([A-Za-z]+): ([^\n]*)");
    std::map<std::string, int> checked;
    std::string faults;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
        const std::smatch& found = *it;
        const std::string size = found[1].str() + "x" + found[2].str();
        ++checked[size];
        if (found[4] != "ok") faults += found.str() + "\n";
        const std::optional<engine::codec::Image> image = Load(folder / size / ("screen-" + found[3].str() + ".png"));
        ASSERT_TRUE(image) << size << " " << found[3];
        EXPECT_EQ(image->width, std::stoi(found[1])) << found[3];
        EXPECT_EQ(image->height, std::stoi(found[2])) << found[3];
    }
    EXPECT_EQ(faults, "");
    EXPECT_GE(checked["640x640"], 45);
    EXPECT_EQ(checked["640x640"], checked["600x800"]);
}

// The program checks each page and popup from the UI's own geometry in the three windows ("layout:
// SIZE NAME: faults" lines): texts and buttons inside the window and inside their panels or
// buttons, no texts over each other, no caption empty, no key or ungrouped large number shown.
TEST_P(Tour, EveryPageAndPopupIsLaidOutInEachWindow) {
    // Still drawn wrongly, each for a fault the check names: the start page's next card is cut
    // by the window's edge, the wheel's prizes stand past their slots, and the garage's locked
    // locations' levels past their buttons.
    const std::set<std::string> stillToMend = {"StartPage", "WheelPopup", "GaragePage"};
    const std::regex line("layout: ([0-9]+x[0-9]+) ([A-Za-z]+): ([^\n]*)");
    std::map<std::string, int> checked;
    std::set<std::string> screens;
    std::string faults;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
        const std::smatch& found = *it;
        ++checked[found[1]];
        screens.insert(found[2]);
        if (found[3] != "ok" && !stillToMend.contains(found[2])) faults += found.str() + "\n";
    }
    EXPECT_EQ(faults, "");
    EXPECT_GE(checked["960x640"], 45);
    EXPECT_EQ(checked["640x640"], checked["960x640"]);
    EXPECT_EQ(checked["600x800"], checked["960x640"]);
    for (const std::string& screen : stillToMend) EXPECT_TRUE(screens.contains(screen)) << screen;
}

// Popups whose callers give them their texts show them: light letters in each text's band of the
// panel, as the tour opens each one the way a caller does.
TEST_P(Tour, PopupsOpenedAsTheirCallersOpenThemShowTheirTexts) {
    const struct {
        const char* popup;
        const char* text;
        int top, bottom;  // the text's band, pixels from the top
        int least;        // light pixels in it
    } texts[] = {
        {"SinglePopup", "the missing currency", 270, 305, 150},
        {"SinglePopup", "the buttons' labels", 385, 415, 80},
        {"FuelGiftPopup", "the button's label", 408, 438, 40},
        {"FBLoginRequest", "the buttons' labels", 440, 470, 80},
        {"SingleButtonPopup", "what was bought", 270, 305, 150},
        {"NoMoreSpinsPopup", "the title", 175, 210, 150},
        {"NoMoreSpinsPopup", "the offer", 242, 272, 150},
        {"SkipMissionPopup", "the title", 180, 215, 150},
        {"SkipMissionPopup", "the question", 275, 303, 150},
        {"BoostDescriptionPopup", "the booster's name", 180, 215, 150},
        {"BoostDescriptionPopup", "its description", 280, 308, 150},
        {"AreYouSurePopup", "the question", 260, 292, 150},
        // Texts written while the popup slides in, which follow it.
        {"SingleButtonFeedbackPopup", "the title", 205, 240, 150},
        {"SingleButtonFeedbackPopup", "what was unlocked", 280, 308, 150},
        {"BuyConfirmPopup", "the question", 225, 258, 150},
        {"BuyConfirmPopup", "the price", 300, 340, 150},
        {"BuyConfirmPopup", "the buttons' labels", 415, 445, 80},
        {"RankFeedbackPopup", "the level", 158, 192, 150},
        {"RankFeedbackPopup", "the reward's line", 236, 262, 80},
        {"InitialTutorialPopup", "the title", 205, 230, 150},
        {"InitialTutorialPopup", "the notice", 280, 320, 150},
        {"PlatformsPopup", "the promotion", 275, 300, 150},
        // Popups nothing in the game opens, filled as an opener would fill them.
        {"MsgPopup", "the message", 275, 300, 150},
        {"InAppFeedbackPopup", "the purchase's result", 245, 265, 100},
        {"VideoFeedbackPopup", "the title", 170, 200, 150},
        {"VideoFeedbackPopup", "the offer", 245, 265, 150},
        {"FeedbackPopup", "the title", 195, 215, 150},
        {"FeedbackPopup", "the text", 280, 295, 150},
    };
    const auto light = [](Pixel p) { return White(p) || Gold(p); };
    for (const auto& expected : texts) {
        const engine::codec::Image image = Screen(expected.popup);
        if (image.rgba.empty()) continue;
        EXPECT_GT(Count(image, {300, expected.top, 660, expected.bottom}, light), expected.least)
            << expected.popup << ": " << expected.text;
    }
}

INSTANTIATE_TEST_SUITE_P(EachLocation, Pictures, testing::Values("eu", "ny", "us", "as"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Europe, Tour, testing::Values("eu"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
