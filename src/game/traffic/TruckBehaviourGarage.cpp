// The display truck of the special-vehicles page.
#include "data/UnlockingManager.h"
#include "game/run/TextureShifter.h"
#include "game/traffic/RotationAround.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/ui/pages/LockedBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kLockedScale = 1.5f;

// A part of the model that swings (or, for propellers, spins) while the vehicle is locked.
void Turn(GameObject& model, const char* part, RotationAround::RotationType type, bool aboutY, float end, float speed) {
    // A model without the named part is shown without that motion.
    engine::Transform* found = model.transform().find(part);
    if (!found) return;
    auto& rotation = found->gameObject().addComponent<RotationAround>();
    rotation.type = type;
    rotation.RotateX = false;
    rotation.RotateY = aboutY;
    rotation.RotateZ = !aboutY;
    // The second angle is the first mirrored about zero: an end of 25 gives 25 and 335, a swing of
    // 25 degrees to either side. The Loop type leaves the angles alone, so its end value is not
    // used.
    if (type == RotationAround::RotationType::ABClassic) rotation.ABAngles = {end, 360 - end};
    rotation.speed = speed;
}

// Where an unlocked vehicle rides on the display truck.
Vec3 RidePosition(TrasformType type) {
    // These are full positions local to the truck, not offsets from the placeholder as in
    // SeatOffset.
    switch (type) {
        case TrasformType::Bigfoot: return {0, 1.47f, -2.2f};
        case TrasformType::Tank: return {0, 1.64f, -2.2f};
        case TrasformType::Firetruck: return {0, 1.72f, -2.17f};
        case TrasformType::Ufo: return {0, 2.8f, -2.36f};
        case TrasformType::Plane: return {0, 1.8f, -2.9f};
        default: return Vec3::zero();
    }
}

engine::render::MeshRenderer* RendererOf(GameObject* object) {
    return object ? object->getComponent<engine::render::MeshRenderer>() : nullptr;
}

}  // namespace

void TruckBehaviour::InitializeTruckForGarage(int vehicle) {
    jumpStarted_ = false;
    ArmTrigger();
    // The number is not checked here; a value that is no carried vehicle gets no model from
    // ModelOf and ends in the warning below.
    fakeCarType_ = static_cast<TrasformType>(vehicle);
    const UnlockingManager::SpecialCarData* record = UnlockingManager::Instance().GetSpecialCarData(fakeCarType_);
    // Unlike the traffic truck's copies, the display's is destroyed: ShowLocked adds components
    // and grey materials to it that a reused copy would bring along.
    if (GameObject* old = fakeCarInstance_.get()) engine::destroy(*old);
    fakeCarInstance_ = nullptr;
    const GameObject* original = ModelOf(fakeCarType_);
    if (!original) {
        engine::logWarning("TruckBehaviour: no model to show for special vehicle ", vehicle);
        return;
    }
    GameObject& model = engine::instantiate(*original, &transform());
    model.setActive(true);
    // Has to be set before either Show method runs, since SetTruckActive uses it to tell the
    // model's renderers from the truck's body.
    fakeCarInstance_ = &model;
    engine::Transform* shadowNode = transform().find("veh_shadow");
    GameObject* shadow = shadowNode ? &shadowNode->gameObject() : nullptr;
    // A vehicle with no record is displayed as unlocked.
    if (record && record->locked) ShowLocked(model, shadow);
    else ShowUnlocked(model, shadow);
}

