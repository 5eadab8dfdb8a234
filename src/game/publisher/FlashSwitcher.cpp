/*
 * Runs the screen grab sequence as a state machine whose states share one FlashSwitcher. A request
 * stores its page call, moves the switcher into the end-of-frame pool and changes to the grab
 * state; from there each state's Update names the next one, until Ready takes the switcher out of
 * the pool. The picture passes from the grab state to the transmitting state through bitmapString.
 * The states keep a reference to their switcher, so it must stay at one address.
 */
#include "game/publisher/FlashSwitcher.h"

#include <algorithm>
#include <memory>

#include "game/publisher/ScreenGrab.h"
#include "platform/engine/Log.h"

namespace com::tavrix {
namespace {

using Id = FlashSwitcher::StateId;

// A state of the switcher that traces its creation, entry and exit under its own name.
class FlashSwitcherState : public State {
public:
    FlashSwitcherState(const char* id, const char* traceName, FlashSwitcher& switcher)
        : State(id, switcher.GetStateMachine()), _flashSwitcher(switcher), traceName_(traceName) {
        engine::logDebug("-> ", traceName_, " - created!");
    }
    // Traces first and then runs OnEnter, so a state that needs work on entry overrides OnEnter
    // and keeps its trace.
    void Enter() override {
        engine::logDebug("-> ", traceName_, "::Enter()");
        OnEnter();
    }
    void Exit() override { engine::logDebug("-> ", traceName_, "::Exit()"); }

protected:
    virtual void OnEnter() {}
    void Next(const char* id) { Machine().ChangeState(id); }

    FlashSwitcher& _flashSwitcher;

private:
    const char* traceName_;
};

class Ready : public FlashSwitcherState {
public:
    explicit Ready(FlashSwitcher& s) : FlashSwitcherState(Id::READY, "ReadyState", s) {}
    // Leaves the update pool, so an idle switcher gets no updates until Start puts it back.
    void OnEnter() override { _flashSwitcher.ChangeUpdatePool(UpdatePoolId::NONE); }
};

class TakingScreenGrab : public FlashSwitcherState {
public:
    explicit TakingScreenGrab(FlashSwitcher& s) : FlashSwitcherState(Id::TAKING_SCREEN_GRAB, "TakeScreenGrab", s) {}
    void Update() override {
        engine::logDebug("-> TakeScreenGrab::Update()");
        // The grab is made in Update and not in the request itself, so it happens at the end of a
        // frame.
        _flashSwitcher.bitmapString = ScreenGrab::GrabAsBase64Png();
        Next(Id::CALLING_REQUESTED_FUNCTION);
    }
};

class CallingRequestedFunction : public FlashSwitcherState {
public:
    explicit CallingRequestedFunction(FlashSwitcher& s)
        : FlashSwitcherState(Id::CALLING_REQUESTED_FUNCTION, "CallingRequestedFunction", s) {}
    void OnEnter() override { _flashSwitcher.CallRequestedFunction(); }
    void Update() override { Next(Id::CLEARING_BMP_DATA); }
};

class ClearingBmpData : public FlashSwitcherState {
public:
    explicit ClearingBmpData(FlashSwitcher& s) : FlashSwitcherState(Id::CLEARING_BMP_DATA, "ClearBmpDataState", s) {}
    void OnEnter() override { JSCaller::Call(FlashSwitcher::CLEAR_SCREEN_GRAB_DATA); }
    void Update() override { Next(Id::TRANSMITTING_BMP_DATA); }
};

class TransmittingBmpData : public FlashSwitcherState {
public:
    explicit TransmittingBmpData(FlashSwitcher& s)
        : FlashSwitcherState(Id::TRANSMITTING_BMP_DATA, "TransmittingBmpData", s) {}
    void OnEnter() override {
        // The state object is reused for later requests, so the position must go back to 0 here.
        // The copy keeps the text unchanged while its chunks go out.
        _strPos = 0;
        _bitmapString = _flashSwitcher.bitmapString;
    }
    // One chunk per end of frame; the first update after the last chunk completes.
    void Update() override {
        // The position grows by whole chunks and can pass the end. For 40000 characters the
        // updates send 16000, 16000 and 8000, the position reaches 48000, and the fourth update
        // moves on. An empty picture sends no chunk.
        if (_strPos >= _bitmapString.size()) {
            Next(Id::RENDERING_SCREEN_GRAB);
            return;
        }
        const std::size_t length = std::min(FlashSwitcher::MAX_CHUNK_SIZE, _bitmapString.size() - _strPos);
        JSCaller::Call(FlashSwitcher::RECEIVE_SCREEN_GRAB_DATA, _bitmapString.substr(_strPos, length));
        _strPos += FlashSwitcher::MAX_CHUNK_SIZE;
    }

private:
    std::size_t _strPos = 0;
    std::string _bitmapString;
};

class RenderingScreenGrab : public FlashSwitcherState {
public:
    explicit RenderingScreenGrab(FlashSwitcher& s)
        : FlashSwitcherState(Id::RENDERING_SCREEN_GRAB, "RenderingScreenGrab", s) {}
    void OnEnter() override { JSCaller::Call(FlashSwitcher::RENDER_SCREEN_GRAB); }
    void Update() override { Next(Id::READY); }
};

}  // namespace

FlashSwitcher::FlashSwitcher() {
    _stateMachine.AddState(std::make_unique<Ready>(*this));
    _stateMachine.AddState(std::make_unique<TakingScreenGrab>(*this));
    _stateMachine.AddState(std::make_unique<CallingRequestedFunction>(*this));
    _stateMachine.AddState(std::make_unique<ClearingBmpData>(*this));
    _stateMachine.AddState(std::make_unique<TransmittingBmpData>(*this));
    _stateMachine.AddState(std::make_unique<RenderingScreenGrab>(*this));
    _stateMachine.SetStartState(Id::READY);
}

void FlashSwitcher::DisplayServices() { Start(std::nullopt); }

void FlashSwitcher::DisplayServicesAndCall(const std::string& functionName, const std::optional<std::string>& data) {
    Start(CallArgs{functionName, data});
}

void FlashSwitcher::Start(std::optional<CallArgs> callArgs) {
    // Replaces a call that is still waiting, even with none: DisplayServices drops a page call
    // that has not been made yet.
    _callArgs = std::move(callArgs);
    ChangeUpdatePool(UpdatePoolId::END_OF_FRAME);
    _stateMachine.ChangeState(Id::TAKING_SCREEN_GRAB);
}

void FlashSwitcher::CallRequestedFunction() {
    if (!_callArgs) return;
    const CallArgs call = std::move(*_callArgs);
    // Cleared before the call goes out, so the call is made once and a request arriving during it
    // is not wiped afterwards.
    _callArgs.reset();
    JSCaller::Call(call);
}

}  // namespace com::tavrix
