#pragma once

#include <string>

#include "core/native/NativeCalls.h"

// The analytics agent on the phone's native side. Each call returns the native side's error, if any.
namespace QRT::Flurry::FlurryBinding {

using EventParams = QRT::Tavrix::NativePairs;  // parameter names and text values, in order
using QRT::Tavrix::NativeCallResult;

NativeCallResult logEvent(const std::string& eventName);
NativeCallResult logEvent(const std::string& eventName, const EventParams& eventParams);
NativeCallResult logEvent(const std::string& eventName, const EventParams& eventParams, bool timed);
NativeCallResult endTimedEvent(const std::string& eventName);

}  // namespace QRT::Flurry::FlurryBinding
