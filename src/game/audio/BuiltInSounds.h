#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

class DurvantEffectsSounds;
class DurvantInterfaceSounds;
class DurvantSounds;
class PlayerDraft;
class PlayerSounds;

// The game's own clips, the small WAV and Ogg files of the asset folder's "sounds" folder (written by
// its make_sounds.py). Each file is read once and shared; a line's alternatives are numbered files. The fillers give every clip slot that is
// still empty its built-in clip, so that a scene's own clips stay.
namespace BuiltInSounds {

// The clip of "sounds/<name>.ogg", else of "sounds/<name>.wav"; empty (with an error in the log) when it cannot be read.
std::shared_ptr<const engine::audio::AudioClip> Clip(std::string_view name);

void Fill(DurvantSounds& sounds);
// Before the component wakes: its countdown source takes its clip then.
void Fill(DurvantInterfaceSounds& sounds);
void Fill(PlayerSounds& sounds);
void Fill(PlayerDraft& draft);
void Fill(DurvantEffectsSounds& sounds);

}  // namespace BuiltInSounds
