/*
 * Turns an object about an offset pivot in each physics step and, in ABClassic mode, checks after
 * the turn whether to flip the direction for the next one.
 */
#include "game/traffic/RotationAround.h"

#include "platform/engine/Engine.h"

using engine::Quat;
using engine::Vec3;

void RotationAround::fixedUpdate() {
    if (type == RotationType::ABClassic && ABAngles.empty()) return;
    RotationStep(engine::time().fixedDeltaTime);
    if (type == RotationType::ABClassic) ReverseAtTheEnds();
}

void RotationAround::RotationStep(float deltaTime) {
    engine::Transform& t = transform();
    // Moves the origin onto the pivot using the old rotation; the last line steps back using the
    // new one, so the pivot point stays where it was.
    t.setLocalPosition(t.localPosition() + t.localRotation() * Pivot);
    // At speed 45 and a 0.02 s step this is 0.9 degrees.
    const float degrees = speed * static_cast<float>(rotationDir) * deltaTime;
    Quat rotation = t.localRotation();
    if (RotateX) rotation = rotation * Quat::angleAxis(degrees, Vec3::right());
    if (RotateY) rotation = rotation * Quat::angleAxis(degrees, Vec3::up());
    if (RotateZ) rotation = rotation * Quat::angleAxis(degrees, Vec3::forward());
    t.setLocalRotation(rotation);
    t.setLocalPosition(t.localPosition() - rotation * Pivot);
}

// Past the first end angle on the positive side, or the second on the negative side, it turns back.
void RotationAround::ReverseAtTheEnds() {
    const Vec3 euler = transform().localEulerAngles();
    const float angle = RotateX ? euler.x : RotateY ? euler.y : euler.z;
    // With {30, 330}, 31 and 329 both flip the direction. ABAngles must not be empty here, which
    // fixedUpdate ensures.
    const bool pastFirst = angle < 180 && angle > ABAngles[0];
    const bool pastSecond = ABAngles.size() > 1 && angle > 180 && angle < ABAngles[1];
    if (pastFirst || pastSecond) rotationDir = -rotationDir;
}
