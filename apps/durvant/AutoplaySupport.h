#pragma once

#include <array>
#include <string>
#include <string_view>

class UIPopup;

// The self-player's ways of looking at the screen and pressing it.
namespace autoplay {

// The pages' order of locations.
inline constexpr std::array<const char*, 4> kLocationNames{"eu", "as", "ny", "us"};
inline constexpr const char* kWheelButton = "UIManager/UI/StartPage/AnchorBottomLeft/btSpinWheel";

int LocationIndex(const std::string& name);
std::string ActivePage();
std::string FrontPopup();  // empty without one
bool FrontPopupIs(std::string_view name);
// A press of the button at the path below the UI manager, as a tap on it gives; false when no
// active button is there.
bool Press(std::string_view path);
// The popup answered by the fixed rule: rewards taken, offers of money, logins and shops
// declined. The name of the button pressed, empty when none was there.
std::string AnswerByRule(UIPopup& popup);

}  // namespace autoplay
