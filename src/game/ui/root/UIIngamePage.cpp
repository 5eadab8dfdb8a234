/*
 * Turns the state of the current run into what the in-run page shows. awake and onEnable look up
 * the scene objects, and Signal_OnEnter and Signal_OnExit set and clear what belongs to one run.
 * Messages such as OnTurboBonusCollected or OnScoreMultiplierChange change member state between
 * frames. lateUpdate then refreshes shared run data, advances the animated values, rereads the
 * counters at a slower pace and hands the whole page to the widgets. Fades, bounces and refreshes
 * run on master time, while the tutorial's blinking runs on UI time. Managers can be absent, so
 * they are tested before use.
 */
#include "game/ui/root/UIIngamePage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DurvantUtils.h"
#include "core/TimeManager.h"
#include "core/level/LevelRoot.h"
#include "core/math/QRTEasing.h"
#include "data/DurvantDataLoader.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/MasterClock.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/audio/DurvantSoundsManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerDraft.h"
#include "game/vehicle/PlayerInputs.h"
#include "game/vehicle/PlayerKinematics.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFlyer.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

namespace {

// The keys are string literals, so the view stays valid for as long as the page keeps it in
// specialPowerText_. A type without a hint gives an empty view, which ActivateSpecialPowerText
// turns into an empty text.
std::string_view PowerTextKey(TrasformType type) {
    switch (type) {
        case TrasformType::Bigfoot: return "destroy_them_all";
        case TrasformType::Tank: return "tap_to_shoot";
        case TrasformType::Firetruck: return "tap_to_cannon";
        case TrasformType::Ufo: return "ufo_active";
        case TrasformType::Plane: return "plane_active";
        default: return {};
    }
}

bool TutorialActive() {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    return tutorial && tutorial->TutorialActive();
}

// Without a data loader the key itself is shown, so a text is never left blank for that reason.
std::string Translate(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

std::string Formatted(int number) {
    std::string text;
    UIRoot::FormatNumber(number, text);
    return text;
}

// The product is cut toward zero, not rounded, so a shown metre appears only once it is complete.
int ShownMeters(int worldMetres) { return static_cast<int>(static_cast<float>(worldMetres) * DurvantUtils::ToDurvantMeters); }

}  // namespace

void UIIngamePage::FormatCountdown(float seconds, std::string& out) {
    // Negative time counts as 0 and fractions are dropped, so the last second reads "00''" until
    // the time is really over.
    const int whole = static_cast<int>(std::max(seconds, 0.0f));
    char text[24];
    if (whole >= 60) std::snprintf(text, sizeof text, "%d:%02d''", whole / 60, whole % 60);
    else std::snprintf(text, sizeof text, "%02d''", whole);
    out.assign(text);
}

// Compares whole seconds, which leaves a one-second band that changes nothing. With the limit at
// 5, 4.9 s becomes 4 and turns the warning on, 6.0 s turns it off, and anything from 5.0 to 5.9 s
// returns warningShown. The caller must therefore pass in the last result.
bool UIIngamePage::CountdownWarning(float seconds, bool warningShown) {
    const float whole = static_cast<float>(static_cast<int>(std::max(seconds, 0.0f)));
    if (whole < TIME_RED_TIMEOUT) return true;
    if (whole > TIME_RED_TIMEOUT) return false;
    return warningShown;
}

float UIIngamePage::CheckpointFill(int distanceLeft, int baseDistance, bool runStarted) {
    // No base distance means nothing to divide by, and the bar counts as full.
    if (baseDistance == 0) return 1;
    int left = distanceLeft;
    // With a base of 500 and 1300 left, the remainder is 300 and the fill 1 - 300/500 = 0.4.
    // Before the start the remainder is not taken, so the same 1300 gives a negative value that is
    // clamped to an empty bar.
    if (left > baseDistance && runStarted) left %= baseDistance;
    return std::clamp(1.0f - static_cast<float>(left) / static_cast<float>(baseDistance), 0.0f, 1.0f);
}

float UIIngamePage::ComboFill(float fullWidth, bool inDraft, float draftTimer, float draftDuration) {
    // A negative timer during a draft means its end countdown has not begun, so the bar is full.
    // Outside a draft a negative timer clamps to 0. With a width of 2, a timer of 0.5 and a
    // duration of 2, the share is 0.5 and the result 1.
    const float width = inDraft && draftTimer < 0 ? fullWidth : fullWidth * draftTimer / draftDuration;
    return 2 * std::clamp(width, 0.0f, fullWidth);
}

void UIIngamePage::awake() {
    instance_ = this;
    onEnter.RemoveTarget(&gameObject(), "Signal_OnEnter");  // a copy brings the original's target along
    onEnter.AddTarget(&gameObject(), "Signal_OnEnter");
    onExit.RemoveTarget(&gameObject(), "Signal_OnExit");
    onExit.AddTarget(&gameObject(), "Signal_OnExit");
    widgets_.Find(transform());
    // Needs the widgets found on the line before. OnTurboActive and OnTurboBarUpdate scale
    // everything from this width.
    fullBarWidth_ = widgets_.TurboBarWidth();
    FindPauseButtons();
    UIPage::awake();
}

void UIIngamePage::onDestroy() {
    UIPage::onDestroy();
    // Another page may have taken the instance in its own awake, and destroying this one must not
    // clear that.
    if (instance_ == this) instance_ = nullptr;
}

void UIIngamePage::onEnable() {
    UIPage::onEnable();
    const UIManager* ui = UIManager::Instance();
    // Only the active page prepares itself; being enabled for another reason leaves its lookups
    // and state as they were.
    if (!ui || ui->ActivePage() != this) return;
    FindTextFields();
    if (!pauseButton_ || !resumeButton_) FindPauseButtons();
    FindPlayer();
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) fbAdviseDuration_ = loader->GetFBAdviseDuration();
    fbAdviseText_ = Field("FbAdviseText");
    fbAdviseText2_ = Field("FbAdviseText/FbAdviseText2");
    fbAdviseAnim_ = fbAdviseText_ ? fbAdviseText_->getComponent<engine::render::Animation>() : nullptr;
    engine::Transform* coinIcon = transform().find("Status/CoinsIcon");
    coinsAnim_ = coinIcon ? coinIcon->gameObject().getComponent<engine::render::Animation>() : nullptr;
    if (fbAdviseText_) fbAdviseText_->gameObject().setActive(false);
    fbAdviseTimer_ = -1;
    for (const char* path : {"TopLeft/ProgressBarHorizontal/pointer/CpMeters", "Status/Meters"}) SetText(Field(path), Translate("meters_short"));
    SetText(Field("TutorialHorizontal"), Translate("popup_tutorial_title"));
    SetText(Field("TapToContinueText"), Translate("popup_tutorial_tap"));
    multiplierText_ = Translate("combo") + " 1";
    comboBarShown_ = multiplierShown_ = specialCarTextShown_ = false;
    // Bolts held by the run survive hiding and showing the page, because they are read back from
    // the gameplay's counter.
    ResetTurboIndicators();
    if (const UISharedData* shared = SharedData())
        SetText(fields_.cpDistance, Formatted(ShownMeters(shared->MaxCheckpointDistance())));
    ShowMeters(0);
    // UpdateArrowsButtonsAlpha stops at the final alpha, so a new fade needs this value back at
    // the start as well as the start time cleared in Signal_OnEnter.
    currentButtonsAlpha_ = startButtonsAlpha;
    startComboFadeOut_ = false;
    UpdateIngameCoinsText();
    UpdateCpDistanceData();
    UpdateTime();
}

