/*
 * Shows the native alert dialog through four overloads that all end in one static call made by
 * Open. The shorter overloads fill in what the caller left out: the caption "OK", no further
 * buttons, and a pause flag that is set.
 */
#include "core/native/AlertViewBindings.h"

#include <variant>

namespace QRT::Tavrix::AlertViewBindings {
namespace {

constexpr const char* kClass = "com.tavrix.AlertDialogBindings";

// The order of this argument list is the contract with the native "open" method. The count travels
// beside the button list and must match its size.
NativeCallResult Open(const std::string& title, const std::string& message, const std::string& button,
                      NativeValue otherButtons, int otherCount, NativeValue pause) {
    return CallStatic(kClass, "open", {title, message, button, std::move(otherButtons), otherCount, std::move(pause)});
}

}  // namespace

NativeCallResult AlertBox(const std::string& title, const std::string& message) {
    return AlertBox(title, message, "OK");
}

NativeCallResult AlertBox(const std::string& title, const std::string& message, const std::string& button) {
    // Without further buttons an empty value is sent, not an empty list, together with a count of
    // 0.
    return Open(title, message, button, std::monostate{}, 0, true);
}

NativeCallResult AlertBox(const std::string& title, const std::string& message, const std::string& button,
                          const std::vector<std::string>& otherButtons) {
    return Open(title, message, button, otherButtons, static_cast<int>(otherButtons.size()), true);
}

// The native side takes this form's pause flag as an integer.
NativeCallResult AlertBox(const std::string& title, const std::string& message, const std::string& button,
                          const std::vector<std::string>& otherButtons, bool pauseUnity) {
    return Open(title, message, button, otherButtons, static_cast<int>(otherButtons.size()), pauseUnity ? 1 : 0);
}

}  // namespace QRT::Tavrix::AlertViewBindings
