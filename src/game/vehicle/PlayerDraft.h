#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"

class DurvantEnvironment;
class DurvantGameplay;
class PlayerKinematics;
class UIIngamePage;
class UISharedData;

namespace engine {
class Collider;
class GameObject;
class Transform;
namespace audio {
class AudioSource;
}
namespace render {
class ParticleSystem;
}
}  // namespace engine

// The car's draft (its "slipstream"): each physics step a ray looks ahead of the car, and a
// vehicle it has not drafted last starts a draft: the car's speed target rises, the combo grows,
// the rear slipstream emitters step up and "OnDraft" goes to the level. With no new vehicle the
// draft ends draftDuration seconds later and the combo drops to zero; a collision ends it at once.
// The car itself starts a draft on the USA road's central lane.
class PlayerDraft : public engine::Component {
public:
    static constexpr int kEmitterTypes = 6;

    static void describe(auto& c) {
        c.message("PalyerHasCollided", &PlayerDraft::PalyerHasCollided);
        c.message("OnTurboActive", &PlayerDraft::OnTurboActive);
        c.message("OnSlipstreamActive", &PlayerDraft::OnSlipstreamActive);
        c.message("OnStartRunning", &PlayerDraft::OnStartRunning);
        c.message("OnStartGame", &PlayerDraft::DraftParticlesOff);
        c.message("OnTimeEnded", &PlayerDraft::DraftParticlesOff);
        c.message("StartUSADraftAction", &PlayerDraft::StartUSADraftAction);
        c.message("StopUSADraftAction", &PlayerDraft::StopUSADraftAction);
        c.message("ActivateDraftParticles", &PlayerDraft::ActivateDraftParticles);
    }

    // Scene values; the configuration's slipstream entry replaces the first four.
    float draftDuration = 1.2f;        // seconds a draft lasts once no new vehicle turns up
    float waitForDraftDuration = 0;    // seconds a new vehicle stays ahead before its draft starts
    float draftAcceleration = 20;      // m/s² while drafting, in the alternative slipstream mode
    float draftDeltaSpeed = 10;        // km/h added to the speed target while drafting
    std::shared_ptr<const engine::audio::AudioClip> draftStartSound;
    // Side offset of the first emitter type's two side emitters, per environment (the first value is used).
    std::array<float, 5> horizontalOffsetEU{0.65f, 0.65f, 0.65f, 0.65f, 0.65f};
    std::array<float, 5> horizontalOffsetAS{0.65f, 0.65f, 0.65f, 0.65f, 0.65f};
    std::array<float, 5> horizontalOffsetNY{0.65f, 0.65f, 0.65f, 0.65f, 0.65f};
    std::array<float, 5> horizontalOffsetUS{0.65f, 0.65f, 0.65f, 0.65f, 0.65f};

    float DraftTimer() const { return endDraftTimer_; }  // the end countdown, -1 while none runs
    bool IsInDraft() const { return isInDraft_; }
    bool DraftUSAActive() const { return isInUSADraft_; }
    bool SlipstreamFlyierCanBeShown() const { return readyForPlayerFlyier_; }
    void SetSlipstreamFlyierCanBeShown(bool ready) { readyForPlayerFlyier_ = ready; }
    int SlipstreamEffectLevel() const { return currentSlipsteamFXLevel_; }
    // The emitters playing now, by type 1 to 6.
    std::vector<int> PlayingEmitterTypes() const;

    // "ActivateDraftFx" to the car's object, except on the plane and the ufo.
    void ActivateDraftParticles(bool on);
    void ActivateSlipstreamEffect();
    void DeactivateSlipstreamEffect();
    // The central-lane draft of the USA road; the car asks for it every step while it holds.
    void StartUSADraftAction();
    void StopUSADraftAction();

    void awake() override;
    void start() override;
    void fixedUpdate() override;

private:
    struct Emitter {
        engine::Ref<engine::GameObject> object;
        std::vector<engine::Ref<engine::render::ParticleSystem>> systems;  // its own and its children's
        float multiplier = 1;  // what their start values are multiplied by now
    };

    void SetReferences();
    void ReadConfiguration();
    void PalyerHasCollided();
    void OnTurboActive(bool active);
    void OnSlipstreamActive(bool active);
    void OnStartRunning();
    void DraftParticlesOff() { ActivateDraftParticles(false); }
    engine::Collider* VehicleAhead() const;
    void StartDraft(engine::Collider& vehicle);
    void LeaveDraft();  // draft and emitters off, the car told
    void CountDownToTheEnd(float dt);
    void BroadcastUnderLevelRoot(std::string_view message) const;
    void PlayStartSound();

    // The rear slipstream emitters (PlayerDraftEffects.cpp).
    void InitializeEffects();
    void InitializeSlipstreamEffect(int type, engine::GameObject* prototype, engine::Transform& node);
    void ChangeHorizontalOffset(engine::GameObject& emitter) const;
    void ChangeParticleEffectByLevel(int type, int intensity);
    void ResetSlipstreamEffect(int type);
    template <class Change>
    void ForEachSystem(int type, Change&& change);
    void ClearCurrentFxs();
    void AddCurrentFxs(int type);
    engine::Transform* RearNode(std::string_view name) const;

    engine::Ref<DurvantEnvironment> environmentManager_;
    engine::Ref<UISharedData> uiSharedData_;
    engine::Ref<DurvantGameplay> gameplayManager_;
    engine::Ref<UIIngamePage> ingamePage_;
    engine::Ref<PlayerKinematics> kinematics_;
    engine::Ref<engine::audio::AudioSource> draftStartSource_;
    bool isInDraft_ = false;
    bool isInUSADraft_ = false;
    float endDraftTimer_ = -1;
    engine::Ref<engine::Collider> lastHitCollider_;
    engine::LayerMask ignoreLayers_ = 0;
    bool readyForPlayerFlyier_ = false;
    float waitForDraftTimer_ = -1;
    int currentSlipsteamFXLevel_ = -1;
    bool effectsCreated_ = false;
    std::array<Emitter, kEmitterTypes> emitters_;  // index type - 1
    std::vector<int> currentFxs_;                  // types playing now
};
