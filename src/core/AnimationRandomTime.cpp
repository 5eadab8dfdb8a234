/*
 * Looks up the object's animation, moves its clip to a random time and plays it.
 */
#include "core/AnimationRandomTime.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Animation.h"

void AnimationRandomTime::start() {
    auto* animation = getComponent<engine::render::Animation>();
    if (!animation) {
        engine::logWarning("AnimationRandomTime -> animation component not found!");
        return;
    }
    // A missing clip skips only the random offset; play still runs.
    if (const engine::render::AnimationClip* clip = animation->clip())
        animation->state(clip->name())->setNormalizedTime(random_.Value() * 0.99f);
    animation->play();
}
