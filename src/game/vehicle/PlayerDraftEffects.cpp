// The rear slipstream emitters: made once per car from the run controller's six templates, then
// stepped up a level at each draft of a chain.
#include <algorithm>
#include <span>

#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/vehicle/PlayerDraft.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

using engine::GameObject;
using engine::Transform;
using engine::render::ParticleSystem;

namespace {

constexpr std::string_view kRearNode1 = "RearSlipstream_pos_1";
constexpr std::string_view kRearNode2 = "RearSlipstream_pos_2";
constexpr std::string_view kSideEmitters = "Fx_Slipstream1";

struct Entry {
    int type;
    int intensity;
};

// The emitters each effect level plays; none from level 15 on.
std::span<const Entry> LevelSet(int level) {
    // Each entry is an emitter type and its intensity. Level 2, for example, plays type 1 at
    // intensity 2 together with type 2 at intensity 1.
    static constexpr Entry l0[] = {{1, 1}}, l1[] = {{1, 2}}, l2[] = {{1, 2}, {2, 1}}, l3[] = {{5, 1}},
                           l4[] = {{5, 2}}, l5[] = {{3, 1}}, l6[] = {{3, 2}}, l7[] = {{4, 1}}, l8[] = {{6, 1}},
                           l9[] = {{1, 2}, {2, 1}, {6, 1}}, l10[] = {{3, 2}, {4, 1}};
    static constexpr std::span<const Entry> levels[] = {l0, l1, l2, l3, l4, l5, l6, l7, l8, l9};
    if (level >= 0 && level < static_cast<int>(std::size(levels))) return levels[level];
    if (level >= 10 && level <= 14) return l10;
    return {};
}

Transform* FindBelow(const Transform& parent, std::string_view name) {
    // Searches depth first and returns the first match; the parent itself is not compared.
    for (Transform* child : parent.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// Which start values a type's multiplier scales.
bool ScalesSpeed(int type) { return type == 1 || type == 2 || type == 5; }
// Each type that scales speed also scales size, so the callers can test the size alone to learn
// whether a type is scaled at all.
bool ScalesSize(int type) { return type == 1 || type == 2 || type == 3 || type == 5; }

}  // namespace

Transform* PlayerDraft::RearNode(std::string_view name) const { return FindBelow(transform(), name); }

template <class Change>
void PlayerDraft::ForEachSystem(int type, Change&& change) {
    // Types count from 1 and the array from 0, so type 6 uses slot 5. A type outside 1 to 6 would
    // read past the array.
    for (const engine::Ref<ParticleSystem>& system : emitters_[static_cast<std::size_t>(type - 1)].systems)
        if (system) change(*system);
}

std::vector<int> PlayerDraft::PlayingEmitterTypes() const { return currentFxs_; }

void PlayerDraft::ActivateSlipstreamEffect() {
    if (!RearNode(kRearNode1)) return;
    // Has to precede the level step, because it sets the level to -1; the first draft then lands
    // on level 0.
    if (!effectsCreated_) InitializeEffects();
    const int maxCombo = uiSharedData_ ? uiSharedData_->MaxComboIndex() : 1;
    // With a maximum combo of 5 the level climbs from 0 to 4 and stays there. The inner max keeps
    // the upper bound at 0 or more, since std::clamp needs its lower bound not to exceed the upper
    // one.
    currentSlipsteamFXLevel_ = std::clamp(currentSlipsteamFXLevel_ + 1, 0, std::max(maxCombo - 1, 0));
    // The old set must be reset before the new one is scaled: the reset divides by the stored
    // multiplier, which ChangeParticleEffectByLevel may overwrite.
    ClearCurrentFxs();
    for (const Entry& entry : LevelSet(currentSlipsteamFXLevel_)) {
        ChangeParticleEffectByLevel(entry.type, entry.intensity);
        AddCurrentFxs(entry.type);
    }
}

void PlayerDraft::DeactivateSlipstreamEffect() {
    if (!effectsCreated_ || !RearNode(kRearNode1)) return;
    // The next draft steps up from -1 and so begins the chain at level 0 again.
    currentSlipsteamFXLevel_ = -1;
    ClearCurrentFxs();
}

void PlayerDraft::InitializeEffects() {
    currentFxs_.clear();
    currentFxs_.reserve(kEmitterTypes);
    currentSlipsteamFXLevel_ = -1;
    effectsCreated_ = true;
    const DurvantGameplay* gameplay = gameplayManager_.get();
    if (!gameplay) return;
    Transform* front = RearNode(kRearNode1);
    Transform* back = RearNode(kRearNode2);
    const std::array<GameObject*, kEmitterTypes> prototypes = {
        gameplay->slipstreamFX_1.get(), gameplay->slipstreamFX_2.get(), gameplay->slipstreamFX_3.get(),
        gameplay->slipstreamFX_4.get(), gameplay->slipstreamFX_5.get(), gameplay->slipstreamFX_6.get()};
    for (int type = 1; type <= kEmitterTypes; ++type) {
        // Types 4 and 6 hang from the second node, the others from the first. If the second is
        // missing, their slots stay empty and the later steps pass over them.
        Transform* node = type == 4 || type == 6 ? back : front;
        if (node) InitializeSlipstreamEffect(type, prototypes[static_cast<std::size_t>(type - 1)], *node);
    }
}

// An emitter already under the node (named after its template) is used again.
void PlayerDraft::InitializeSlipstreamEffect(int type, GameObject* prototype, Transform& node) {
    if (!prototype) return;
    GameObject* emitter = nullptr;
    // The prefix match also accepts a name with something added to the template's. If several
    // children match, the last one is taken.
    for (Transform* child : node.children())
        if (child->gameObject().name().starts_with(prototype->name())) emitter = &child->gameObject();
    if (!emitter) {
        emitter = &engine::instantiate(*prototype, &node);
        emitter->transform().setLocalPosition(engine::Vec3::zero());
        emitter->transform().setLocalRotation(prototype->transform().localRotation());
        emitter->setActive(true);
    }
    Emitter& slot = emitters_[static_cast<std::size_t>(type - 1)];
    // The slot is replaced as a whole, and the multiplier of 1 says that its start values have not
    // been scaled yet.
    slot = {emitter, {}, 1};
    for (ParticleSystem* system : emitter->getComponentsInChildren<ParticleSystem>(true)) slot.systems.emplace_back(system);
    // An emitter has to stay silent until AddCurrentFxs plays it as part of a level.
    ForEachSystem(type, [](ParticleSystem& system) { system.stop(false); });
    ChangeHorizontalOffset(*emitter);
}

void PlayerDraft::ChangeHorizontalOffset(GameObject& emitter) const {
    if (!emitter.name().starts_with(kSideEmitters)) return;
    float d = 0;
    switch (environmentManager_ ? environmentManager_->currentEnvironment : Environments::None) {
        case Environments::Europe: d = horizontalOffsetEU[0]; break;
        case Environments::NY: d = horizontalOffsetNY[0]; break;
        case Environments::USA: d = horizontalOffsetUS[0]; break;
        case Environments::Asia: d = horizontalOffsetAS[0]; break;
        default: break;
    }
    // The two side emitters mirror each other: 0.65 puts them at x = 0.65 and -0.65. With no
    // matching environment both go to 0.
    for (auto [name, x] : {std::pair{"fx_1", d}, std::pair{"fx_2", -d}})
        if (Transform* side = FindBelow(emitter.transform(), name)) {
            engine::Vec3 local = side->localPosition();
            local.x = x;
            side->setLocalPosition(local);
        }
}

// Types 3 and 5 keep their last multiplier at intensity 1; types 4 and 6 are never scaled.
void PlayerDraft::ChangeParticleEffectByLevel(int type, int intensity) {
    Emitter& emitter = emitters_[static_cast<std::size_t>(type - 1)];
    if (!emitter.object || !ScalesSize(type)) return;
    if (type == 1) emitter.multiplier = static_cast<float>(intensity) * 1.3f;
    else if (type == 2) emitter.multiplier = static_cast<float>(intensity) * 2.6f;
    else if (intensity == 2) emitter.multiplier = 1.3f;
    // The start values are multiplied in place, so each call needs one reset before the next. Type
    // 1 at intensity 2 has the multiplier 2.6: a start size of 2 becomes 5.2, and the reset
    // divides it back to 2.
    const float m = emitter.multiplier;
    ForEachSystem(type, [&](ParticleSystem& system) {
        if (ScalesSpeed(type)) system.startSpeed *= m;
        system.startSize *= m;
    });
}

// Stops the emitter and brings its start values back to the template's.
void PlayerDraft::ResetSlipstreamEffect(int type) {
    Emitter& emitter = emitters_[static_cast<std::size_t>(type - 1)];
    if (!emitter.object) return;
    ForEachSystem(type, [](ParticleSystem& system) {
        // Clearing removes the particles already in the air, so nothing of the old level lingers
        // beside the new one.
        system.clear(false);
        system.stop(false);
    });
    if (!ScalesSize(type)) return;
    // Never 0: it begins at 1, and the level table holds only the intensities 1 and 2.
    const float m = emitter.multiplier;
    ForEachSystem(type, [&](ParticleSystem& system) {
        if (ScalesSpeed(type)) system.startSpeed /= m;
        system.startSize /= m;
    });
}

void PlayerDraft::ClearCurrentFxs() {
    // Only playing types are reset. Dividing a type that was not scaled since its last reset would
    // shrink it below its template.
    for (int type : currentFxs_) ResetSlipstreamEffect(type);
    currentFxs_.clear();
}

void PlayerDraft::AddCurrentFxs(int type) {
    const Emitter& emitter = emitters_[static_cast<std::size_t>(type - 1)];
    // The same test guards the scaling, so a scaled emitter is also listed here and gets its
    // reset.
    if (!emitter.object) return;
    currentFxs_.push_back(type);
    ForEachSystem(type, [](ParticleSystem& system) { system.play(false); });
}
