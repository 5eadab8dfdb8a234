#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "game/ui/shared/UIButtonsBar.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"

namespace {

// The bar's layout alone: how many of the buttons below it it places.
class ButtonsBarLayout : public testing_support::EngineTest {};

// Past eight buttons the rest are left where they stand, with a warning.
TEST_F(ButtonsBarLayout, ANinthButtonIsLeftOutOfTheLayout) {
    testing_support::LogCapture log;
    engine::GameObject& bar = engine.createObject("ButtonsBar");
    bar.setActive(false);
    for (int index = 0; index < 9; ++index) {
        engine::GameObject& button = engine.createObject("bt" + std::to_string(index), &bar.transform());
        button.transform().setLocalPosition({0.3f * index, -0.1f * index, 0});
        button.addComponent<UIButton>();
    }
    UIButtonsBar& layout = bar.addComponent<UIButtonsBar>();
    bar.setActive(true);
    EXPECT_EQ(layout.ButtonCount(), UIButtonsBar::kMaxButtons);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "9 buttons below the bar"));
    engine::Transform& eighth = *bar.transform().find("bt7");
    engine::Transform& ninth = *bar.transform().find("bt8");
    eighth.setLocalPosition({0, 5, 0});
    ninth.setLocalPosition({0, 5, 0});
    engine::send(bar, "UpdateBarStatus");
    EXPECT_FLOAT_EQ(eighth.localPosition().y, -0.7f);
    EXPECT_FLOAT_EQ(ninth.localPosition().y, 5);
}

}  // namespace
