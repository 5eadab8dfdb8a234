/*
 * Shows the profile's level and experience as text and a fill, and lets a gain run along that
 * fill. An animated gain either adds experience when it lands or replays experience the profile
 * already has; both kinds share one pending slot made of the started, waiting and replay flags and
 * the remaining amount. update() counts down the delay, StartFill() or StartReplay() sets the
 * start and goal widths, AnimationStep() moves towards the goal, and LandPendingGain() closes the
 * slot. Starting another animated gain closes the slot first, so at most one is pending.
 */
#include "game/ui/shared/UILevelBar.h"

#include <algorithm>
#include <utility>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/run/MasterClock.h"
#include "game/ui/shared/PagesLink.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/SocialUILink.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

namespace {

PlayerPersistentData& Profile() { return PlayerPersistentData::Instance(); }

std::string OfThreshold(int experience, int threshold) {
    return SharedUI::FormatTextNumber(experience) + "/" + SharedUI::FormatTextNumber(threshold);
}

}  // namespace

void UILevelBar::awake() {
    tfLevelValue = SharedUI::ChildComponent<UITextField>(gameObject(), "tfLevelValue");
    tfCompleteLevel = SharedUI::ChildComponent<UITextField>(gameObject(), "tfCompleteLevel");
    expBarObject = SharedUI::Child(gameObject(), "Bar/bar_green_bg");
    expBar = expBarObject ? expBarObject->getComponent<UINineSlice>() : nullptr;
    if (expBar) expBar->width = 0;
    // The full width comes from the top background. Without that object it stays 0, which is why
    // the divisions by it are guarded.
    if (const UINineSlice* top = SharedUI::ChildComponent<UINineSlice>(gameObject(), "Bar/bar_top_bg"))
        totalBarWidth = top->width;
    particleEffect = SharedUI::Child(gameObject(), "FxStars2D");
    userPictureSpriteRenderer = SharedUI::ChildComponent<engine::render::SpriteRenderer>(gameObject(), "fb_user");
}

void UILevelBar::onEnable() {
    UpdateExperienceBarImmediatly(0);
    UpdateAvatarPicture();
}

bool UILevelBar::AtMaxLevel() const {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader && Profile().Level() >= loader->GetMaxPlayerLevel();
}

float UILevelBar::FillWidth() const { return expBar ? expBar->width : 0; }

// Taken from the animation's value, not from the drawn width: it keeps its last value after a fill
// has ended, and an immediate update does not move it.
float UILevelBar::GetLevelBarProgress() const {
    return totalBarWidth > 0 ? animatedExperienceValue / totalBarWidth : 0;
}

void UILevelBar::SetLevelText() {
    SharedUI::SetText(tfLevelValue.get(), SharedUI::FormatTextNumber(Profile().Level()));
    SharedUI::SetText(tfCompleteLevel.get(), OfThreshold(Profile().Experience(), Profile().NextExperienceLevelThreshold()));
}

// Zero experience hides the fill object, so StartFill() and StartReplay() have to switch it on
// again after coming through here.
void UILevelBar::ShowProfileProgress() {
    SharedUI::SetActive(expBarObject.get(), Profile().Experience() > 0);
    SetLevelText();
    if (expBar) expBar->width = std::clamp(Profile().CurrentExperiencePerc() * totalBarWidth, 0.0f, totalBarWidth);
}

void UILevelBar::UpdateExperienceBarImmediatly(int experienceGained) {
    if (AtMaxLevel()) return;
    if (startedAnimation || delayedGainWaiting) LandPendingGain();
    Profile().UpdateExperiencePoints(experienceGained, true);
    ShowProfileProgress();
}

void UILevelBar::LandPendingGain() {
    // Both flags must be down before the call at the end, because UpdateExperienceBarImmediatly()
    // lands a pending gain itself and the two would otherwise call each other without end.
    startedAnimation = false;
    delayedGainWaiting = false;
    // The profile already holds a replayed gain, so its amount is dropped and only the display
    // catches up; adding it here would count it twice.
    if (std::exchange(replayOnly, false)) {
        currentExperienceGained = 0;
        ShowProfileProgress();
        return;
    }
    UpdateExperienceBarImmediatly(std::exchange(currentExperienceGained, 0));
}

void UILevelBar::SetExperienceBarValue(int experience) {
    // Experience counts within the current level: with a threshold of 100, a value of 120 is
    // stored as 20, while 99 stays 99.
    if (experience >= Profile().NextExperienceLevelThreshold()) experience -= Profile().NextExperienceLevelThreshold();
    Profile().SetExperience(experience);
    ShowProfileProgress();
}

void UILevelBar::StopExperienceLevelAnimation() { LandPendingGain(); }

void UILevelBar::UpdateExperienceBarAnimated(float delay, int experienceGained, float speed) {
    animatedExperienceSpeed = speed;
    // The previous gain has to land while currentExperienceGained still holds its amount, so the
    // new amount is stored only at the end of this method.
    if (startedAnimation || delayedGainWaiting) LandPendingGain();
    if (delay > 0) {
        animatedExperienceDelay = delay;
        delayedGainWaiting = true;
    } else {
        StartFill(experienceGained);
    }
    currentExperienceGained = experienceGained;
}

void UILevelBar::ShowExperienceGainAnimated(float delay, int experienceGained, float speed) {
    if (startedAnimation || delayedGainWaiting) LandPendingGain();
    if (AtMaxLevel() || experienceGained <= 0) return;
    animatedExperienceSpeed = speed;
    replayOnly = true;
    currentExperienceGained = experienceGained;
    if (delay > 0) {
        animatedExperienceDelay = delay;
        delayedGainWaiting = true;
    } else {
        StartReplay(experienceGained);
    }
}

