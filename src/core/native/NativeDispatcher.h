#pragma once

#include <string_view>

#include "core/native/EventDispatcher.h"

// Replies of the Android plug-ins (the alert dialog's "alertButtonClicked").
class NativeDispatcher : public EventDispatcher<NativeDispatcher> {
public:
    using Base = EventDispatcher<NativeDispatcher>;

    static constexpr std::string_view objectName = "__dispatcher";
};
