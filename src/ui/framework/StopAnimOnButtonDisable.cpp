/*
 * Subscribes two message handlers to a button's disable and enable signals, which then drive the
 * whole list of animations. Entries whose animation is gone are skipped.
 */
#include "ui/framework/StopAnimOnButtonDisable.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Animation.h"
#include "ui/framework/UIButton.h"

namespace {

// Shows the first frame of the animation's current clip.
void toFirstFrame(engine::render::Animation& animation) {
    if (const engine::render::AnimationClip* clip = animation.clip())
        if (engine::render::AnimationState* state = animation.state(clip->name())) state->setNormalizedTime(0);
    animation.sample();
}

}  // namespace

void StopAnimOnButtonDisable::start() {
    // Without the button there is nothing to subscribe to; an empty list is only logged, and the
    // subscriptions are still made.
    if (!Button) {
        engine::logError("Missing button reference!");
        return;
    }
    if (Animations.empty()) engine::logError("No Animations found!");
    // These names must match the ones registered in describe.
    Button->onDisableEvent.AddTarget(&gameObject(), "StopAnim");
    Button->onEnableEvent.AddTarget(&gameObject(), "ResumeAnim");
}

void StopAnimOnButtonDisable::StopAnim() {
    for (const auto& ref : Animations) {
        engine::render::Animation* animation = ref.get();
        if (!animation) continue;
        if (RewindOnStop) animation->rewind();
        animation->stop();
        // Comes after stop, so the pose left on display is the first frame and not the one at
        // which playback ended.
        if (RewindOnStop) toFirstFrame(*animation);
    }
}

void StopAnimOnButtonDisable::ResumeAnim() {
    for (const auto& ref : Animations) {
        engine::render::Animation* animation = ref.get();
        if (!animation) continue;
        if (RewindOnEnable) animation->rewind();
        animation->play();
        if (RewindOnEnable) toFirstFrame(*animation);
    }
}

void StopAnimOnButtonDisable::remapReferences(const engine::ReferenceRemap& remap) {
    remap.remap(Button);
    for (auto& animation : Animations) remap.remap(animation);
}
