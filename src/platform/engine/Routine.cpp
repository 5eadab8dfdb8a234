#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError("routine ended by an exception: ", e.what());
    } catch (...) {
        logError("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineSlot* slot = parent.promise().slot;
    auto& child = handle_.promise();
    child.parent = parent;
    child.slot = slot;
    slot->current = handle_;
    handle_.resume();
    if (slot->stopped) return true;  // the scheduler tears the stack down
    if (slot->current == handle_ && handle_.done()) {
        slot->current = parent;
        return false;  // finished without waiting: the parent goes on at once
    }
    return true;
}

bool RoutineAwaiter::await_ready() const {
    // A condition already met goes on at once; every other wait lasts at least one resume point.
    return kind == RoutineWait::Condition && condition();
}

void RoutineAwaiter::await_suspend(Routine::Handle handle) {
    auto& promise = handle.promise();
    Engine& engine = Engine::current();
    const Time& t = engine.time();
    promise.wait = kind;
    switch (kind) {
        case RoutineWait::NextFrame: promise.frame = t.frameCount + 1; break;
        case RoutineWait::EndOfFrame:
            promise.frame = engine.routines().inEndOfFramePhase() ? t.frameCount + 1 : t.frameCount;
            break;
        case RoutineWait::ScaledTime: promise.until = t.time + amount; break;
        case RoutineWait::RealTime: promise.until = t.realtimeSinceStartup + amount; break;
        case RoutineWait::Condition: promise.condition = std::move(condition); break;
        default: break;
    }
}

RoutineAwaiter nextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
RoutineAwaiter endOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
RoutineAwaiter seconds(double scaledSeconds) { return {RoutineWait::ScaledTime, scaledSeconds, {}}; }
RoutineAwaiter realSeconds(double realSeconds) { return {RoutineWait::RealTime, realSeconds, {}}; }
RoutineAwaiter until(std::function<bool()> condition) { return {RoutineWait::Condition, 0, std::move(condition)}; }

}  // namespace engine
