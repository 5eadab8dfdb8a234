#include "content/traffic/CheckpointGate.h"

#include "content/environments/Materials.h"
#include "game/run/CheckpointTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace {

using engine::Vec3;

constexpr int kGates = 3;            // ahead, being passed and left behind
constexpr float kHalfSpan = 10.5f;   // the pillars stand beyond the outer lanes
constexpr float kHeight = 6;         // of the trigger
constexpr float kPillarHeight = 13;  // the banner hangs above the chase camera, seen from below
constexpr float kBannerHeight = 1.8f;

void Part(engine::Transform& gate, const char* name, Vec3 at, Vec3 size, std::shared_ptr<engine::render::Material> m) {
    auto& part = engine::createObject(name, &gate);
    part.transform().setLocalPosition(at);
    part.transform().setLocalScale(size);
    part.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), std::move(m));
}

// Two rows of green and white squares, a finish-line banner.
std::shared_ptr<engine::render::Texture> Chequers() {
    constexpr int kColumns = 24, kRows = 2;
    engine::codec::Image image{kColumns, kRows, engine::codec::Bytes(kColumns * kRows * 4, 255)};
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            if ((x + y) % 2 == 0) {
                auto* pixel = &image.rgba[static_cast<std::size_t>(y * kColumns + x) * 4];
                pixel[0] = 26;
                pixel[1] = 190;
                pixel[2] = 51;
            }
    auto texture = std::make_shared<engine::render::Texture>(std::move(image));
    texture->filter = engine::render::TextureFilter::Nearest;
    return texture;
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
    const auto band = materials.Lit({0.1f, 0.75f, 0.2f});
    for (float side : {-1.0f, 1.0f}) {
        Part(gate.transform(), "Pillar", {side * kHalfSpan, kPillarHeight / 2, 0}, {0.8f, kPillarHeight, 0.8f}, pillar);
        for (float y : {1.5f, 4.5f, 7.5f})  // green bands up the pillar
            Part(gate.transform(), "PillarBand", {side * kHalfSpan, y, 0}, {0.9f, 1, 0.9f}, band);
    }
    Part(gate.transform(), "Banner", {0, kPillarHeight - kBannerHeight / 2, 0}, {2 * kHalfSpan, kBannerHeight, 0.3f},
         materials.Textured(Chequers(), {1, 1}, false));
    return {DurvantObjectsPool::ObjectType::Checkpoint, {engine::Ref<engine::GameObject>(&gate)}, kGates};
}
