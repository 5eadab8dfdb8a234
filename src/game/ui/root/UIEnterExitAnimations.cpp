/*
 * Plays the enter and exit tweens of a set of objects from one record per animation type, and
 * counts running exits so that a page change can wait for them. A start puts the matching exit at
 * its end position, adds up the delay and gives each object its own tween; a reset jumps to a
 * record's end without a tween. The counter and its generation are shared by all instances. Reset
 * the counter before starting exits, not after, or their counts are lost.
 */
#include "game/ui/root/UIEnterExitAnimations.h"

#include <memory>

#include "game/ui/root/DurvantUITransitionManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ReferenceRemap.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenSystem.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"

using Type = UIEnterExitAnimations::AnimationType;

namespace {

// The exit that an enter type first puts back, so that the enter starts from the exit's end.
std::optional<Type> ExitResetBy(Type type) {
    switch (type) {
        case Type::EnterNavBar: return Type::ExitNavBar;
        case Type::EnterPage: return Type::ExitPage;
        case Type::EnterPopup: return Type::ExitPopup;
        // Puts the objects at alpha 0 straight away, ahead of the fade-in's delay, if they have a
        // FadeOutPopup record.
        case Type::FadeInPopup: return Type::FadeOutPopup;
        case Type::EnterRewardNavBar: return Type::ExitRewardNavBar;
        case Type::NextPageStepEnter: return Type::NextPageStepExit;
        default: return std::nullopt;
    }
}

bool IsFadeIn(Type type) { return type == Type::FadeIn || type == Type::FadeInPopup; }
bool IsFadeOut(Type type) { return type == Type::FadeOut || type == Type::FadeOutPopup; }

}  // namespace

// One count of the counter, held by a tween's completion callback: it goes back when the tween
// system drops the tween, whether the tween ended, was stopped or lost its object. A count taken
// before the last reset is not given back.
class UIEnterExitAnimations::CountedTween {
public:
    CountedTween() : generation_(counterGeneration_) { ++activeAnimationsCounter_; }
    ~CountedTween() {
        // A count from generation 4 that ends after a reset to 5 is ignored. Taking it off would
        // bring the counter to 0 while one new exit is still running, and the page would change
        // too early.
        if (generation_ == counterGeneration_) --activeAnimationsCounter_;
    }
    CountedTween(const CountedTween&) = delete;
    CountedTween& operator=(const CountedTween&) = delete;

private:
    int generation_;
};

void UIEnterExitAnimations::ResetAnimationsCounter() {
    activeAnimationsCounter_ = 0;
    ++counterGeneration_;
}

// Only these exits hold up a page change. Enter types, ExitRewardNavBar and NextPageStepExit run
// without being waited for.
bool UIEnterExitAnimations::IsCounted(AnimationType type) {
    return type == Type::ExitNavBar || type == Type::FadeOut || type == Type::ExitPage || type == Type::ExitPopup ||
           type == Type::FadeOutPopup;
}

void UIEnterExitAnimations::SetAlpha(engine::GameObject& object, float alpha) {
    // A renderer takes precedence: all its materials get the alpha and a nine-slice on the same
    // object is not touched.
    if (auto* renderer = object.getComponent<engine::render::Renderer>()) {
        for (const auto& material : renderer->materials()) material->setAlpha(alpha);
        return;
    }
    if (auto* slice = object.getComponent<UINineSlice>()) {
        slice->color.a = alpha;
        slice->ApplyParameters();
    }
}

void UIEnterExitAnimations::awake() { BuildDictionary(); }

void UIEnterExitAnimations::remapReferences(const engine::ReferenceRemap& remap) {
    for (auto& object : objectsToMove) remap.remap(object);
}

// Copies the records into slots by type. When two records share a type the later one wins, and a
// type outside the range is dropped. Later edits to the list have no effect until this runs again.
void UIEnterExitAnimations::BuildDictionary() {
    animationsDictionary_ = {};
    for (const AnimationData& record : animations) {
        const auto index = static_cast<std::size_t>(record.type);
        if (index < kTypes) animationsDictionary_[index] = record;
    }
    dictionaryBuilt_ = true;
}

