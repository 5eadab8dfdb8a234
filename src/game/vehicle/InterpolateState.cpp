/*
 * Blends an object's placement between two states of its state machine by letting each state's
 * exec message place the object in turn and reading the result. Entering looks up both message
 * names and stores the start time. Each unpaused step then computes the blend share, runs the two
 * messages, sets the mixed placement and, at a share of 1, switches the machine to the next state.
 */
#include "game/vehicle/InterpolateState.h"

#include <algorithm>
#include <cmath>

#include "core/FiniteStateMachine.h"
#include "game/run/MasterClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// The shorter spherical blend between two unit rotations.
engine::Quat Slerp(engine::Quat a, engine::Quat b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one gives the shorter way round.
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1 - t, wb = t;
    // For nearly equal rotations the sine is close to 0, so the plain linear weights are kept
    // instead of dividing by it.
    if (cosine < 0.9995f) {
        const float angle = std::acos(cosine), sine = std::sin(angle);
        wa = std::sin((1 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    engine::Quat q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace

void InterpolateState::awake() { fsm_ = getComponent<FiniteStateMachine>(); }

std::string InterpolateState::ExecMessageOf(int stateId) const {
    if (const FiniteStateMachine* fsm = fsm_.get())
        for (const FiniteStateMachine::StateType& state : fsm->states)
            if (state.id == stateId) return state.onExecMessage;
    // An empty name makes the exec step skip that state's message.
    return {};
}

void InterpolateState::OnInterpolateStateEnter(float) {
    const FiniteStateMachine* fsm = fsm_.get();
    const std::optional<int> previous = fsm ? fsm->PrevState() : std::nullopt;
    prevStateExecMsg_ = previous ? ExecMessageOf(*previous) : std::string();
    nextStateExecMsg_ = ExecMessageOf(nextStateId);
    lerpTime_ = 0;
    stateEnterTime_ = MasterClockTime();
    engine::logInfo("interpolate state enter ", prevStateExecMsg_, " next ", nextStateExecMsg_);
}

void InterpolateState::OnInterpolateStateExec(float time) {
    if (MasterIsPaused()) return;
    // time must be on the master clock, like stateEnterTime_. With a blend time of 2, half a
    // second in gives 0.25.
    lerpTime_ = interpolateInTime > 0 ? std::clamp((time - stateEnterTime_) / interpolateInTime, 0.0f, 1.0f) : 1.0f;
    engine::Transform& placement = transform();
    if (!prevStateExecMsg_.empty()) engine::send(gameObject(), prevStateExecMsg_, time);
    // Read before the next state's message runs, since that message may overwrite the same
    // transform.
    const engine::Vec3 from = placement.position();
    const engine::Quat fromRotation = placement.rotation();
    if (!nextStateExecMsg_.empty()) engine::send(gameObject(), nextStateExecMsg_, time);
    const engine::Vec3 to = placement.position();
    const engine::Quat toRotation = placement.rotation();
    placement.setPosition(from + (to - from) * lerpTime_);
    placement.setRotation(Slerp(fromRotation, toRotation, lerpTime_));
    if (lerpTime_ < 1) return;
    // The switch comes after the final placement, which at a share of 1 is the next state's own.
    if (FiniteStateMachine* fsm = fsm_.get()) fsm->SetState(nextStateId);
    engine::send(gameObject(), "NoFirstFrame");
}
