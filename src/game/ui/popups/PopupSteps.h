#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class UITextField;

// Steps the small popups share: their buttons pressed by path and their social icon placed.
namespace PopupSteps {

// Invokes the release signal of the button at the path below the popup; false when there is none.
bool Press(const engine::GameObject& popup, std::string_view path);
// Presses the first button of the paths that exists and is not Disabled; false when none qualifies.
bool PressFirstUsable(const engine::GameObject& popup, std::initializer_list<std::string_view> paths);
// The icon's world x becomes the button's minus 0.4 times the width of its hit box; y and z stay.
void PlaceBesideButton(engine::GameObject* icon, const engine::GameObject* button);
// The field, when there is one, shows the translation of `key`.
void SetKey(const engine::Ref<UITextField>& field, std::string_view key);
// The text field at the path below the popup shows the translation of `key`.
void ShowKey(const engine::GameObject& popup, std::string_view path, std::string_view key);

// Posts the message as a feed story on the social network; `onAnswered` runs when it answers,
// whatever the result.
void PostFeed(const std::string& message, std::function<void()> onAnswered);
// A share button's press: posts at once while logged in to the social network, else runs the UI
// root's login sequence first and posts only after a successful login.
void ShareOrLogIn(std::function<void()> post);

}  // namespace PopupSteps
