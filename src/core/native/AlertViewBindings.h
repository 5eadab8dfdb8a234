#pragma once

#include <string>
#include <vector>

#include "core/native/NativeCalls.h"

// The native alert dialog. The caption of the pressed button comes back as the event
// "alertButtonClicked".
namespace QRT::Tavrix::AlertViewBindings {

NativeCallResult AlertBox(const std::string& title, const std::string& message);
NativeCallResult AlertBox(const std::string& title, const std::string& message, const std::string& button);
NativeCallResult AlertBox(const std::string& title, const std::string& message, const std::string& button,
                          const std::vector<std::string>& otherButtons);
NativeCallResult AlertBox(const std::string& title, const std::string& message, const std::string& button,
                          const std::vector<std::string>& otherButtons, bool pauseUnity);

}  // namespace QRT::Tavrix::AlertViewBindings
