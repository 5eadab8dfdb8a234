#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Component;
}

// Steps the popups' buttons and back keys share.
namespace PopupButtons {

// Invokes the release signal of the button at the path below the component's object, as a tap
// does; false when there is no such button or it is disabled.
bool PressIfUsable(const engine::Component& popup, std::string_view path);
// The same, disabled or not.
bool Press(const engine::Component& popup, std::string_view path);
// Closes the front popup through the transition manager (then the callback), or pops it at once
// without one.
void Close(std::function<void()> callback = {});

}  // namespace PopupButtons