// Converts points to bar width. With a width of 4, a threshold of 200, 50 experience and a gain of
// 30, a point is 0.02 wide and the fill runs from 0.4 to 1.0. A gain of 80 exceeds the 50 points
// of this level, so the start is held at 0.
void UILevelBar::StartReplay(int experienceGained) {
    ShowProfileProgress();
    SharedUI::SetActive(expBarObject.get(), true);
    startedAnimation = true;
    const int threshold = Profile().NextExperienceLevelThreshold();
    const int experience = Profile().Experience();
    const float perPoint = threshold > 0 ? totalBarWidth / static_cast<float>(threshold) : 0;
    animatedExperienceValue = static_cast<float>(std::max(experience - experienceGained, 0)) * perPoint;
    goalBarScale = static_cast<float>(experience) * perPoint;
    if (expBar) expBar->width = std::clamp(animatedExperienceValue, 0.0f, totalBarWidth);
}

// The goal is deliberately not clamped, since a goal beyond the full width is what marks a
// level-up. With a width of 4, a threshold of 100, 60 experience and a gain of 70, the fill starts
// at 2.4 and aims for 5.2.
void UILevelBar::StartFill(int experienceGained) {
    UpdateExperienceBarImmediatly(0);
    SharedUI::SetActive(expBarObject.get(), true);
    startedAnimation = true;
    animatedExperienceValue = Profile().CurrentExperiencePerc() * totalBarWidth;
    const int threshold = Profile().NextExperienceLevelThreshold();
    goalBarScale = threshold > 0 ? totalBarWidth * static_cast<float>(experienceGained + Profile().Experience()) /
                                       static_cast<float>(threshold)
                                 : totalBarWidth;
}

void UILevelBar::update() {
    // A pause holds the waiting delay as well as the running fill.
    if (pauseAnimation) return;
    const float dt = MasterDeltaTime();
    if (startedAnimation) AnimationStep(dt);
    if (delayedGainWaiting) {
        animatedExperienceDelay -= dt;
        if (animatedExperienceDelay <= 0) {
            // Cleared before the start, because StartFill() refreshes through
            // UpdateExperienceBarImmediatly(), which would land the gain at once if it still
            // counted as waiting.
            delayedGainWaiting = false;
            replayOnly ? StartReplay(currentExperienceGained) : StartFill(currentExperienceGained);
        }
    }
}

void UILevelBar::AnimationStep(float dt) {
    animatedExperienceValue += dt * animatedExperienceSpeed;
    const float width = std::clamp(animatedExperienceValue, 0.0f, totalBarWidth);
    if (expBar) expBar->width = width;
    const int threshold = Profile().NextExperienceLevelThreshold();
    const float share = totalBarWidth > 0 ? width / totalBarWidth : 0;
    // The shown number follows the drawn width and is cut to a whole number: half the bar at a
    // threshold of 150 reads 75.
    SharedUI::SetText(tfCompleteLevel.get(), OfThreshold(static_cast<int>(share * static_cast<float>(threshold)), threshold));
    // Both conditions are needed: a goal exactly at the full width is left to the landing below.
    // The level-up comes first because it resets the value and the goal that the landing test
    // compares.
    if (animatedExperienceValue > totalBarWidth && goalBarScale > totalBarWidth) LevelUpInsideAnimation();
    if (animatedExperienceValue >= goalBarScale) LandPendingGain();
}

void UILevelBar::LevelUpInsideAnimation() {
    const int toLevel = Profile().NextExperienceLevelThreshold() - Profile().Experience();
    // Goes straight to the profile, since UpdateExperienceBarImmediatly() would land the whole
    // remaining gain while the animation is running.
    Profile().UpdateExperiencePoints(toLevel, true);
    animatedExperienceValue = 0;
    // Continuing the gain of 70 from 60 of 100, 40 points finish the level and 30 remain. The goal
    // is then measured against the new threshold and may again lie beyond the bar, so a large gain
    // passes through several levels, one per step.
    currentExperienceGained -= toLevel;
    if (particleEffect)
        if (auto* particles = particleEffect->getComponent<engine::render::ParticleSystem>()) particles->play();
    SetLevelText();
    const int threshold = Profile().NextExperienceLevelThreshold();
    goalBarScale = threshold > 0 ? totalBarWidth * static_cast<float>(Profile().Experience() + currentExperienceGained) /
                                       static_cast<float>(threshold)
                                 : 0;
}

void UILevelBar::UpdateAvatarPicture() {
    SocialUILink* social = SocialUILink::Installed();
    if (!social || !userPictureSpriteRenderer) return;
    userPictureSpriteRenderer->sprite = social->GetPicture();
    social->ScaleAvatarSpriteRenderer(*userPictureSpriteRenderer);
}

void UILevelBar::UpdateFacebookButtonText() {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn()) UpdateAvatarPicture();
}

void UILevelBar::Signal_OnLevelBarClicked(UIButton*) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const PagesLink* pages = PagesLink::Installed();
    // The click is ignored while the wheel spins in the front popup or the reward page is in its
    // first step.
    const bool spinning = SharedUI::FrontPopupName(*ui) == "WheelPopup" && pages && pages->WheelIsSpinning();
    const bool firstRewardStep = ui->ActivePageName() == "RewardPage" && pages && pages->RewardPageFirstStep();
    if (spinning || firstRewardStep) return;
    SharedUI::OpenPopup("RankBarPopup");
    if (UIPopup* ladder = ui->GetPopup("RankBarPopup")) {
        SharedUI::SetText(SharedUI::ChildComponent<UITextField>(ladder->gameObject(), "content/popupTitle"),
                          SharedUI::Translate("rank_bar_title"));
        engine::broadcast(ladder->gameObject(), "InitRankScroller", true);
    }
}
