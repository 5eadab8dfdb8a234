/*
 * Reads and writes the stored on/off switches and gathers the audio sources they apply to.
 */
#include "game/audio/SoundSwitches.h"

#include "core/level/LevelRoot.h"
#include "platform/engine/Engine.h"
#include "platform/settings/CurrentSettings.h"

namespace SoundSwitches {

bool StoredOn(const char* key) { return engine::settings().getInt(key, 1) == 1; }

void Store(const char* key, bool on) {
    engine::settings().setInt(key, on ? 1 : 0);
    // Saved at once, so the new state doesn't wait for some later save.
    engine::settings().save();
}

std::vector<engine::audio::AudioSource*> Sources(bool underLevelRoot) {
    if (underLevelRoot && LevelRoot::Instance())
        return LevelRoot::Instance()->gameObject().getComponentsInChildren<engine::audio::AudioSource>(true);
    // Also reached when the level root was asked for but none exists.
    return engine::findAll<engine::audio::AudioSource>(true);
}

}  // namespace SoundSwitches
