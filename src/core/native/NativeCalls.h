#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/NativeBridge.h"

namespace QRT::Tavrix {

using NativeValue = engine::services::NativeValue;
using NativeCallResult = engine::services::NativeCallResult;

// Name-value pairs in the order they are put.
using NativePairs = std::vector<std::pair<std::string, std::string>>;

// One static call of a native class through the process-wide bridge. The bridge holds no class
// open between calls, so there is nothing to release afterwards.
NativeCallResult CallStatic(std::string_view className, std::string_view method,
                            const std::vector<NativeValue>& arguments = {});

// A native key-value map (a bundle, a hash map) as the bridge carries it: the keys and values
// side by side, "key1", "value1", "key2", "value2"..., in put order.
NativeValue NativeMap(const NativePairs& pairs);

}  // namespace QRT::Tavrix
