/*
 * Gives this plug-in its own dispatcher, whose instance and handler table are separate from
 * NativeDispatcher's.
 */
#pragma once

#include <string_view>

#include "core/native/EventDispatcher.h"

// Replies of the message-board plug-in.
class ObjCDispatcher : public EventDispatcher<ObjCDispatcher> {
public:
    using Base = EventDispatcher<ObjCDispatcher>;

    static constexpr std::string_view objectName = "__objcdispatcher";
};
