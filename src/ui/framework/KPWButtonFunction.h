#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

namespace engine::audio {
class AudioClip;
}

namespace KPW {

// A button that sends a message by name: when a pointer press reaches its object's hit box through
// a camera that passes pointer events to its layer, or in a frame in which the key named
// `buttonName` is pressed, it plays its click and sends `functionName` with `functionParameter`.
class KPWButtonFunction : public engine::Component {
public:
    // Scene data. Key names: Space, Return, Escape, Left, Right, Up, Down, Tab, Backspace, F1 to F3.
    std::string buttonName;
    engine::Ref<engine::GameObject> functionTarget;
    std::string functionName;
    float functionParameter = 0;
    std::shared_ptr<const engine::audio::AudioClip> soundClick;
    engine::Ref<engine::GameObject> soundSource;  // carries the audio source

    void ExecuteFunction();

    void start() override;
    void update() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    bool pressedOnHitBox() const;

    std::optional<engine::Key> key_;
};

}  // namespace KPW
