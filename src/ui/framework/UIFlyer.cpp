/*
 * Drives one animation clip through a pooled life: frozen on instantiation, posed at its first
 * frame on request, run by Play and handed back by Stop or once UpdateFlyer sees the clip's end.
 * Speed 0 is how it pauses, so the animation keeps its place. Every access goes through
 * animation(), which finds the clip on first use, before or after awake.
 */
#include "ui/framework/UIFlyer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Animation.h"

using engine::render::Animation;
using engine::render::AnimationState;

namespace {

AnimationState* clipState(Animation* animation, const std::string& clip) {
    return animation ? animation->state(clip) : nullptr;
}

}  // namespace

UIFlyer::UIFlyer() : onPlay(QRT::Core::Signal::Create<UIFlyer>()), onEnd(QRT::Core::Signal::Create<UIFlyer>()) {}

// The animation, clip name and search flag are not copied, so a copy finds the animation on its
// own object instead of driving the original's.
UIFlyer::UIFlyer(const UIFlyer& other)
    : IntrusiveListNode<UIFlyer>(other),
      QRT::Pool::IPoolObject<UIFlyer>(other),
      QRT::Pool::IPoolCollectionObject<UIFlyer>(other),
      onPlay(other.onPlay),
      onEnd(other.onEnd) {}

Animation* UIFlyer::animation() {
    if (!searched_) {
        // Set before the search, so a failed one is not repeated and warns once.
        searched_ = true;
        Animation* found = gameObject().getComponentInChildren<Animation>(true);
        if (found && found->clip()) {
            flyerAnimation_ = found;
            clipName_ = found->clip()->name();
            // Clamping holds the last frame instead of stopping, so UpdateFlyer can still read a
            // time of 1 or more.
            clipState(found, clipName_)->wrapMode = engine::render::WrapMode::ClampForever;
        } else {
            engine::logWarning("UIFlyer ", gameObject().name(), ": no animation clip, it ends as soon as it plays");
        }
    }
    return flyerAnimation_.get();
}

void UIFlyer::setSpeed(float speed) {
    if (AnimationState* state = clipState(animation(), clipName_)) state->speed = speed;
}

void UIFlyer::rewind() {
    if (AnimationState* state = clipState(animation(), clipName_)) state->setNormalizedTime(0);
}

void UIFlyer::awake() {
    if (Animation* anim = animation(); anim && !anim->isPlaying()) anim->play(clipName_);
}

void UIFlyer::OnInstantiation() { setSpeed(0); }

void UIFlyer::OnRequested() {
    if (Animation* anim = animation()) {
        anim->play(clipName_);
        rewind();
        // Sampling applies the first frame at once, so the pose of the last use does not show.
        anim->sample();
    }
    isPlaying_ = false;
    isPaused_ = false;
}

void UIFlyer::Play() {
    // Only a fresh start fires onPlay; resuming from a pause is silent, and Play on a running
    // flyer does nothing.
    if (!isPlaying_) {
        setSpeed(1);
        isPlaying_ = true;
        isPaused_ = false;
        onPlay.Invoke(this);
    } else if (isPaused_) {
        setSpeed(1);
        isPaused_ = false;
    }
}

void UIFlyer::Pause() {
    if (!isPlaying_ || isPaused_) return;
    setSpeed(0);
    isPaused_ = true;
}

void UIFlyer::Stop() {
    if (!isPlaying_) return;
    rewind();
    setSpeed(0);
    // Cleared before the return, so another Stop during it does nothing.
    isPlaying_ = false;
    returnToCollection();
}

// A flyer without a clip has nothing to show and counts as ended.
void UIFlyer::UpdateFlyer() {
    const AnimationState* state = clipState(animation(), clipName_);
    // A paused clip's time stands still, so a flyer paused midway stays out of the pool.
    if (!state || state->normalizedTime() >= 1) returnToCollection();
}

void UIFlyer::OnFreed() {
    // Handlers run before the flags are cleared: IsPlaying is still true after a played clip
    // reached its end, but false after Stop.
    onEnd.Invoke(this);
    isPlaying_ = false;
    isPaused_ = false;
}

// A flyer placed in the scene by hand, not handed out by a collection, is never freed.
void UIFlyer::returnToCollection() {
    if (poolCollection_) QRT::Pool::PoolCollection<UIFlyer>::Free(*this);
}

void UIFlyer::onDestroy() { pool_.OnDestroyed(*this); }

void UIFlyer::remapReferences(const engine::ReferenceRemap& remap) {
    onPlay.RemapTargets(remap);
    onEnd.RemapTargets(remap);
}
