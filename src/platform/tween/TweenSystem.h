#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

namespace engine::tween {

// Runs every tween once per frame, before the fixed steps. A tween with a target object
// ends silently once the object is destroyed and holds while it is inactive. Start values
// are taken when a tween begins, after its delay, so tweens queued on one object follow on.
// Stepping allocates nothing once the lists have grown.
class TweenSystem : public FrameSystem {
public:
    Tween moveLocal(GameObject& target, Vec3 to, float duration);
    Tween moveLocalX(GameObject& target, float to, float duration);
    Tween moveLocalY(GameObject& target, float to, float duration);
    Tween moveLocalZ(GameObject& target, float to, float duration);
    Tween move(GameObject& target, Vec3 worldTo, float duration);
    Tween scale(GameObject& target, Vec3 to, float duration);
    // Euler angles in degrees; rotateLocal takes the shorter way round on each axis.
    Tween rotateLocal(GameObject& target, Vec3 eulerTo, float duration);
    Tween rotateLocalBy(GameObject& target, Vec3 eulerDegrees, float duration);
    // A plain value handed to onUpdate each step; with an owner it ends with the owner.
    Tween value(float from, float to, float duration, std::function<void(float)> onUpdate);
    Tween value(GameObject& owner, float from, float to, float duration, std::function<void(float)> onUpdate);
    // Fades every AlphaTarget component of the object, from the first one's alpha.
    Tween alpha(GameObject& target, float to, float duration);

    void stop(TweenId id);
    void stop(const GameObject& target);
    void stopAll();
    void complete(TweenId id);
    void complete(const GameObject& target);

    bool isActive(TweenId id) const;
    bool isTweening(const GameObject& target) const;
    std::size_t count() const;

    // One frame of every tween; frameStart does it with the engine's deltas.
    void step(float deltaTime, float unscaledDeltaTime);
    void frameStart() override;

private:
    friend class Tween;

    TweenRecord& add(TweenRecord::Kind kind, GameObject* target, Vec3 to, float duration);
    TweenRecord* find(TweenId id);
    const TweenRecord* find(TweenId id) const;
    void advance(TweenRecord& tween, float deltaTime);
    void finish(TweenRecord& tween);
    template <class Match>
    void completeWhere(Match&& match);

    std::vector<TweenRecord> tweens_;
    std::vector<TweenRecord> added_;  // made while stepping; they join after the step
    TweenId nextId_ = 1;
    bool stepping_ = false;
};

// The current engine's tweens, made on first use.
TweenSystem& tweens();

}  // namespace engine::tween
