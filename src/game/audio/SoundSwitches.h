#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"

// What the game's switchboard and the framework's twin share: the stored switches (plain settings,
// 1 on and anything else off) and the sources a switch reaches.
namespace SoundSwitches {

inline constexpr const char* kMusicKey = "sm_mu";
inline constexpr const char* kSoundsKey = "sm_sf";

bool StoredOn(const char* key);  // 1 when nothing is stored
void Store(const char* key, bool on);
// Under the level root, inactive ones included, when asked and there is one; else every source of
// the loaded scenes.
std::vector<engine::audio::AudioSource*> Sources(bool underLevelRoot);

}  // namespace SoundSwitches
