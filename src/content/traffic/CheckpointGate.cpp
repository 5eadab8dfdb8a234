#include "content/traffic/CheckpointGate.h"

#include "content/environments/Materials.h"
#include "game/run/CheckpointTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Vec3;

constexpr int kGates = 3;            // ahead, being passed and left behind
constexpr float kHalfSpan = 10.5f;   // the pillars stand beyond the outer lanes
constexpr float kHeight = 6;

void Part(engine::Transform& gate, const char* name, Vec3 at, Vec3 size, std::shared_ptr<engine::render::Material> m) {
    auto& part = engine::createObject(name, &gate);
    part.transform().setLocalPosition(at);
    part.transform().setLocalScale(size);
    part.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), std::move(m));
}

}  // namespace

DurvantObjectsPool::PoolData CheckpointGateKind(engine::Transform& templates, Materials& materials) {
    auto& gate = engine::createObject("Checkpoint", &templates);
    gate.setActive(false);
    gate.addComponent<engine::BoxCollider>(Vec3{2 * kHalfSpan, kHeight, 1}).setTrigger(true);
    // The spawn manager hands a gate back once the car is past it, by its body's place.
    auto& body = gate.addComponent<engine::Rigidbody>();
    body.setKinematic(true);
    body.setUseGravity(false);
    gate.addComponent<CheckpointTrigger>();
    const auto pillar = materials.Lit({0.85f, 0.85f, 0.88f});
    Part(gate.transform(), "LeftPillar", {-kHalfSpan, kHeight / 2, 0}, {0.6f, kHeight, 0.6f}, pillar);
    Part(gate.transform(), "RightPillar", {kHalfSpan, kHeight / 2, 0}, {0.6f, kHeight, 0.6f}, pillar);
    Part(gate.transform(), "Banner", {0, kHeight, 0}, {2 * kHalfSpan + 0.6f, 1.2f, 0.4f},
         materials.Unlit({0.1f, 0.75f, 0.2f}));
    return {DurvantObjectsPool::ObjectType::Checkpoint, {engine::Ref<engine::GameObject>(&gate)}, kGates};
}
