/*
 * Plays explosion sounds at points in the world. awake builds the sources, and the static Play
 * forwards to the live instance, which finds an idle source, gives it a clip, place and volume,
 * and hands it to DurvantSoundsManager. The sources are held as references and tested before use.
 */
#include "game/audio/DurvantEffectsSounds.h"

#include <string>

#include "core/Asserts.h"
#include "core/MersenneRandomGenerator.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "platform/engine/Engine.h"

using engine::audio::AudioSource;
using ObjectType = DurvantObjectsPool::ObjectType;

void DurvantEffectsSounds::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "a second DurvantEffectsSounds woke");
    instance_ = this;
    if (!random) random = std::make_shared<QRT::Core::MersenneRandomGenerator>();
    for (std::size_t i = 0; i < fxSources_.size(); ++i) {
        engine::GameObject& object = engine::createObject("FxSoundSource_" + std::to_string(i));
        auto& source = object.addComponent<AudioSource>();
        source.setLoop(false);
        source.setSpatialBlend(1);
        source.setMinDistance(kMinDistance);
        source.setMaxDistance(kMaxDistance);
        fxSources_[i] = &source;
    }
}

void DurvantEffectsSounds::onDestroy() {
    // Clears the pointer only if it still names this component, so a newer instance stays
    // registered.
    if (instance_ == this) instance_ = nullptr;
}

void DurvantEffectsSounds::Play(engine::Vec3 position, ObjectType kind) {
    if (DurvantEffectsSounds* sounds = Instance()) sounds->PlayFxSoundInPosition(position, kind);
}

void DurvantEffectsSounds::PlayFxSoundInPosition(engine::Vec3 position, ObjectType kind) {
    AudioSource* source = nullptr;
    for (const auto& candidate : fxSources_)
        if (candidate && !candidate->isPlaying()) {
            source = candidate.get();
            break;
        }
    if (!source) return;
    // The index comes from 0 up to, but not including, the size: three clips give 0, 1 or 2.
    if ((kind == ObjectType::Explosion || kind == ObjectType::TankExplosion) && !Explosions.empty())
        source->setClip(Explosions[static_cast<std::size_t>(random->Range(0, static_cast<int>(Explosions.size())))]);
    // A source that has not yet had an explosion has no clip, so another kind of object stays
    // silent on it.
    if (!source->clip()) return;
    source->transform().setPosition(position);
    // Volume is set for each sound, since the source may still carry the level of its last one.
    if (const DurvantSounds* sounds = DurvantSounds::Instance()) sounds->CheckForMusicDownVolume(*source);
    else source->setVolume(1);
    DurvantSoundsManager::Play(*source);
}

void DurvantEffectsSounds::StopAllSources() {
    for (const auto& source : fxSources_)
        if (source) source->stop();
}
