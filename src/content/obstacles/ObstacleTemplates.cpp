/*
 * Builds inactive template objects out of scaled boxes and describes them to the object pool as
 * PoolData entries. Both public functions go through PieceTemplate for the root, its layer and its
 * trigger, then hang drawn boxes on it with Box and add the behaviour that gives the piece its
 * meaning. Road works become one kind with three interchangeable templates, while the guard rail
 * becomes three kinds with one template apiece. The templates belong to the scene under the given
 * parent, so that parent has to outlive the pool's use of them.
 */
#include "content/obstacles/ObstacleTemplates.h"

#include <array>
#include <string>

#include "content/environments/Materials.h"
#include "core/LayerNames.h"
#include "game/run/GuardRailBehaviour.h"
#include "game/traffic/RoadWorkBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Vec3;
using engine::render::Color;
using engine::render::Mesh;
using engine::render::MeshRenderer;
using ObjectType = DurvantObjectsPool::ObjectType;

// The drawn size comes from the child's scale, so the root keeps scale 1 and its trigger keeps the
// size it was given.
void Box(engine::GameObject& parent, const char* name, Vec3 at, Vec3 size, std::shared_ptr<engine::render::Material> material) {
    auto& box = engine::createObject(name, &parent.transform());
    box.transform().setLocalPosition(at);
    box.transform().setLocalScale(size);
    box.addComponent<MeshRenderer>(Mesh::box(), std::move(material));
}

// A pooled template: inactive, its pooled copies wake when they are first requested.
engine::GameObject& PieceTemplate(engine::Transform& templates, const std::string& name, Vec3 trigger) {
    auto& piece = engine::createObject(name, &templates);
    piece.setActive(false);
    piece.setLayer(LayerNames::NameToLayer("Blocks"));
    // A trigger reports the car's overlap instead of stopping it. The drawn boxes get no
    // colliders, so this is the piece's whole contact area.
    piece.addComponent<engine::BoxCollider>(trigger).setTrigger(true);
    return piece;
}

}  // namespace

std::vector<DurvantObjectsPool::PoolData> RoadWorkPoolKinds(engine::Transform& templates, Materials& materials) {
    const auto orange = materials.Lit({1.0f, 0.45f, 0.05f});
    const auto white = materials.Lit({0.95f, 0.95f, 0.95f});
    const auto red = materials.Lit({0.85f, 0.1f, 0.1f});
    DurvantObjectsPool::PoolData kind;
    kind.objType = ObjectType::RoadWork;
    kind.quantity = 18;  // pieces 14 m apart from 200 m ahead to 30 m behind the car: 17 at most

    auto& cone = PieceTemplate(templates, "RoadWork_cone", {1.2f, 1.2f, 1.2f});
    cone.addComponent<RoadWorkBehaviour>().damageLevel = RoadWorkBehaviour::DamageLevel::Low;
    Box(cone, "Base", {0, 0.05f, 0}, {0.9f, 0.1f, 0.9f}, orange);
    Box(cone, "Body", {0, 0.45f, 0}, {0.45f, 0.7f, 0.45f}, orange);
    // Slightly wider than the body (0.48 against 0.45), so the white stands out 0.015 m on each
    // side instead of lying in the orange faces.
    Box(cone, "Stripe", {0, 0.55f, 0}, {0.48f, 0.15f, 0.48f}, white);
    kind.obj_Prefab.emplace_back(cone);

    auto& barrier = PieceTemplate(templates, "RoadWork_barrier", {2.6f, 1.4f, 0.8f});
    barrier.addComponent<RoadWorkBehaviour>().damageLevel = RoadWorkBehaviour::DamageLevel::Medium;
    for (float x : {-1.1f, 1.1f}) Box(barrier, "Leg", {x, 0.45f, 0}, {0.12f, 0.9f, 0.5f}, white);
    Box(barrier, "Board", {0, 0.8f, 0}, {2.5f, 0.35f, 0.08f}, red);
    // Shifted and thickened to reach z = -0.055, past the board's face at -0.04, so the stripe
    // shows on the -z side. On the other side it ends at 0.035 and stays inside the board.
    Box(barrier, "Stripe", {0, 0.8f, -0.01f}, {0.6f, 0.36f, 0.09f}, white);
    kind.obj_Prefab.emplace_back(barrier);

    auto& heavy = PieceTemplate(templates, "RoadWork_heavy", {2.8f, 1.6f, 1.0f});
    heavy.addComponent<RoadWorkBehaviour>().damageLevel = RoadWorkBehaviour::DamageLevel::High;
    Box(heavy, "Block", {0, 0.4f, 0}, {2.6f, 0.8f, 0.6f}, red);
    // Starts at 0.8, exactly where the red block ends, and brings the piece to a height of 1 m.
    Box(heavy, "Top", {0, 0.9f, 0}, {2.6f, 0.2f, 0.6f}, white);
    kind.obj_Prefab.emplace_back(heavy);
    return {kind};
}

std::vector<DurvantObjectsPool::PoolData> GuardRailPoolKinds(engine::Transform& templates, Materials& materials,
                                                             Color mud) {
    // Separate kinds let a caller ask for a start, a middle or an end. The middle piece gets the
    // larger pool, 8 against 3.
    const std::array<std::pair<ObjectType, int>, 3> rails = {
        {{ObjectType::StartGuardRail, 3}, {ObjectType::CentralGuardRail, 8}, {ObjectType::EndGuardRail, 3}}};
    std::vector<DurvantObjectsPool::PoolData> kinds;
    for (auto [type, quantity] : rails) {
        auto& rail = PieceTemplate(templates, std::string(DurvantObjectsPool::ObjectTypeName(type)), {2.5f, 2, 10});
        rail.addComponent<GuardRailBehaviour>().guardrailType = type;
        // A central barrier fills the whole 10 m piece, so neighbours 10 m apart join up. Start
        // and end barriers are 5 m, centred, leaving 2.5 m of bare mud at either end.
        Box(rail, "Barrier", {0, 0.45f, 0}, {0.6f, 0.9f, type == ObjectType::CentralGuardRail ? 10.0f : 5.0f},
            materials.Lit({0.80f, 0.80f, 0.78f}));
        // 2 cm thick and centred at 1 cm, so its underside lies at the piece's origin height.
        Box(rail, "Mud", {0, 0.01f, 0}, {2.5f, 0.02f, 10}, materials.Lit(mud));
        DurvantObjectsPool::PoolData entry;
        entry.objType = type;
        entry.obj_Prefab.emplace_back(rail);
        entry.quantity = quantity;
        kinds.push_back(entry);
    }
    return kinds;
}
