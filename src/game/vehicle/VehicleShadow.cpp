/*
 * Averages what the WheelRay last stored for its wheels and places the object from that on each
 * update; with no wheel set or no wheels the object stays where it was.
 */
#include "game/vehicle/VehicleShadow.h"

#include "game/vehicle/WheelRay.h"
#include "platform/engine/Transform.h"

using engine::Vec3;

void VehicleShadow::update() {
    const WheelRay* wheels = wheelRay.get();
    if (!wheels || wheels->WheelCount() == 0) return;
    Vec3 point;
    Vec3 normal;
    for (std::size_t i = 0; i < wheels->WheelCount(); ++i) {
        point += wheels->GetWheel(i).groundPosition;
        normal += wheels->GetWheel(i).groundNormal;
    }
    const float count = static_cast<float>(wheels->WheelCount());
    point = point / count;
    normal = normal.normalized();
    // Opposed normals can sum to zero, which has no direction.
    if (normal == Vec3{}) normal = Vec3::up();
    const Vec3 forward = wheels->transform().forward();
    Vec3 along = forward - normal * engine::dot(forward, normal);
    // A forward that runs along the normal leaves nothing in the ground plane, so the heading
    // comes from the right vector instead.
    if (along.normalized() == Vec3{}) along = engine::cross(wheels->transform().right(), normal);
    transform().setPosition(point + normal * offset);
    transform().setRotation(engine::Quat::lookRotation(along, normal));
}
