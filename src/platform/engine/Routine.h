#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineSlot;

enum class RoutineWait { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Condition, Child };

// A routine: a C++20 coroutine owned by a component and resumed by the engine across frames.
// `co_await` one of the waits below, or another Routine to run it to its end first.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        std::uint64_t frame = 0;      // NextFrame, EndOfFrame: resume on this frame or later
        double until = 0;             // ScaledTime, RealTime: resume once that clock reaches it
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
        RoutineSlot* slot = nullptr;                  // the running stack this frame belongs to

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from per-size free lists, so that starting a routine again allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaited from another routine: runs as its child until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Waits. Scaled waits stand still while the time scale is 0.
struct RoutineAwaiter {
    RoutineWait kind;
    double amount = 0;
    std::function<bool()> condition;

    bool await_ready() const;
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

RoutineAwaiter nextFrame();
RoutineAwaiter endOfFrame();
RoutineAwaiter seconds(double scaledSeconds);
RoutineAwaiter realSeconds(double realSeconds);
RoutineAwaiter until(std::function<bool()> condition);

// Waits until a request (anything with isDone()) has finished; the routine shares ownership meanwhile.
template <class Request>
RoutineAwaiter done(std::shared_ptr<Request> request) {
    return until([request = std::move(request)] { return !request || request->isDone(); });
}

}  // namespace engine
