#include <gtest/gtest.h>

#include <string>

#include "game/ui/root/UIIngamePage.h"

namespace {

struct CountdownCase {
    float seconds;
    bool warningBefore;
    const char* text;
    bool warningAfter;
};

// The whole time left is shown, with minutes past 59 s, and the warning follows the real time.
TEST(UIIngamePageCountdown, TextAndWarningFollowTheWholeTimeLeft) {
    const CountdownCase cases[] = {
        {75.4f, false, "1:15''", false},
        {64.2f, false, "1:04''", false},  // was "04" with the warning on
        {64.2f, true, "1:04''", false},
        {60.0f, false, "1:00''", false},
        {59.9f, false, "59''", false},
        {6.0f, true, "06''", false},
        {5.0f, false, "05''", false},  // at exactly 5 s the warning stays as it was
        {5.9f, true, "05''", true},
        {4.9f, false, "04''", true},
        {0.0f, false, "00''", true},
        {-3.0f, false, "00''", true},
        {605.0f, false, "10:05''", false},
    };
    std::string text;
    for (const CountdownCase& c : cases) {
        UIIngamePage::FormatCountdown(c.seconds, text);
        EXPECT_EQ(text, c.text) << c.seconds << " s";
        EXPECT_EQ(UIIngamePage::CountdownWarning(c.seconds, c.warningBefore), c.warningAfter) << c.seconds << " s";
    }
}

TEST(UIIngamePageCheckpointBar, FillsAsTheCheckpointNears) {
    struct Case {
        int left, base;
        bool started;
        float fill;
    };
    const Case cases[] = {
        {900, 600, true, 0.5f},   // one and a half base distances left
        {600, 600, true, 0.0f},   // one base distance left: empty
        {0, 600, true, 1.0f},     // at the checkpoint: full
        {300, 600, false, 0.5f},
        {900, 600, false, 0.0f},  // before the start nothing is taken off, and the fill stops at 0
        {100, 0, true, 1.0f},     // no base distance
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UIIngamePage::CheckpointFill(c.left, c.base, c.started), c.fill) << c.left << "/" << c.base;
}

}  // namespace
