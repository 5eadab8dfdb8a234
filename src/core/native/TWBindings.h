#pragma once

#include <string>

#include "core/native/NativeCalls.h"

// The microblog's native share dialog.
namespace QRT::Tavrix::TWBindings {

NativeCallResult SendTweet(const std::string& text, const std::string& url);

}  // namespace QRT::Tavrix::TWBindings
