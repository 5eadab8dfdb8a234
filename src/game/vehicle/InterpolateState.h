#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class FiniteStateMachine;

// A state of the chase camera's state machine that blends the camera from where the previous
// state puts it into where the next state puts it: each step runs both states' exec steps and
// places the camera between them by the share of the blend time passed, then hands over to the
// next state.
class InterpolateState : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("OnInterpolateStateEnter", &InterpolateState::OnInterpolateStateEnter);
        c.message("OnInterpolateStateExec", &InterpolateState::OnInterpolateStateExec);
        c.message("OnInterpolateStateExit", &InterpolateState::OnInterpolateStateExit);
    }

    // Scene data.
    int nextStateId = 0;
    float interpolateInTime = 1;  // seconds; 0 or less hands over at the first step

    int NextStateId() const { return nextStateId; }
    void SetNextStateId(int id) { nextStateId = id; }
    float InterpolateInTime() const { return interpolateInTime; }
    void SetInterpolateInTime(float seconds) { interpolateInTime = seconds; }
    float LerpTime() const { return lerpTime_; }

    void awake() override;

private:
    void OnInterpolateStateEnter(float time);
    void OnInterpolateStateExec(float time);
    void OnInterpolateStateExit(float) {}
    std::string ExecMessageOf(int stateId) const;

    engine::Ref<FiniteStateMachine> fsm_;
    std::string prevStateExecMsg_, nextStateExecMsg_;
    float lerpTime_ = 0;
    float stateEnterTime_ = 0;
};
