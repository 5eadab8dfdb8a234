#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIButton;
class UINineSlice;
class UITextField;

namespace engine::render {
class SpriteRenderer;
}

// The level bar "TopLeftObjects/LevelBar": level number, experience of the threshold, a fill that
// can animate a gain through level-ups, and the player's picture; a click opens the rank ladder.
// An animated gain never loses experience: whatever it has not added yet lands when it ends, is
// stopped, or gives way to another gain.
class UILevelBar : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("UpdateFacebookButtonText", &UILevelBar::UpdateFacebookButtonText);
        c.message("Signal_OnLevelBarClicked", &UILevelBar::Signal_OnLevelBarClicked);
    }

    void UpdateExperienceBarImmediatly(int experienceGained);
    // Fills at `speed` width units per second of the master clock, after `delay` seconds.
    void UpdateExperienceBarAnimated(float delay, int experienceGained, float speed);
    // Replays a gain the profile already holds: the fill runs from where it stood before the gain
    // (the level's start when the gain raised the level) to the profile's experience, adding
    // nothing.
    void ShowExperienceGainAnimated(float delay, int experienceGained, float speed);
    void SetExperienceBarValue(int experience);
    void SetLevelText();
    // The rest of a running or waiting gain lands at once.
    void StopExperienceLevelAnimation();
    void PauseExperienceLevelAnimation() { pauseAnimation = true; }
    void ResumeExperienceLevelAnimation() { pauseAnimation = false; }
    float GetLevelBarProgress() const;
    void UpdateAvatarPicture();
    void UpdateFacebookButtonText();
    void Signal_OnLevelBarClicked(UIButton* button);

    bool AnimationRunning() const { return startedAnimation; }
    bool GainWaiting() const { return delayedGainWaiting; }
    float FillWidth() const;
    float TotalBarWidth() const { return totalBarWidth; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void StartFill(int experienceGained);
    void StartReplay(int experienceGained);
    void AnimationStep(float dt);
    void LevelUpInsideAnimation();
    void LandPendingGain();
    void ShowProfileProgress();
    bool AtMaxLevel() const;

    engine::Ref<UITextField> tfLevelValue, tfCompleteLevel;
    engine::Ref<UINineSlice> expBar;
    engine::Ref<engine::GameObject> expBarObject;  // "Bar/bar_green_bg"
    float totalBarWidth = 0;
    float animatedExperienceDelay = 0;
    bool delayedGainWaiting = false;
    float animatedExperienceSpeed = 1;
    bool startedAnimation = false;
    float animatedExperienceValue = 0;
    float goalBarScale = 0;
    int currentExperienceGained = 0;  // of the running or waiting gain, not yet in the profile
    bool replayOnly = false;          // the running or waiting gain is in the profile already
    engine::Ref<engine::GameObject> particleEffect;
    engine::Ref<engine::render::SpriteRenderer> userPictureSpriteRenderer;
    bool pauseAnimation = false;
};
