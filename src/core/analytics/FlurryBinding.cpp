/*
 * Forwards each event to the Flurry agent's static Java methods by class and method name; the
 * argument list selects the overload.
 */
#include "core/analytics/FlurryBinding.h"

namespace QRT::Flurry::FlurryBinding {
namespace {
// Looked up by name at run time, so a wrong spelling still compiles.
constexpr const char* kAgent = "com.flurry.android.FlurryAgent";
}

NativeCallResult logEvent(const std::string& eventName) {
    return QRT::Tavrix::CallStatic(kAgent, "logEvent", {eventName});
}

NativeCallResult logEvent(const std::string& eventName, const EventParams& eventParams) {
    return QRT::Tavrix::CallStatic(kAgent, "logEvent", {eventName, QRT::Tavrix::NativeMap(eventParams)});
}

NativeCallResult logEvent(const std::string& eventName, const EventParams& eventParams, bool timed) {
    // Passing false here also sends three arguments, unlike the overload above.
    return QRT::Tavrix::CallStatic(kAgent, "logEvent", {eventName, QRT::Tavrix::NativeMap(eventParams), timed});
}

NativeCallResult endTimedEvent(const std::string& eventName) {
    return QRT::Tavrix::CallStatic(kAgent, "endTimedEvent", {eventName});
}

}  // namespace QRT::Flurry::FlurryBinding
