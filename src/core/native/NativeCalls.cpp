/*
 * Carries the static native calls of the binding files to the bridge and flattens key-value pairs
 * for them.
 */
#include "core/native/NativeCalls.h"

namespace QRT::Tavrix {

NativeCallResult CallStatic(std::string_view className, std::string_view method,
                            const std::vector<NativeValue>& arguments) {
    return engine::services::nativeBridge().call(className, method, arguments);
}

NativeValue NativeMap(const NativePairs& pairs) {
    std::vector<std::string> flat;
    // Each pair yields two strings, so three pairs reserve six places.
    flat.reserve(pairs.size() * 2);
    for (const auto& [key, value] : pairs) {
        flat.push_back(key);
        flat.push_back(value);
    }
    return flat;
}

}  // namespace QRT::Tavrix
