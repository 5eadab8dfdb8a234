#pragma once

#include <map>
#include <string>

#include "core/native/NativeCalls.h"

// The social network's native share dialog.
namespace QRT::Tavrix::FBBindings {

// The parameters go out as a native bundle, in the map's order.
NativeCallResult OpenDialog(const std::string& dialogAction, const std::map<std::string, std::string>& dialogParams);

}  // namespace QRT::Tavrix::FBBindings
