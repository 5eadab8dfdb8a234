/*
 * Turns the states listed in scene data into a running machine whose steps send engine messages to
 * the component's own object. start() builds the machine and enters the start state; after that
 * the engine's update calls, ForceUpdate and SetState drive it. Before start() there is no
 * machine: state queries give none, SetState only logs a warning, and a time source is merely
 * kept.
 */
#include "core/FiniteStateMachine.h"

#include "platform/engine/Engine.h"

namespace {

using Step = FiniteStateMachine::FSMObject::Function;

// Sends the message with the time to the machine's object; an empty name sends nothing.
Step SendStep(const std::string& message) {
    // The machine skips an empty function, so a blank name never reaches send, which requires a
    // receiver.
    if (message.empty()) return {};
    // The name becomes an id once, here, not on every send.
    return [id = engine::MessageId(message)](FiniteStateMachine::FSMObject& owner, float time) {
        if (engine::GameObject* go = owner.go.get())
            engine::Engine::current().send(*go, id, time, engine::Delivery::Required);
    };
}

}  // namespace

// The machine is left out because its steps send to the other component's object; the time source
// is shared.
FiniteStateMachine::FiniteStateMachine(const FiniteStateMachine& other)
    : engine::Component(other),
      manualUpdate(other.manualUpdate),
      updateFunction(other.updateFunction),
      states(other.states),
      startState(other.startState),
      timeSource_(other.timeSource_) {}

void FiniteStateMachine::start() {
    if (!timeSource_ && TimeManager::Instance()) timeSource_ = TimeManager::Instance()->MasterSource();
    fsmObject_ = std::make_unique<FSMObject>(gameObject(), timeSource_);
    // All states must be registered before SetState below, which leaves the machine without a
    // state when it cannot find the key.
    for (const StateType& s : states)
        fsmObject_->AddState(s.id, SendStep(s.onEnterMessage), SendStep(s.onExecMessage), SendStep(s.onExitMessage));
    fsmObject_->SetState(startState);
}

std::optional<int> FiniteStateMachine::State() const { return fsmObject_ ? fsmObject_->State() : std::nullopt; }

void FiniteStateMachine::SetState(int id) {
    if (fsmObject_)
        fsmObject_->SetState(id);
    else
        engine::logWarning("FiniteStateMachine on ", gameObject().name(), ": state ", id, " set before start, ignored");
}

std::optional<int> FiniteStateMachine::PrevState() const {
    return fsmObject_ ? fsmObject_->PrevState() : std::nullopt;
}

std::shared_ptr<QRT::Core::TimeSource> FiniteStateMachine::GetTimeSource() const {
    return fsmObject_ ? fsmObject_->GetTimeSource() : timeSource_;
}

void FiniteStateMachine::SetTimeSource(std::shared_ptr<QRT::Core::TimeSource> timeSource) {
    // Kept here as well as in the machine, so that copies of this component and a later start()
    // use it.
    timeSource_ = timeSource;
    if (fsmObject_) fsmObject_->SetTimeSource(std::move(timeSource));
}

void FiniteStateMachine::ForceUpdate() {
    if (fsmObject_) fsmObject_->Update();
}

void FiniteStateMachine::Step(UpdateFunction moment) {
    // With updateFunction at LateUpdate, the calls from update() and fixedUpdate() do nothing here
    // and lateUpdate() runs the exec step.
    if (!manualUpdate && updateFunction == moment && fsmObject_) fsmObject_->Update();
}
