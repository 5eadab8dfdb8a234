#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/Asserts.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"

namespace QRT::Core::FSM {

// A state: its key and the steps run on entering, on every update and on leaving it.
template <class T, class K>
struct State {
    using Function = std::function<void(T& owner, float time)>;
    K key;
    Function onEnter;
    Function onExec;
    Function onExit;
};

// A state machine over keys K, owned by T (which derives from it). Every step receives the
// owner and the total time of the machine's time source (the master source by default).
template <class T, class K>
class Object {
public:
    using Function = typename FSM::State<T, K>::Function;

    Object() : timeSource_(TimeManager::Instance() ? TimeManager::Instance()->MasterSource() : nullptr) {}
    explicit Object(std::shared_ptr<QRT::Core::TimeSource> timeSource) : timeSource_(std::move(timeSource)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Keys must be distinct: a key registered again keeps its first state.
    void AddState(K key, Function onEnter, Function onExec, Function onExit) {
        bool added = states_.try_emplace(key, FSM::State<T, K>{key, std::move(onEnter), std::move(onExec),
                                                               std::move(onExit)})
                         .second;
        Asserts::Assert(added, "FSM: a state key registered twice");
    }

    // None before the first change, and after a change to a key that was never registered.
    std::optional<K> State() const { return state_ ? std::optional<K>(state_->key) : std::nullopt; }
    std::optional<K> PrevState() const { return prevState_ ? std::optional<K>(prevState_->key) : std::nullopt; }

    // Leaves the current state (the same key included) and enters the state of `key`, if it has one.
    void SetState(K key) {
        prevState_ = state_;
        if (state_) Run(state_->onExit);
        auto found = states_.find(key);
        state_ = found == states_.end() ? nullptr : &found->second;
        if (state_) Run(state_->onEnter);
    }

    // Runs the current state's exec step.
    void Update() {
        if (state_) Run(state_->onExec);
    }

    const std::shared_ptr<QRT::Core::TimeSource>& GetTimeSource() const { return timeSource_; }
    void SetTimeSource(std::shared_ptr<QRT::Core::TimeSource> timeSource) { timeSource_ = std::move(timeSource); }

protected:
    ~Object() = default;

private:
    void Run(const Function& step) {
        // Without a time manager there is no master to default to: time reads 0.
        if (step) step(static_cast<T&>(*this), timeSource_ ? timeSource_->TotalTime() : 0.0f);
    }

    std::shared_ptr<QRT::Core::TimeSource> timeSource_;
    std::map<K, FSM::State<T, K>> states_;
    const FSM::State<T, K>* state_ = nullptr;
    const FSM::State<T, K>* prevState_ = nullptr;
};

}  // namespace QRT::Core::FSM
