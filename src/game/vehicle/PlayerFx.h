#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ReferenceRemap.h"

class DurvantGameplay;
class PlayerKinematics;

namespace engine {
class GameObject;
namespace audio {
class AudioSource;
}
namespace render {
class ParticleSystem;
}
}  // namespace engine

// The player car's visual effects, switched by messages to the car's object: turbo boosts, draft,
// slipstream, shield, magnet, the land explosion, the mud's dirt dust, the blinking parts of a
// special vehicle's last seconds and the tunnel lights of Asia. When it wakes it gives every
// effect template an instance under the car's node of that effect, re-using one already there.
class PlayerFx : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("ActivateTurboFx", &PlayerFx::ActivateTurboFx);
        c.message("ActivateDraftFx", &PlayerFx::ActivateDraftFx);
        c.message("ActivateSlipstreamFx", &PlayerFx::ActivateSlipstreamFx);
        c.message("ActivateShieldFx", &PlayerFx::ActivateShieldFx);
        c.message("ActivateMagnetFx", &PlayerFx::ActivateMagnetFx);
        c.message("ActivateDirtDust", &PlayerFx::ActivateDirtDust);
        c.message("OnPlayerLand", &PlayerFx::OnPlayerLand);
        c.message("OnTurboActive", &PlayerFx::OnTurboActive);
        c.message("OnSlipstreamActive", &PlayerFx::OnSlipstreamActive);
        c.message("OnChangePlayerEffect", &PlayerFx::OnChangePlayerEffect);
        c.message("OnStartGame", &PlayerFx::OnStartGame);
        c.message("ActivateBlink", &PlayerFx::ActivateBlink);
        c.message("OnActivateLights", &PlayerFx::OnActivateLights);
        c.reference(&PlayerFx::shadow);
        c.reference(&PlayerFx::dirtLoopSound);
    }

    // Scene data: particle templates (objects with a particle system), object templates, parts.
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> TurboExplosionRef, RearTurboBoostRef, FrontTurboBoostRef, RearDraftRef,
        FrontDraftRef, SlipStreamRef, LandExplosionRef, DirtDustRef;  // DirtDustRef may be empty
    engine::Ref<engine::GameObject> ShieldRef, BrokenShieldRef, MagnetFxRef;
    std::vector<engine::Ref<engine::GameObject>> blinkingParts;
    engine::Ref<engine::audio::AudioSource> dirtLoopSound;  // the mud's loop; may be empty

    void ActivateTurboFx(bool on);
    void ActivateDraftFx(bool on);
    void ActivateSlipstreamFx(bool on);
    void ActivateShieldFx(bool on);
    void ActivateMagnetFx(bool on);
    void ActivateDirtDust(bool on);
    // True always shows the blinking parts; false toggles them between hidden and shown.
    void ActivateBlink(bool forceVisible);
    void OnActivateLights(bool on);

    bool BlinkingActive() const { return blinkingActive_; }
    bool LightsActive() const { return lightsActive_; }
    // The instances, for whoever checks them.
    engine::GameObject* Shield() const { return shield_.get(); }
    engine::GameObject* BrokenShield() const { return brokenShield_.get(); }
    engine::GameObject* MagnetFx() const { return magnetFx_.get(); }
    engine::render::ParticleSystem* TurboExplosion() const { return turboExplosion_.get(); }
    engine::render::ParticleSystem* RearTurboBoost() const { return rearTurboBoost_.get(); }
    engine::render::ParticleSystem* FrontTurboBoost() const { return frontTurboBoost_.get(); }
    engine::render::ParticleSystem* RearDraft() const { return rearDraft_.get(); }
    engine::render::ParticleSystem* FrontDraft() const { return frontDraft_.get(); }
    engine::render::ParticleSystem* SlipStream() const { return slipStream_.get(); }
    engine::render::ParticleSystem* LandExplosion() const { return landExplosion_.get(); }
    engine::render::ParticleSystem* DirtDust() const { return dirtDust_.get(); }

    void awake() override;
    void start() override;
    void update() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;  // the blinking parts

private:
    engine::GameObject* InitializeEffect(const engine::GameObject* original, std::string_view node);
    engine::render::ParticleSystem* InitializeParticles(const engine::GameObject* original, std::string_view node);
    void OnPlayerLand();
    void OnTurboActive(bool active);
    void OnSlipstreamActive(bool active);
    void OnChangePlayerEffect();
    void OnStartGame();
    void SetupShieldSize();
    bool LightsWanted();

    static inline engine::Ref<engine::GameObject> CameraTurboFX;  // shared by every car

    engine::Ref<PlayerKinematics> kinematics_;
    engine::Ref<DurvantGameplay> gameplayManager_;
    engine::Ref<engine::render::ParticleSystem> turboExplosion_, rearTurboBoost_, frontTurboBoost_, rearDraft_,
        frontDraft_, slipStream_, landExplosion_, dirtDust_;
    engine::Ref<engine::GameObject> shield_, brokenShield_, magnetFx_;
    std::vector<engine::Ref<engine::GameObject>> tunnelLights_;
    bool lightsActive_ = false;
    bool blinkingActive_ = false;
};
