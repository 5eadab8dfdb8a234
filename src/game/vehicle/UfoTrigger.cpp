/*
 * Holds the cars caught in the beam and animates them and the ufo's body. onTriggerEnter adds a
 * car to carInsideCone and announces it, lateUpdate lifts and shrinks the listed cars, and the
 * OnExitFromUfo routine takes a car off the list and runs the gulp over several frames. The body's
 * scale is driven only by that routine, through SetBodyScale.
 */
#include "game/vehicle/UfoTrigger.h"

#include <algorithm>

#include "core/math/QRTEasing.h"
#include "game/audio/DurvantSounds.h"
#include "game/progression/MissionType.h"
#include "game/run/MasterClock.h"
#include "game/vehicle/SpecialVehiclePowers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

using engine::Vec3;

void UfoTrigger::awake() { carInsideCone.clear(); }

bool UfoTrigger::Trapped(const engine::GameObject& car) const {
    return std::any_of(carInsideCone.begin(), carInsideCone.end(), [&](const auto& ref) { return ref.get() == &car; });
}

void UfoTrigger::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& car = other.gameObject();
    if (!car.compareTag("Traffic") && !car.compareTag("Police")) return;
    // A car already listed is ignored on entering again, so sound, mission event and message come
    // once per capture.
    if (Trapped(car)) return;
    carInsideCone.emplace_back(&car);
    if (DurvantSounds* sounds = DurvantSounds::Instance())
        sounds->PlayGeneralGameSound(DurvantSounds::GeneralGameSounds::UfoTractorBeam);
    SpecialVehiclePowers::ToLevel("OnGenericMissionEvent", MissionType::DestroyCarsWithUfo);
    engine::send(car, "OnTrappedByUfo");
}

// The lift moves by the fixed step length once a frame; cars handed back to their pool meanwhile
// drop out, so that none comes back on the road shrunk.
void UfoTrigger::lateUpdate() {
    // Runs before the pause test, and before the loop below dereferences the entries.
    std::erase_if(carInsideCone, [](const auto& ref) { return !ref || !ref->activeInHierarchy(); });
    if (MasterIsPaused()) return;
    const float h = engine::time().fixedDeltaTime;
    const Vec3 beam = transform().position();
    for (const auto& car : carInsideCone) {
        engine::Transform& t = car->transform();
        // The car snaps to the beam's x and z at once; only its height changes gradually. With a
        // step of 0.02 s it rises 0.17 m a frame, and a scale of 1 reaches 0 after 36 frames.
        t.setPosition({beam.x, t.position().y + h * upSpeed, beam.z});
        const Vec3 scale = t.localScale() - Vec3::one() * (h * scaleSpeed);
        t.setLocalScale({std::max(scale.x, 0.0f), std::max(scale.y, 0.0f), std::max(scale.z, 0.0f)});
    }
}

// One gulp per swallowed car; gulps may overlap, each setting the scale while it runs.
engine::Routine UfoTrigger::OnExitFromUfo(engine::GameObject* car) {
    // A null car skips the removal but still plays the gulp.
    if (car) std::erase_if(carInsideCone, [&](const auto& ref) { return ref.get() == car; });
    SetBodyScale(1);
    co_await engine::nextFrame();
    const float settleSeconds = kSwellSeconds * kSettleShare;
    float start = MasterClockTime();
    for (float elapsed = 0; elapsed < kSwellSeconds; co_await engine::nextFrame()) {
        elapsed = MasterClockTime() - start;
        SetBodyScale(QRT::Math::QRTEasing::EaseInSine(elapsed, 1, kSwell, kSwellSeconds));
    }
    // The settle has its own start time and lasts 0.75 s, five times the swell.
    start = MasterClockTime();
    for (float elapsed = 0; elapsed < settleSeconds; co_await engine::nextFrame()) {
        elapsed = MasterClockTime() - start;
        SetBodyScale(QRT::Math::QRTEasing::EaseOutElastic(elapsed, 1 + kSwell, -kSwell, settleSeconds));
    }
    // The last pass of a loop can run beyond its duration, so the exact rest scale is set here.
    SetBodyScale(1);
}

void UfoTrigger::SetBodyScale(float scale) {
    if (engine::Transform* body = transform().parent()) SpecialVehiclePowers::SetUniformScale(body->gameObject(), scale);
}