const UIEnterExitAnimations::AnimationData* UIEnterExitAnimations::Record(AnimationType type) {
    // Lets an animation be asked for before awake has run.
    if (!dictionaryBuilt_) BuildDictionary();
    const auto index = static_cast<std::size_t>(type);
    if (index >= kTypes || !animationsDictionary_[index]) return nullptr;
    return &*animationsDictionary_[index];
}

void UIEnterExitAnimations::StartEnterExitAnimation(AnimationType type) {
    // A move tween is given only its end, so the object must first stand where the exit would have
    // left it.
    if (const std::optional<Type> exit = ExitResetBy(type)) ResetEnterExitAnimation(*exit);
    const AnimationData* record = Record(type);
    if (!record) return;
    // A record delay of 0.2 with 1.5 extra and a factor of -0.7 gives 1.0 s.
    const float delay = record->delay + additionalDelay_ + DurvantUITransitionManager::delayFactor;
    for (const auto& object : objectsToMove)
        if (object) Play(*object, *record, delay);
    // The extra delay serves one start and must not carry over to the next plain one.
    additionalDelay_ = 0;
}

void UIEnterExitAnimations::StartEnterExitAnimationWithParameters(AnimationType type, float additionalDelay) {
    additionalDelay_ = additionalDelay;
    StartEnterExitAnimation(type);
}

void UIEnterExitAnimations::Play(engine::GameObject& object, const AnimationData& record, float delay) {
    auto& tweens = engine::tween::tweens();
    // For fades the axis text only tells whether endPoint is used as the visible alpha. With an
    // axis and an endPoint of 0.6, a fade-out runs from 0.6 to 0; without an axis it runs from 1
    // to 0.
    const bool hasFarAlpha = !record.coordinateToMove.empty();
    engine::tween::Tween tween;
    if (IsFadeIn(record.type) || IsFadeOut(record.type)) {
        const float far = hasFarAlpha ? record.endPoint : 1.0f;
        const float from = IsFadeIn(record.type) ? 0.0f : far, to = IsFadeIn(record.type) ? far : 0.0f;
        // The object may be destroyed while the tween runs, so the callback holds a reference it
        // can test.
        engine::Ref<engine::GameObject> target(&object);
        tween = tweens.value(object, from, to, record.duration, [target](float alpha) {
            if (target) SetAlpha(*target, alpha);
        });
    } else if (record.coordinateToMove == "x") {
        tween = tweens.moveLocalX(object, record.endPoint, record.duration);
    } else if (record.coordinateToMove == "y") {
        tween = tweens.moveLocalY(object, record.endPoint, record.duration);
    } else {
        return;  // a move without an axis has nothing to do
    }
    tween.delay(delay).ease(record.easingType).unscaledTime();
    // The count is shared by all copies of the callback and goes back with the last one. Objects
    // inactive in the hierarchy are not waited for.
    if (IsCounted(record.type) && object.activeInHierarchy())
        tween.onComplete([count = std::make_shared<CountedTween>()] {});
}

void UIEnterExitAnimations::ResetEnterExitAnimation(AnimationType type) {
    const AnimationData* record = Record(type);
    // Without a record nothing is reset, not even a fade, though its alpha doesn't come from the
    // record.
    if (!record) return;
    for (const auto& object : objectsToMove) {
        if (!object) continue;
        if (IsFadeIn(type) || IsFadeOut(type)) {
            SetAlpha(*object, IsFadeIn(type) ? 1.0f : 0.0f);
            continue;
        }
        engine::Vec3 position = object->transform().localPosition();
        if (record->coordinateToMove == "x") position.x = record->endPoint;
        else if (record->coordinateToMove == "y") position.y = record->endPoint;
        else continue;
        object->transform().setLocalPosition(position);
    }
}

void UIEnterExitAnimations::StopRunningAnimations() {
    for (const auto& object : objectsToMove)
        if (object) engine::tween::tweens().stop(*object);
    // This clears the count for every instance, so exits running elsewhere are no longer waited
    // for.
    ResetAnimationsCounter();
}

engine::Routine UIEnterExitAnimations::EnablePlayerInput(float duration) {
    co_await engine::seconds(duration);
    // Looked up after the wait, as the manager may have gone in the meantime.
    if (UIManager* ui = UIManager::Instance()) ui->disableInputs = false;
}
