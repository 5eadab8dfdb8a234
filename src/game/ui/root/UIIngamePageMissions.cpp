// The in-run page's mission panel, its passed animation and the friends' advice.
#include "game/ui/root/UIIngamePage.h"

#include <algorithm>

#include "game/audio/DurvantSounds.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/MasterClock.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "ui/framework/UITextField.h"

namespace {

// Distances and times grow steadily, so their progress is shown without a bounce.
bool CountsSteadily(MissionType type) {
    // A mission type not listed falls to the default and bounces, so a new type measured in
    // distance or time has to be added here.
    switch (type) {
        case MissionType::DriveForMeters:
        case MissionType::DriveForMetersMedium:
        case MissionType::DriveForMetersHard:
        case MissionType::WrongDirection:
        case MissionType::CentralLaneMeters:
        case MissionType::RightLaneMeters:
        case MissionType::LeftLaneMeters:
        case MissionType::AvoidBarriers:
        case MissionType::CentralLaneUSAFor:
        case MissionType::UseBigfootFor:
        case MissionType::UseTankFor:
        case MissionType::UseUFoFor:
        case MissionType::UseFiretruckFor:
        case MissionType::UsePlaneFor: return true;
        default: return false;
    }
}

std::string Formatted(int number) {
    std::string text;
    UIRoot::FormatNumber(number, text);
    return text;
}

}  // namespace

void UIIngamePage::UpdateMissionLateralPanel() {
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    currentMission_ = progression ? progression->CurrentTierMission() : std::nullopt;
    // No shown value is -1 at the start of a mission, so the first progress update writes its text
    // even when the count is 0. For counted missions that first write also starts a bounce.
    oldShownPartial_ = -1;
    if (!missionStatus) return;
    if (currentMission_) {
        const bool shown = !currentMission_->Done;
        missionStatus->setActive(shown);
        if (shown) {
            SetText(tfMissionSubTitle, " ");
            const bool prefixed = !currentMission_->MissionPrefix.empty();
            // A mission with a prefix splits its wording over title and subtitle; one without puts
            // the whole description in the title and a blank in the subtitle.
            SetText(tfMissionTitle, prefixed ? currentMission_->MissionPrefix : currentMission_->description);
            SetText(tfMissionSubTitle, prefixed ? currentMission_->MissionPostfix : " ");
            UpdateMissionProgress();
        }
    }
    // Comes last so that it overrides the choice above: a running tutorial hides the panel even
    // for an unfinished mission.
    if (const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance(); tutorial && tutorial->TutorialActive())
        missionStatus->setActive(false);
}

// The progress value, never past the goal; counted missions bounce on each change.
void UIIngamePage::UpdateMissionProgress() {
    if (!currentMission_) return;
    // The page holds its own copy of the mission, so its Counter and Done go through progression
    // before the value below is worked out.
    if (const ProgressionUILink* progression = ProgressionUILink::Installed())
        progression->CurrentTierMissionProgress(currentMission_->id, currentMission_->Counter, currentMission_->Done);
    // With a goal of 50, a Counter of 63 shows 50. The cast drops any fraction, so the number
    // changes in whole steps.
    const int shown = std::min(currentMission_->checkCounter, static_cast<int>(currentMission_->Counter));
    // The text is set again just when the whole number differs, so repeated calls at the same
    // value neither rewrite it nor restart the bounce.
    if (shown != oldShownPartial_) {
        SetText(tfMissionPartial, Formatted(shown));
        if (!CountsSteadily(currentMission_->type)) partialBounceStart_ = MasterClockTime();
    }
    oldShownPartial_ = shown;
    UIRoot::FormatNumber(currentMission_->checkCounter, numberText_);
    // The total is put together in member strings that are cleared and refilled: a goal of 50
    // gives a slash, the formatted number, then the mission's unit.
    missionTotalText_.clear();
    missionTotalText_.push_back('/');
    missionTotalText_ += numberText_;
    missionTotalText_ += currentMission_->GoalUnitIngame;
    SetText(tfMissionTotal, missionTotalText_);
}

// A duration of zero or less turns the advice off altogether. Otherwise the timer and the entering
// flag set here are what UpdateFBAdvise later works from.
void UIIngamePage::ShowFBAdvise(bool logged) {
    if (fbAdviseDuration_ <= 0 || !fbAdviseText_) return;
    fbAdviseText_->gameObject().setActive(true);
    SetText(fbAdviseText_, SharedUI::Translate(logged ? "no_friends_ingame" : "not_logged_in_ingame"));
    // The second field repeats the first one's text, so the two cannot differ.
    SetText(fbAdviseText2_, fbAdviseText_->text);
    PlayAdviseClip("FbAdviseTextAnimEnter");
    fbAdviseTimer_ = MasterClockTime();
    fbAdviseIsEntering_ = true;
}

bool UIIngamePage::FBAdviseShown() const { return fbAdviseText_ && fbAdviseText_->gameObject().activeSelf(); }

// After its time the advice leaves with its exit clip, and hides once that has played.
void UIIngamePage::UpdateFBAdvise() {
    // A negative timer means no advice is pending. With a start at 10 and a duration of 3, calls
    // return here until the clock reaches 13. The timer is left alone while the exit clip plays,
    // so later calls still get past this line.
    if (fbAdviseTimer_ < 0 || MasterClockTime() - fbAdviseTimer_ < fbAdviseDuration_) return;
    // HideFBAdvise clears the entering flag, so the exit clip starts once and is not restarted on
    // each later call.
    if (fbAdviseIsEntering_) HideFBAdvise();
    // Waits for the exit clip to finish. Without an animation the advice is hidden in the same
    // call.
    if (fbAdviseAnim_ && fbAdviseAnim_->isPlaying()) return;
    if (fbAdviseText_) fbAdviseText_->gameObject().setActive(false);
    fbAdviseTimer_ = -1;
}

// Starts the leaving clip but leaves the text active; UpdateFBAdvise switches it off afterwards.
void UIIngamePage::HideFBAdvise() {
    PlayAdviseClip("FbAdviseTextAnimExit");
    fbAdviseIsEntering_ = false;
}

void UIIngamePage::PlayAdviseClip(const char* name) {
    engine::render::Animation* animation = fbAdviseAnim_.get();
    if (!animation) return;
    // Stopping first cuts off an enter clip that may still be running when the exit clip is due.
    animation->stop();
    animation->play(name);
}

// Sound, passed panel and status panel are handled independently, so one that is missing does not
// hold back the others.
void UIIngamePage::StartMissionPassedAnimation() {
    if (DurvantSounds* sounds = DurvantSounds::Instance())
        sounds->PlayGeneralGameSound(DurvantSounds::GeneralGameSounds::MissionCompleted);
    if (missionStatusPassed) {
        // The passed panel is switched on before its clip and particles are started, so they play
        // on an active object.
        missionStatusPassed->setActive(true);
        if (auto* animation = missionStatusPassed->getComponent<engine::render::Animation>()) animation->play();
        if (auto* sparks = missionStatusPassed->getComponentInChildren<engine::render::ParticleSystem>()) sparks->play();
    }
    // The status panel leaves through its exit animation, asked for by message, instead of being
    // switched off at once.
    if (missionStatus) engine::send(*missionStatus, "StartEnterExitAnimation", UIEnterExitAnimations::AnimationType::ExitPage);
}
