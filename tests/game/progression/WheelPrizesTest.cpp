#include <gtest/gtest.h>

#include <string>

#include "ProgressionWorld.h"
#include "game/ui/popups/UIWheelPopup.h"

namespace {

using namespace progression_test;

class WheelConfiguration : public ProgressionWorld {};

// Slice counts that do not make eight, chances that are negative or add up to 0, or no slices at
// all: the wheel is refused with a log line and nothing can be drawn, never a loop or a crash.
TEST_F(WheelConfiguration, ABadConfigurationIsRefusedWithALogLine) {
    const std::string cheap = R"(<cheap perc="60" quantity="4">)", medium = R"(<medium perc="30" quantity="3">)",
                      rich = R"(<rich perc="10" quantity="1">)";
    struct Case {
        const char* name;
        std::string config;
    };
    for (const Case& c : {Case{"seven slices", Patched({{rich, R"(<rich perc="10" quantity="0">)"}})},
                          Case{"negative chance", Patched({{cheap, R"(<cheap perc="-5" quantity="4">)"}})},
                          Case{"chances add up to 0", Patched({{cheap, R"(<cheap perc="0" quantity="4">)"},
                                                                {medium, R"(<medium perc="0" quantity="3">)"},
                                                                {rich, R"(<rich perc="0" quantity="1">)"}})},
                          Case{"no slices", Patched({{cheap, R"(<cheap perc="60" quantity="0">)"},
                                                      {medium, R"(<medium perc="30" quantity="0">)"},
                                                      {rich, R"(<rich perc="10" quantity="0">)"}})}}) {
        SCOPED_TRACE(c.name);
        Launch(c.config);
        engine::GameObject& object = engine.createObject("WheelPopup");
        auto& wheel = object.addComponent<UIWheelPopup>();
        log.clear();
        wheel.InitializeWheel();
        EXPECT_TRUE(wheel.WheelItems().empty());
        EXPECT_EQ(wheel.ComputeReward(), -1);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "the wheel is off"));
        engine.destroyImmediate(object);
        Kill();
    }
}

}  // namespace