// Alone, enlarged, grey, its parts turning; the ufo and the plane hover over a shadow of their own.
void TruckBehaviour::ShowLocked(GameObject& model, GameObject* shadow) {
    std::vector<engine::render::Renderer*> parts;
    for (auto* part : model.getComponentsInChildren<engine::render::MeshRenderer>(true)) parts.push_back(part);
    model.addComponent<LockedBehaviour>().OnObjectLocked(lockedMaterials, parts);
    engine::Transform& t = model.transform();
    // Holds for every locked vehicle but the ufo, whose case below sets 1.3 instead.
    t.setLocalScale(Vec3{1, 1, 1} * kLockedScale);
    SetTruckActive(false);
    // SetTruckActive leaves the shadow alone, so it is switched on here to lie under the lone
    // vehicle.
    if (shadow) shadow->setActive(true);
    engine::render::MeshRenderer* shadowRenderer = RendererOf(shadow);
    auto replaceShadow = [&](const std::shared_ptr<engine::render::Material>& material, Vec3 scale) {
        // With no renderer to take the material, the shadow keeps its scale too.
        if (!shadowRenderer) return;
        BackupShadowMat = shadowRenderer->sharedMaterial();
        shadowRenderer->setSharedMaterial(material);
        shadow->transform().setLocalScale(scale);
    };
    // Half a turn about the vertical axis; the tank, the fire truck and the plane use it, while
    // the ufo and the bigfoot keep the rotation they were created with.
    const Quat turned = Quat::angleAxis(180, Vec3::up());
    switch (fakeCarType_) {
        case TrasformType::Tank:
            t.setLocalPosition(Vec3::zero());
            t.setLocalRotation(turned);
            // The turret swings about Y between 25 and 335 degrees.
            Turn(model, "tank_turret", RotationAround::RotationType::ABClassic, true, 25, 25);
            break;
        case TrasformType::Firetruck:
            t.setLocalPosition(Vec3::zero());
            t.setLocalRotation(turned);
            // The fire truck keeps the truck's own shadow material and only moves and stretches
            // the shadow to 1.5 by 2.3.
            if (shadow) {
                shadow->transform().setLocalPosition({0, 0, -0.32f});
                shadow->transform().setLocalScale({1.5f, 1, 2.3f});
            }
            Turn(model, "truck_cannon", RotationAround::RotationType::ABClassic, true, 15, 35);
            break;
        case TrasformType::Ufo: {
            t.setLocalPosition(Vec3::up() * 2.5f);
            t.setLocalScale(Vec3{1, 1, 1} * 1.3f);
            replaceShadow(fakeUfoShadowMat, {2.5f, 1, 1.5f});
            if (shadow) shadow->transform().setLocalPosition(Vec3::zero());
            auto& shifter = model.addComponent<TextureShifter>();
            shifter.smooth = true;
            shifter.dt = 1;
            shifter.shift = {0.35f, 0};
            shifter.materialIndex = 1;
            break;
        }
        case TrasformType::Plane:
            t.setLocalPosition(Vec3::up() * 2);
            t.setLocalRotation(turned);
            replaceShadow(fakePlaneShadowMat, {3, 1, -2});
            // The propellers spin about Z in a loop, so the 0 passed as end has no effect.
            Turn(model, "baron_propellers", RotationAround::RotationType::Loop, false, 0, 800);
            break;
        default: break;  // the bigfoot stays as created
    }
}

void TruckBehaviour::ShowUnlocked(GameObject& model, GameObject* shadow) {
    // Brings back the body and brake lights that a locked vehicle shown before may have hidden.
    SetTruckActive(true);
    // The backup is empty until a locked ufo or plane has replaced the shadow, so before that
    // there is nothing to restore.
    if (BackupShadowMat && shadow) {
        if (engine::render::MeshRenderer* renderer = RendererOf(shadow)) renderer->setSharedMaterial(BackupShadowMat);
        shadow->transform().setLocalScale({1, 1, 1});
    }
    const engine::Transform* seat = transform().find("carPlaceholder");
    model.transform().setLocalScale({1, 1, 1});
    // Only the rotation comes from the placeholder; the position is taken from the RidePosition
    // table.
    model.transform().setLocalRotation(seat ? seat->localRotation() : Quat::identity());
    model.transform().setLocalPosition(RidePosition(fakeCarType_));
}
