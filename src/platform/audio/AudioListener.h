#pragma once

#include "platform/engine/Component.h"

namespace engine::audio {

// The ears of the world: sources are heard from this object's place and facing. The first
// enabled listener is the one that counts. Volume and pause apply to every source of the
// current engine at once.
class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float volume);  // 0..1
    static bool paused();
    static void setPaused(bool paused);  // stops the audio clock: every source holds where it is

    void awake() override;
    void onDestroy() override;
};

}  // namespace engine::audio
