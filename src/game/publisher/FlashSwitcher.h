#pragma once

#include <optional>
#include <string>

#include "game/publisher/AbstractUpdateable.h"
#include "game/publisher/JSCaller.h"
#include "game/publisher/StateMachine.h"

namespace com::tavrix {

// Before the page draws one of its services over the game, sends it a picture of the current
// frame, one step per end of frame: grab the screen, make the requested page call, clear the
// page's picture buffer, send the picture in chunks of base64 text, have the page render it, rest.
class FlashSwitcher : public AbstractUpdateable, public IStateable {
public:
    static constexpr const char* CLEAR_SCREEN_GRAB_DATA = "clearScreenGrabData";
    static constexpr const char* RENDER_SCREEN_GRAB = "renderScreenGrab";
    static constexpr const char* RECEIVE_SCREEN_GRAB_DATA = "receiveScreenGrabData";
    static constexpr std::size_t MAX_CHUNK_SIZE = 16000;

    struct StateId {
        static constexpr const char* READY = "ready";
        static constexpr const char* TAKING_SCREEN_GRAB = "taking_screen_grab";
        static constexpr const char* CALLING_REQUESTED_FUNCTION = "calling_requested_function";
        static constexpr const char* CLEARING_BMP_DATA = "clearing_bmp_data";
        static constexpr const char* TRANSMITTING_BMP_DATA = "transmitting_bmp_data";
        static constexpr const char* RENDERING_SCREEN_GRAB = "rendering_screen_grab";
    };

    FlashSwitcher();

    // A grab with no page call, as the page asks for with "request_screengrab".
    void DisplayServices();
    // A grab, then the page call. A second request before the grab only replaces the call; one
    // after it starts the sequence again.
    void DisplayServicesAndCall(const std::string& functionName,
                                const std::optional<std::string>& data = std::nullopt);
    void CallRequestedFunction();
    void ChangeUpdatePool(std::int32_t id) { AbstractUpdateable::ChangeUpdatePool(id); }

    void Update() override { _stateMachine.Update(); }
    const char* Name() const override { return "FlashSwitcher"; }
    StateMachine& GetStateMachine() override { return _stateMachine; }

    std::string bitmapString;

private:
    void Start(std::optional<CallArgs> callArgs);

    std::optional<CallArgs> _callArgs;
    StateMachine _stateMachine;
};

}  // namespace com::tavrix
