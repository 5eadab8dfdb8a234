#include "platform/engine/Routine.h"

#include <array>
#include <exception>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// Finished routines' frames by size, in steps of kFrameStep bytes, kept for the next routine of
// that size on this thread (for the thread's life; nothing to destroy, so frames freed late at exit
// still land safely). The address sanitizer gets plain allocations, so that it still sees a frame
// used after it ended.
class FramePool {
public:
    static constexpr std::size_t kFrameStep = 64;
    static constexpr std::size_t kLargestPooled = 4096;

    void* take(std::size_t size) {
        const std::size_t step = stepOf(size);
        if (step >= free_.size()) return ::operator new(size);
        if (FreeFrame* frame = free_[step]) {
            free_[step] = frame->next;
            return frame;
        }
        return ::operator new((step + 1) * kFrameStep);
    }

    void give(void* frame, std::size_t size) {
        const std::size_t step = stepOf(size);
        if (step >= free_.size()) {
            ::operator delete(frame);
            return;
        }
        free_[step] = new (frame) FreeFrame{free_[step]};
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    static std::size_t stepOf(std::size_t size) { return (size - 1) / kFrameStep; }

    std::array<FreeFrame*, kLargestPooled / kFrameStep> free_{};
};

#ifndef __SANITIZE_ADDRESS__
FramePool& framePool() {
    constinit thread_local FramePool pool;
    return pool;
}
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
#ifdef __SANITIZE_ADDRESS__
    return ::operator new(size);
#else
    return framePool().take(size);
#endif
}

void Routine::promise_type::operator delete(void* frame, [[maybe_unused]] std::size_t size) noexcept {
#ifdef __SANITIZE_ADDRESS__
    ::operator delete(frame);
#else
    framePool().give(frame, size);
#endif
}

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
