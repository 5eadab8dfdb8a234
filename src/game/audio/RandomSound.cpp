/*
 * Builds a positional, non-looping source on its own object when it wakes and, if set to play on
 * waking, starts one clip picked at random through whichever switchboard is present.
 */
#include "game/audio/RandomSound.h"

#include "core/MersenneRandomGenerator.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/audio/SoundsManager.h"
#include "platform/engine/GameObject.h"

void RandomSound::awake() {
    auto& source = gameObject().addComponent<engine::audio::AudioSource>();
    soundSource_ = &source;
    if (!soundClips.empty()) source.setClip(soundClips.front());
    source.setLoop(false);
    source.setVolume(volume);
    source.setSpatialBlend(1);
    source.setRollOff(engine::audio::RollOff::Linear);
    source.setMinDistance(minDistance);
    source.setMaxDistance(maxDistance);
    // When nothing plays on waking, the first clip stays set on the source; an empty list leaves
    // it without one.
    if (!playOnAwake || soundClips.empty()) return;
    if (!random) random = std::make_shared<QRT::Core::MersenneRandomGenerator>();
    source.setClip(soundClips[static_cast<std::size_t>(random->Range(0, static_cast<int>(soundClips.size())))]);
    // Through the framework's switchboard; without one, the game's.
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySource(source, false);
    else DurvantSoundsManager::Play(source);
}
