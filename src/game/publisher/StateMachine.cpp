/*
 * Runs one current state at a time, passing it each Update and calling Exit and Enter around a
 * change.
 */
#include "game/publisher/StateMachine.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace com::tavrix {

void WaitState::Update() {
    _timeRemaining -= static_cast<float>(engine::time().deltaTime);
    // Enter sets the time; a wait state made current by SetStartState skips that and starts from
    // 0.
    if (_timeRemaining < 0) Machine().ChangeState(_nextStateId);
}

void StateMachine::AddState(std::unique_ptr<IState> state) {
    if (!state) return;
    engine::logDebug("-> StateMachine::AddState() - state ID: ", state->Id());
    const std::string id = state->Id();
    // For a known id try_emplace leaves the argument unmoved, so the second state is destroyed on
    // return.
    _states.try_emplace(id, std::move(state));
}

void StateMachine::SetStartState(const std::string& id) {
    const auto found = _states.find(id);
    if (found != _states.end()) _currentState = found->second.get();
}

bool StateMachine::ChangeState(const std::string& id) {
    if (_currentState && _currentState->Id() == id) return true;
    // The lookup must precede the change: on a revert, id refers to _prevStateId, which the
    // overload below overwrites.
    const auto found = _states.find(id);
    return ChangeState(found == _states.end() ? nullptr : found->second.get());
}

bool StateMachine::ChangeState(IState* state) {
    if (!state) return false;
    if (_currentState) {
        _currentState->Exit();
        _prevStateId = _currentState->Id();
    }
    // Set before Enter, so that a change made inside Enter leaves the new state, not the old one.
    _currentState = state;
    state->Enter();
    return true;
}

bool StateMachine::RevertToPreviousState() { return _prevStateId && ChangeState(*_prevStateId); }

void StateMachine::Update() {
    if (_currentState) _currentState->Update();
}

}  // namespace com::tavrix
