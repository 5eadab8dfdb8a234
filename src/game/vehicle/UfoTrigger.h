#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

// The ufo's tractor beam, on a trigger volume below the ufo whose parent is the body that gulps.
// Traffic and police cars entering it are trapped: each frame they are pulled up to the beam's
// position and shrunk (never below a scale of 0), and not while the game is paused. A car that
// reaches the ufo reports "OnExitFromUfo" and the body swells and settles back: a gulp.
class UfoTrigger : public engine::Component {
public:
    static constexpr float kSwellSeconds = 0.15f;
    static constexpr float kSwell = 0.3f;  // scale added at the top of the swell
    static constexpr float kSettleShare = 5;  // the settle lasts this many swells

    static void describe(auto& c) {
        c.message("OnExitFromUfo", &UfoTrigger::OnExitFromUfo);
        c.message("OnFlyingEnded", &UfoTrigger::OnFlyingEnded);
    }

    float upSpeed = 8.5f;     // metres per second of fixed step
    float scaleSpeed = 1.4f;  // scale units per second of fixed step

    const std::vector<engine::Ref<engine::GameObject>>& CarInsideCone() const { return carInsideCone; }

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void lateUpdate() override;

private:
    engine::Routine OnExitFromUfo(engine::GameObject* car);
    void OnFlyingEnded() { carInsideCone.clear(); }
    bool Trapped(const engine::GameObject& car) const;
    void SetBodyScale(float scale);

    std::vector<engine::Ref<engine::GameObject>> carInsideCone;  // in the order they were trapped
};
