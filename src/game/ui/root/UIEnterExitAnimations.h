#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Easing.h"

namespace engine {
class GameObject;
}

// Slides interface elements in and out and fades them. The scene gives each component the objects
// to move and one record per animation type; "StartEnterExitAnimation" plays a type on every
// object, "ResetEnterExitAnimation" puts them at its end at once. Every exit and fade-out started
// on a visible object holds one count of the class-wide activeAnimationsCounter until its tween is
// over, and page changes wait for the counter to come back to 0. The tweens run in real time, so
// popups animate while the game clock is paused.
class UIEnterExitAnimations : public engine::Component {
public:
    enum class AnimationType : std::int32_t {
        EnterNavBar = 0,
        ExitNavBar = 1,
        FadeIn = 2,
        FadeOut = 3,
        EnterPage = 4,
        ExitPage = 5,
        EnterPopup = 6,
        ExitPopup = 7,
        FadeInPopup = 8,
        FadeOutPopup = 9,
        EnterRewardNavBar = 10,
        ExitRewardNavBar = 11,
        NextPageStepEnter = 12,
        NextPageStepExit = 13,
    };

    struct AnimationData {
        AnimationType type = AnimationType::EnterNavBar;
        float endPoint = 0;            // a move's local coordinate; a fade's far alpha when coordinateToMove is set
        float duration = 0;            // seconds
        std::string coordinateToMove;  // "x" or "y" for a move; empty for a fade over the full range
        float delay = 0;               // seconds
        engine::tween::Ease easingType = engine::tween::Ease::Linear;
    };

    static void describe(auto& c) {
        c.message("StartEnterExitAnimation", &UIEnterExitAnimations::StartEnterExitAnimation);
        c.message("ResetEnterExitAnimation", &UIEnterExitAnimations::ResetEnterExitAnimation);
        c.message("ResetAnimationsCounter", &UIEnterExitAnimations::OnResetAnimationsCounter);
        c.message("setAlpha", &UIEnterExitAnimations::setAlpha);
        c.message("StopRunningAnimations", &UIEnterExitAnimations::StopRunningAnimations);
        c.routine("EnablePlayerInput", &UIEnterExitAnimations::EnablePlayerInput);
    }

    // Counted tweens that have started and not yet ended, of every instance.
    static int ActiveAnimationsCounter() { return activeAnimationsCounter_; }
    // Forgets the tweens counted so far: their ends no longer count down.
    static void ResetAnimationsCounter();
    static bool IsCounted(AnimationType type);
    // The alpha of an object: its renderer's material colours, or else its nine-slice's colour.
    static void SetAlpha(engine::GameObject& object, float alpha);

    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> objectsToMove;  // empty entries are skipped
    std::vector<AnimationData> animations;                      // at most one per type

    void StartEnterExitAnimation(AnimationType type);
    // Plays the type with `additionalDelay` seconds added to its record's delay, this time only.
    void StartEnterExitAnimationWithParameters(AnimationType type, float additionalDelay);
    void ResetEnterExitAnimation(AnimationType type);
    void setAlpha(float alpha) { SetAlpha(gameObject(), alpha); }
    // Stops every tween on the objects; their counts are given back and the counter is zeroed.
    void StopRunningAnimations();

    void awake() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    class CountedTween;

    static constexpr std::size_t kTypes = 14;

    void OnResetAnimationsCounter() { ResetAnimationsCounter(); }
    const AnimationData* Record(AnimationType type);
    void BuildDictionary();
    void Play(engine::GameObject& object, const AnimationData& record, float delay);
    engine::Routine EnablePlayerInput(float duration);

    static inline int activeAnimationsCounter_ = 0;
    static inline int counterGeneration_ = 0;  // raised at every reset

    std::array<std::optional<AnimationData>, kTypes> animationsDictionary_;  // by type
    bool dictionaryBuilt_ = false;
    float additionalDelay_ = 0;
};