void UIIngamePage::FindPauseButtons() {
    auto button = [this](std::string_view path) -> engine::Ref<UIButton> {
        engine::Transform* found = transform().find(path);
        return found ? found->gameObject().getComponent<UIButton>() : nullptr;
    };
    pauseButton_ = button("ButtonsBar/PauseButton");
    resumeButton_ = button("ButtonsBar/ResumeButton");
}

engine::Ref<UITextField> UIIngamePage::Field(std::string_view path) {
    engine::Transform* found = transform().find(path);
    return found ? found->gameObject().getComponent<UITextField>() : nullptr;
}

void UIIngamePage::FindTextFields() {
    fields_.time = Field("Time/TextField");
    fields_.meters = Field("Status/MetersValue");
    fields_.coins = Field("Status/Coins");
    fields_.cpDistance = Field("TopLeft/ProgressBarHorizontal/pointer/CpDistance");
}

// After a special vehicle swap the car is a new object.
void UIIngamePage::FindPlayer() {
    engine::GameObject* car = engine::findWithTag("Player");
    // The draft component is looked up again only when the tagged object changes, which keeps the
    // per-frame call short. With no car both references become empty.
    if (car == player_.get()) return;
    player_ = car;
    playerDraft_ = car ? car->getComponent<PlayerDraft>() : nullptr;
}

