/*
 * Turns a press or a key into a sound and a message sent by name. start looks the key name up
 * once, and update then polls the input, testing the pointer before the key. Both routes end in
 * ExecuteFunction, which is public and so can also be called directly.
 */
#include "ui/framework/KPWButtonFunction.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Camera.h"

namespace KPW {
namespace {

// The match is exact and case-sensitive: "Space" gives a key, "space" gives none.
std::optional<engine::Key> keyNamed(std::string_view name) {
    using engine::Key;
    static constexpr std::array<std::pair<std::string_view, Key>, 12> kKeys{{{"Space", Key::Space},
                                                                              {"Return", Key::Return},
                                                                              {"Escape", Key::Escape},
                                                                              {"Left", Key::Left},
                                                                              {"Right", Key::Right},
                                                                              {"Up", Key::Up},
                                                                              {"Down", Key::Down},
                                                                              {"Tab", Key::Tab},
                                                                              {"Backspace", Key::Backspace},
                                                                              {"F1", Key::F1},
                                                                              {"F2", Key::F2},
                                                                              {"F3", Key::F3}}};
    for (const auto& [keyName, key] : kKeys)
        if (keyName == name) return key;
    return std::nullopt;
}

}  // namespace

void KPWButtonFunction::start() {
    // An empty name means a button without a key: key_ stays empty and no warning is logged,
    // unlike for an unknown name.
    if (buttonName.empty()) return;
    key_ = keyNamed(buttonName);
    if (!key_) engine::logWarning("KPWButtonFunction on ", gameObject().name(), ": no key named \"", buttonName, "\"");
}

// A press that began this frame over the hit box, seen through a camera passing pointer events to the layer.
bool KPWButtonFunction::pressedOnHitBox() const {
    const engine::HitBox2D* box = getComponent<engine::HitBox2D>();
    if (!box || !box->enabled()) return false;
    const std::uint32_t layer = engine::render::layerMask(gameObject().layer());
    for (const engine::Touch& touch : engine::input().touches()) {
        // Only the frame in which a touch begins counts, so holding the finger down does not
        // repeat the function.
        if (touch.phase != engine::TouchPhase::Began) continue;
        for (const engine::render::Camera* camera : engine::render::Camera::all()) {
            if ((camera->eventMask & layer) == 0) continue;
            // The pixel is turned into a world point through the camera at hand, so the box is
            // tested once per camera; the first hit ends the search.
            if (box->contains(camera->screenToWorldPoint({touch.position.x, touch.position.y, 0}))) return true;
        }
    }
    return false;
}

void KPWButtonFunction::update() {
    // The two conditions share one call, so a press and the key in the same frame run the function
    // once.
    if (pressedOnHitBox() || (key_ && engine::input().keyDown(*key_))) ExecuteFunction();
}

void KPWButtonFunction::ExecuteFunction() {
    // The sound is optional: without a clip, a source object or an audio source on it, the message
    // is still sent.
    if (soundClick && soundSource)
        if (auto* source = soundSource->getComponent<engine::audio::AudioSource>()) source->playOneShot(soundClick);
    if (!functionName.empty() && functionTarget) engine::send(*functionTarget, functionName, functionParameter);
}

void KPWButtonFunction::remapReferences(const engine::ReferenceRemap& remap) {
    remap.remap(functionTarget);
    remap.remap(soundSource);
}

}  // namespace KPW
