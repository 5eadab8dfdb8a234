/*
 * Each frame sets the shadow's local height against the car's height and takes its rotation from
 * the car's heading alone.
 */
#include "game/vehicle/PlayerShadow.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

using engine::Vec3;

void PlayerShadow::start() { baseOffset_ = transform().localPosition(); }

void PlayerShadow::update() {
    const engine::GameObject* player = playerRef.get();
    if (!player) return;
    const engine::Transform& car = player->transform();
    // The local y falls as the car rises: with the default offset and terrain height, a car at y 3
    // gives -3.5.
    transform().setLocalPosition(
        {baseOffset_.x, terrainHeight + shadowVerticalOffset - car.position().y, baseOffset_.z});
    transform().setRotation(engine::Quat::angleAxis(car.eulerAngles().y, Vec3::up()));
}

void PlayerShadow::ActivateShadow(bool active) {
    for (auto* renderer : gameObject().getComponentsInChildren<engine::render::MeshRenderer>(true))
        renderer->setEnabled(active);
}