void UIIngamePage::SetText(const engine::Ref<UITextField>& field, const std::string& text) {
    // An unchanged text returns before ApplyParameters, so refreshing a field often costs only a
    // comparison. A field that the scene lacks is skipped, which lets callers pass lookups
    // untested.
    if (!field || field->text == text) return;
    field->text = text;
    field->ApplyParameters();
}

// The component is looked up on first use and then kept. While the root or the component is
// missing the result is null and the next call tries again.
UISharedData* UIIngamePage::SharedData() {
    if (!sharedData_)
        if (UIRoot* root = UIRoot::Instance()) sharedData_ = root->getComponent<UISharedData>();
    return sharedData_.get();
}

// Entering the page starts the run's time; at distance 0 it is a new run. A pause held by a
// pausing popup (the save-me popup hides and shows the page) stays.
void UIIngamePage::Signal_OnEnter() {
    const UIManager* ui = UIManager::Instance();
    if (TimeManager* time = TimeManager::Instance();
        time && time->MasterSource()->IsPaused() && !(ui && ui->PausingPopupInStack()))
        time->MasterSource()->Resume();
    HideOffRunElements();
    // Below 0 means the fade has not begun; its start is taken on the first frame after the
    // gameplay starts.
    startChangeAlphaTime_ = -1;
    ActivateResumeButton(false);
    // Turning the blink off clears both sides whatever side is given, so the tutorial's two calls
    // below start from rest.
    ActivateArrowBlink(false, 0);
    if (TutorialActive()) {
        ActivateArrowBlink(true, -1);
        ActivateArrowBlink(true, 1);
    }
    DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (gameplay) engine::send(gameplay->gameObject(), "OnInitGameplayTime");
    const PlayerKinematics* car = gameplay ? gameplay->PlayerKinematics() : nullptr;
    // A distance above 0 means the page was shown again in the middle of a run, and the shared
    // counters and the bar must then keep their values.
    if (car && car->Distance() == 0) {
        if (UISharedData* shared = SharedData()) shared->OnRestartRace();
        cpDistanceText_.clear();
        SetText(fields_.cpDistance, cpDistanceText_);
        cpFill_ = 0;
        pointerX_ = 0;
        // The mission panel left the last run's screen when its mission passed.
        if (missionStatus)
            engine::send(*missionStatus, "ResetEnterExitAnimation", UIEnterExitAnimations::AnimationType::EnterPage);
    }
    const bool tutorial = TutorialActive();
    ActivateArrows(!tutorial, -1);
    ActivateArrows(!tutorial, 1);
    if (tutorial) ActivateTapToContinue(false);
    SetProgressBarVisibility(!tutorial);
    if (missionStatus) missionStatus->setActive(false);
    if (missionStatusPassed) missionStatusPassed->setActive(false);
    UpdateMissionLateralPanel();
}

// The run's screen is this page alone: whichever way the run was entered, the bars of the other
// pages (and their buttons over the touch zones) are gone.
void UIIngamePage::HideOffRunElements() {
    UIRoot* root = UIRoot::Instance();
    if (!root) return;
    root->ShowCommonPageElements(false, false, false, false, false);
    root->ShowPagesMarks(false, 0, 0);
    root->ShowRewardBar(false, false);
}

