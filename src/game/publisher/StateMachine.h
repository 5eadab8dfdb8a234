#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace com::tavrix {

class StateMachine;

class IState {
public:
    virtual ~IState() = default;
    virtual const std::string& Id() const = 0;
    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;
};

// A named state of a machine; its steps do nothing unless a derived state gives them.
class State : public IState {
public:
    State(std::string id, StateMachine& stateMachine) : _id(std::move(id)), _stateMachine(stateMachine) {}

    const std::string& Id() const override { return _id; }
    void Enter() override {}
    void Update() override {}
    void Exit() override {}

protected:
    StateMachine& Machine() const { return _stateMachine; }

private:
    std::string _id;
    StateMachine& _stateMachine;
};

// Waits for a number of seconds of the engine's scaled frame time, then changes to the next state.
class WaitState : public State {
public:
    WaitState(std::string id, StateMachine& stateMachine, float waitTime, std::string nextStateId)
        : State(std::move(id), stateMachine), _waitTime(waitTime), _nextStateId(std::move(nextStateId)) {}

    void Enter() override { _timeRemaining = _waitTime; }
    void Update() override;

private:
    float _waitTime;
    float _timeRemaining = 0;
    std::string _nextStateId;
};

// States by id, one of them current. A state may change the state from inside its own steps.
class StateMachine {
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;  // its states point back at it
    StateMachine& operator=(const StateMachine&) = delete;
    virtual ~StateMachine() = default;

    // The machine keeps the state; an id registered twice keeps its first state.
    void AddState(std::unique_ptr<IState> state);
    // Makes the registered state current without entering it; an unknown id changes nothing.
    void SetStartState(const std::string& id);
    // True and nothing else for the current id; false for an unknown id.
    bool ChangeState(const std::string& id);
    bool ChangeState(IState* state);
    bool RevertToPreviousState();
    virtual void Update();

    IState* CurrentState() const { return _currentState; }

private:
    IState* _currentState = nullptr;
    std::optional<std::string> _prevStateId;
    std::map<std::string, std::unique_ptr<IState>, std::less<>> _states;
};

class IStateable {
public:
    virtual ~IStateable() = default;
    virtual StateMachine& GetStateMachine() = 0;
};

}  // namespace com::tavrix