// Leaving the page ends the run's on-screen pieces and resets what follows the run.
void UIIngamePage::Signal_OnExit() {
    DestroyPlayerComboFlyier();
    DestroyLiveNewsFlyer();
    if (UIRoot* root = UIRoot::Instance()) root->ActivateBackground(true);
    if (DurvantGameplay* gameplay = DurvantGameplay::Instance()) gameplay->DestroyFriendMarkers();
    // CountdownWarning repeats its last value at exactly the limit, so a warning left on could
    // carry over into the next run.
    timeWarning_ = false;
    OnDestroyTimeStoppedFlyer();
    if (LevelRoot* level = LevelRoot::Instance()) engine::broadcast(level->gameObject(), "OnReset");
}

// Once the race runs the arrows fade from startButtonsAlpha to finishButtonAlpha in
// alphaChangingPeriod seconds of master time.
void UIIngamePage::UpdateArrowsButtonsAlpha() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay || !gameplay->Gameplaystarted()) return;
    if (startChangeAlphaTime_ < 0) startChangeAlphaTime_ = MasterClockTime();
    // Once the final alpha is reached the value is left alone, so the easing is not asked for
    // times far beyond its period.
    if (currentButtonsAlpha_ <= finishButtonAlpha) return;
    // The arguments are the time elapsed, the start value 1, the change of -0.9 and the length of
    // 5 s.
    currentButtonsAlpha_ = QRT::Math::QRTEasing::EaseNone(MasterClockTime() - startChangeAlphaTime_, startButtonsAlpha,
                                                         finishButtonAlpha - startButtonsAlpha, alphaChangingPeriod);
}

void UIIngamePage::lateUpdate() {
    // Comes first because the refreshes below read the shared data. FindPlayer follows for the
    // same reason: the combo bar needs the draft of the current car.
    if (UISharedData* shared = SharedData()) shared->UpdateSharedData();
    FindPlayer();
    UpdateFBAdvise();
    UpdateWrongWay();
    UpdateComboBar();
    UpdateArrowsButtonsAlpha();
    UpdateArrowsButtonsBlink();
    UpdateTutorialBlinking();
    updateTimer_ -= MasterDeltaTime();
    if (updateTimer_ < 0) {
        // The timer restarts from the full period and drops any overshoot, so a long frame causes
        // one refresh and not several.
        updateTimer_ = kSlowRefreshPeriod;
        SlowRefresh();
    }
    UpdateMissionBounce();
    // Stays last, so that the widgets draw the state which the steps above have just set.
    widgets_.Show(*this, MasterClockTime());
}

// The progress value swells and settles back over kBounceSeconds.
void UIIngamePage::UpdateMissionBounce() {
    if (!tfMissionPartial || partialBounceStart_ < 0) return;
    const float left = 1 - (MasterClockTime() - partialBounceStart_) / kBounceSeconds;
    // The scale starts at 1.3, is 1.15 after 0.15 s and ends at exactly 1, since the share left is
    // held at 0. That last write happens before the start time is cleared, so the value does not
    // stay slightly enlarged.
    const float scale = 1 + kBounceGrowth * std::max(left, 0.0f);
    tfMissionPartial->transform().setLocalScale({scale, scale, 1});
    if (left <= 0) partialBounceStart_ = -1;
}

void UIIngamePage::SlowRefresh() {
    UpdateTime();
    if (!TutorialActive()) UpdateCpDistanceData();
    if (const UISharedData* shared = SharedData()) ShowMeters(shared->InterfaceDistance());
    UpdateMissionProgress();
}

void UIIngamePage::ShowMeters(int shownMetres) {
    UIRoot::FormatNumber(shownMetres, metersText_);
    SetText(fields_.meters, metersText_);
}

// Without a gameplay both times are 0: the text reads "00''", the bar is full and the warning is
// off.
void UIIngamePage::UpdateTime() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    const float left = gameplay ? gameplay->GameplayTime() : 0.0f;
    FormatCountdown(left, timeText_);
    SetText(fields_.time, timeText_);
    const float initial = gameplay ? gameplay->InitGameplayTime() : 0.0f;
    if (initial > 0) {
        // Time left beyond the initial amount keeps the bar full; 30 s left of 60 s gives 0.5.
        timeBarScale_ = std::clamp(left / initial, 0.0f, 1.0f);
        timeWarning_ = CountdownWarning(left, timeWarning_);
    } else {
        timeBarScale_ = 1;
        timeWarning_ = false;
    }
}

void UIIngamePage::UpdateCpDistanceData() {
    // While the checkpoint effect plays only the text is replaced. The fill and the pointer keep
    // their last values until the effect ends.
    if (progressBarFx_) {
        cpDistanceText_ = "-0";
        SetText(fields_.cpDistance, cpDistanceText_);
        return;
    }
    const UISharedData* shared = SharedData();
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!shared) return;
    UIRoot::FormatNumber(ShownMeters(shared->CheckpointDistance()), numberText_);
    cpDistanceText_.clear();
    cpDistanceText_.push_back('-');
    cpDistanceText_ += numberText_;
    SetText(fields_.cpDistance, cpDistanceText_);
    cpFill_ = CheckpointFill(shared->CheckpointDistance(), shared->BaseCheckPointDistance(),
                             gameplay && gameplay->Gameplaystarted());
    // A fill of 0.4 puts the pointer at 0.4 * 1.86 = 0.744.
    pointerX_ = cpFill_ * kPointerEndX;
}

void UIIngamePage::StartProgressBarAnimation() {
    progressBarFx_ = true;
    // A second checkpoint within the 3 s must restart the wait; otherwise the first routine would
    // end the new effect early.
    stopRoutine("StopProgressBarAnimation");
    startRoutine(StopProgressBarAnimation(kProgressBarFxSeconds), "StopProgressBarAnimation");
}

engine::Routine UIIngamePage::StopProgressBarAnimation(float duration) {
    co_await engine::seconds(duration);
    progressBarFx_ = false;
}

int UIIngamePage::LitBolts() const {
    return static_cast<int>(std::count(std::begin(boltLit_), std::end(boltLit_), true));
}

void UIIngamePage::OnTurboBonusCollected(int count) {
    if (!TutorialActive()) {
        if (count == 1) LaunchTurboFlyer("two_more");
        else if (count == 2) LaunchTurboFlyer("one_more");
    }
    // The count becomes an index into arrays of three, so values outside 1 to 3 light nothing.
    if (count < 1 || count > turboIndicatorsNumber) return;
    // Bolts granted at once (the save-me bolt makes three) light the ones below too.
    for (int id = 0; id < count - 1; ++id)
        if (!boltLit_[id]) SetIndicatorActive(id, true);
    // Only the newest bolt gets the animation. With count 3 and none lit, bolts 0 and 1 light
    // plainly and bolt 2 animates; bolts already lit are not touched and keep their animation
    // flag.
    SetIndicatorActive(count - 1, true, true);
}

// The id indexes the arrays directly and must be 0 to 2. Turning a bolt off also drops its
// animation flag.
void UIIngamePage::SetIndicatorActive(int id, bool active, bool withAnim) {
    boltLit_[id] = active;
    boltAnimated_[id] = active && withAnim;
}

void UIIngamePage::LaunchTurboFlyer(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    turboFlyerText_ = loader ? loader->GetLocaleString(key) : std::string(key);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // One unit above the run's messages, in the 100-pixels-per-unit units the offsets are given in.
    const engine::Vec3 raise{0, kDesignPixelsPerUnit / ui->pixelsPerUnit, 0};
    // The raise shrinks as the UI's density grows: 100 pixels per unit gives 1 unit, 200 gives
    // 0.5.
    UIFlyer* flyer = ui->PlayFlyer(UIRoot::kSimpleFlyer, gOffset + raise);
    if (!flyer) return;
    if (auto* field = flyer->gameObject().getComponentInChildren<UITextField>(true)) {
        field->text = turboFlyerText_;
        field->ApplyParameters();
    }
}

void UIIngamePage::OnTurboActive(bool active) {
    turboBarVisible_ = active;
    turboBarRatio_ = active ? 1.0f : 0.0f;
    // When the turbo ends the width and the spark keep their last values, which do not matter
    // while the bar is hidden.
    if (active) {
        turboFillWidth_ = fullBarWidth_;
        turboSparkX_ = fullBarWidth_;
    }
}

void UIIngamePage::OnTurboBarUpdate(float ratio) {
    turboBarRatio_ = ratio;
    // The width is held within the bar while the ratio is kept as given. The spark sits at the end
    // of the fill: a full width of 2 and a ratio of 0.25 put both at 0.5.
    turboFillWidth_ = std::clamp(fullBarWidth_ * ratio, 0.0f, fullBarWidth_);
    turboSparkX_ = turboFillWidth_;
}

void UIIngamePage::ResetTurboIndicators() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    const int held = gameplay ? gameplay->TurboCounter() : 0;
    // With two bolts held, ids 0 and 1 light and id 2 goes dark, all without animation.
    for (int id = 0; id < turboIndicatorsNumber; ++id) SetIndicatorActive(id, held >= id + 1);
    turboBarVisible_ = false;
}

void UIIngamePage::OnScoreMultiplierChange(int multiplier) {
    shownMultiplier_ = multiplier;
    // Only the fade is requested here. The last multiplier text stays visible until UpdateComboBar
    // has brought the alpha to 0, and a new positive multiplier cancels the fade and restores full
    // alpha.
    if (multiplier <= 0) {
        startComboFadeOut_ = true;
        return;
    }
    startComboFadeOut_ = false;
    comboBarShown_ = true;
    OnSetAlphaOnCombo(1);
    multiplierText_ = Translate("combo") + " " + Formatted(multiplier);
    multiplierShown_ = true;
}

// The fill follows what is left of the draft; once the combo is reset the bar fades out in 0.5 s
// of master time, but not while a draft still fills it.
void UIIngamePage::UpdateComboBar() {
    // Must run before the fade step: a positive fill sets the alpha back to 1, so the step alone
    // cannot bring it to 0 while a draft lasts. A 0.05 s frame then gives 0.9, and the next frame
    // starts from 1 again.
    UpdateComboFill();
    if (!startComboFadeOut_) return;
    OnSetAlphaOnCombo(comboAlpha_ - kComboFadeRate * MasterDeltaTime());
    if (comboAlpha_ > 0) return;
    startComboFadeOut_ = false;
    comboBarShown_ = false;
    multiplierShown_ = false;
}

void UIIngamePage::UpdateComboFill() {
    const PlayerDraft* draft = playerDraft_.get();
    if (!comboBarShown_ || !draft || draft->DraftUSAActive()) return;
    comboFillWidth_ = ComboFill(widgets_.ComboBarWidth(), draft->IsInDraft(), draft->DraftTimer(), draft->draftDuration);
    if (comboFillWidth_ > 0) comboAlpha_ = 1;
    else if (comboAlpha_ <= 0) comboBarShown_ = false;
}

// The banner shows while the car drives against the traffic, but not in a special vehicle.
void UIIngamePage::UpdateWrongWay() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    const PlayerKinematics* car = gameplay ? gameplay->PlayerKinematics() : nullptr;
    const bool wrongWay = car && car->WrongDirection();
    // The special vehicle only keeps the banner from appearing; one already shown stays until the
    // car drives the right way. The gameplay is known to exist here, because wrongWay can be true
    // only with a car taken from it.
    if (wrongWay && !wrongWayShown_ && !gameplay->IsSpecialCarActive()) wrongWayShown_ = true;
    else if (!wrongWay) wrongWayShown_ = false;
}


void UIIngamePage::ActivateSpecialPowerText(bool active, TrasformType type) {
    specialPowerText_ = active ? PowerTextKey(type) : std::string_view{};
    specialCarText_ = specialPowerText_.empty() ? std::string() : Translate(specialPowerText_);
    specialCarTextShown_ = active;
}

void UIIngamePage::ActivateArrows(bool active, int side) {
    if (side < 0) leftArrow_ = active;
    else if (side > 0) rightArrow_ = active;
    else wholeScreenButton_ = active;
}

void UIIngamePage::ActivateArrowBlink(bool active, int side) {
    if (!active) {
        // Both pulses go back to zero with their flags, so the arrows return to scale 1 and do not
        // freeze half grown.
        leftBlink_ = rightBlink_ = false;
        leftPulse_ = rightPulse_ = {};
    } else if (side < 0) {
        leftBlink_ = true;
        leftPulse_ = {0, 1};
    } else {
        rightBlink_ = true;
        rightPulse_ = {0, 1};
    }
}

float UIIngamePage::UIDeltaTime() {
    const UIManager* ui = UIManager::Instance();
    if (!ui || ui->IsPopupInStack("PausePopup")) return 0;
    return ui->UITimeSource() ? ui->UITimeSource()->DeltaTime() : 0.0f;
}

// The pulse swings between 0 and kPulseMax, and scales the side's upper arrow by 1 + the pulse.
void UIIngamePage::Pulse::Step(float step) {
    // Turning round takes one call in which the timer stands still, and the timer may pass its
    // limit by one step. With steps of 0.007 it goes from 0.098 to 0.105, turns, and then comes
    // back to 0.098. The direction has to be set to 1 by ActivateArrowBlink first.
    if (direction > 0) {
        if (timer <= kPulseMax) timer += step;
        else direction = -1;
    } else {
        if (timer >= 0) timer -= step;
        else direction = 1;
    }
}

void UIIngamePage::UpdateArrowsButtonsBlink() {
    if (!TutorialActive()) return;
    const float step = UIDeltaTime() * kPulseRate;
    if (leftBlink_) leftPulse_.Step(step);
    if (rightBlink_) rightPulse_.Step(step);
}

// While the tutorial runs its title blinks every 0.3 s of UI time; otherwise it is hidden.
void UIIngamePage::UpdateTutorialBlinking() {
    if (!TutorialActive()) {
        tutorialTitleShown_ = false;
        return;
    }
    // The timer is created below 0, so the title appears on the first tutorial frame. With the
    // pause popup open the UI time step is 0 and the title holds its state.
    tutorialBlinkingTimer_ -= UIDeltaTime();
    if (tutorialBlinkingTimer_ >= 0) return;
    tutorialBlinkingTimer_ = kTitleBlinkPeriod;
    tutorialTitleShown_ = !tutorialTitleShown_;
}

void UIIngamePage::ActivateSpecialVehicleTextForTutorial(bool active) {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    specialVehicleTutorialText_ = active && gameplay && gameplay->IsSpecialCarActive();
    // Outside a special vehicle the power hint's visibility is left alone; within one, this call
    // shows or hides it together with the tutorial text.
    if (gameplay && gameplay->IsSpecialCarActive()) specialCarTextShown_ = active;
}

void UIIngamePage::UpdateIngameCoinsText() {
    // Without a gameplay the last count stays on show.
    if (const DurvantGameplay* gameplay = DurvantGameplay::Instance()) shownCoins_ = gameplay->CoinsCollected();
    UIRoot::FormatNumber(shownCoins_, coinsText_);
    SetText(fields_.coins, coinsText_);
    // The icon pulses on every call, even when the number has not changed, including the call from
    // onEnable.
    if (engine::render::Animation* pulse = coinsAnim_.get()) pulse->play();
}

// The seconds left at a checkpoint rise from the middle of the screen.
void UIIngamePage::OnTimeSaved(int seconds) {
    const std::string text = Translate("time_saved") + ": " + Formatted(seconds);
    // A scene without the flyer template still shows the seconds, through the root's simple flyer.
    if (!timeSavedFlyer) {
        if (UIRoot* root = UIRoot::Instance()) root->PlaySimpleFlyer(text, {});
        return;
    }
    // The flyer moves from 0.8 to 3 units up, both shifted by the scene's offset. The data is
    // complete before the copy is started with it.
    UICoinsFlyer::CoinsFlyerData data;
    data.text = text;
    data.initPosition = engine::Vec3{0, 0.8f, 0} + gOffset;
    data.goalPosition = engine::Vec3{0, 3, 0} + gOffset;
    data.scaleSpeed = 2.5f;
    data.timeInIdle = 0.5f;
    StartFlyer(ReusedCopyOf(*timeSavedFlyer, timeSavedFlyers_, transform().position()),
               &UICoinsFlyer::InitializeWithPercentage, data);
}
