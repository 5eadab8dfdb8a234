/*
 * Presents one mission in two forms: UpdatePanel() shows it as a goal, and UpdateRewardPanel()
 * shows its outcome, after which StartMissionRewardAnimation() plays the reward. Both forms share
 * SetRewardItem(), and the outcome form goes on to LayOutProgress(). The last mission id shown per
 * location is kept in memory and in the settings, and decides whether the new-mission clip plays.
 * update() finishes what one call cannot: the follow-up clip and a progress line whose text did
 * not exist yet.
 */
#include "game/ui/shared/UINewMissionsPanel.h"

#include <cctype>
#include <cmath>

#include "data/DurvantDataLoader.h"
#include "game/run/DurvantEnvironment.h"
#include "game/ui/shared/PagesLink.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/settings/CurrentSettings.h"
#include "ui/framework/UICoinsFlyer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

// The locations whose stored mission ids awake() reads. A further location needs an entry here and
// a name in EnvironmentName(), or its id would not be read back and its key would end in "None".
constexpr Environments kLocations[] = {Environments::Europe, Environments::NY, Environments::Asia, Environments::USA};

const char* EnvironmentName(Environments environment) {
    switch (environment) {
        case Environments::Europe: return "Europe";
        case Environments::NY: return "NY";
        case Environments::USA: return "USA";
        case Environments::Asia: return "Asia";
        default: return "None";
    }
}

Environments CurrentEnvironment() {
    const DurvantEnvironment* environment = engine::find<DurvantEnvironment>();
    return environment ? environment->currentEnvironment : Environments::None;
}

void Clear(const engine::Ref<UITextField>& field) { SharedUI::SetText(field.get(), ""); }

void Relayout(const engine::Ref<UITextField>& field) {
    if (field) field->ApplyParameters();
}

float TextWidth(const engine::Ref<UITextField>& field) { return field ? field->GetTextBounds().width : 0; }

void SetLocalX(engine::GameObject& object, float x) {
    const engine::Vec3 at = object.transform().localPosition();
    object.transform().setLocalPosition({x, at.y, at.z});
}

}  // namespace

std::string UINewMissionsPanel::OldMissionKey(Environments environment) {
    // The location name is part of the saved key, for example an ending of "_Europe", so renaming
    // one would cut the panel off from the ids already stored.
    return std::string(kOldMissKey_base) + "_" + EnvironmentName(environment);
}

void UINewMissionsPanel::awake() {
    if (NewMissionText) {
        std::string text = SharedUI::Translate("new_mission");
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // An underscore in the text, as in the key "new_mission" itself, selects the fixed English
        // caption.
        SharedUI::SetText(NewMissionText.get(), text.find('_') != std::string::npos ? "NEW MISSION !" : text);
    }
    for (Environments location : kLocations) m_kOldMissions[location] = engine::settings().getString(OldMissionKey(location));
}

const std::string& UINewMissionsPanel::OldMissionId(Environments environment) const {
    // A static empty string lets the method return a reference for an unknown location too, and
    // the lookup adds no entry to the map.
    static const std::string none;
    const auto found = m_kOldMissions.find(environment);
    return found == m_kOldMissions.end() ? none : found->second;
}

// Fills only empty references, so whatever was assigned or found first stays, even when a later
// call names other paths.
void UINewMissionsPanel::FindDiamond(const char* diamondPath, const char* textPath) {
    if (!diamondIcon) diamondIcon = SharedUI::Child(gameObject(), diamondPath);
    if (!specialText) specialText = SharedUI::ChildComponent<UITextField>(gameObject(), textPath);
}

void UINewMissionsPanel::SetNormalLook() {
    for (const auto& object : MissionPanelActiveStuff) SharedUI::SetActive(object.get(), true);
    for (const auto& object : MissionPanelNewActiveStuff) SharedUI::SetActive(object.get(), false);
}

void UINewMissionsPanel::UpdatePanel(const DriverMission& mission) {
    FindDiamond("RightSide/diamond", "RightSide/diamond/tape_new_mission/special_text");
    SharedUI::SetActive(SharedUI::Child(gameObject(), "RightSide/diamond/tape_new_mission"), false);
    Clear(rewardValue);
    const Environments location = CurrentEnvironment();
    if (Anim) {
        // Compared before the new id is stored below. If "m7" is stored and "m8" arrives, the
        // new-mission clip plays; the next call with "m8" for that location shows the normal look.
        if (OldMissionId(location) == mission.id || mission.IsPassed()) {
            SetNormalLook();
            Anim->play(kNormalClip);
            Anim->sample();
            normalClipQueued = false;
        } else {
            Anim->play(kNewMissionClip);
            // update() starts the normal clip once the new-mission clip has stopped playing.
            normalClipQueued = true;
        }
    }
    if (location != Environments::None) {
        m_kOldMissions[location] = mission.id;
        engine::settings().setString(OldMissionKey(location), mission.id);
    }
    SharedUI::SetText(titleText.get(), SharedUI::Translate("run_goal"));
    if (titleText) UICoinsFlyer::setTextAlpha(titleText.get(), 1);
    SharedUI::SetText(descriptionText.get(), mission.description);
    SetRewardItem(mission, false);
    Clear(specialText);
    SharedUI::SetActive(diamondIcon.get(), mission.DiamondRewardActive);
    if (mission.DiamondRewardActive) SharedUI::SetText(specialText.get(), SharedUI::Translate("special_mission"));
    // Only the sprite is switched off for a finished mission. The object stays active, because the
    // special text found by the path above sits beneath it.
    if (diamondIcon)
        if (auto* sprite = diamondIcon->getComponent<engine::render::SpriteRenderer>()) sprite->setEnabled(!mission.Done);
}

void UINewMissionsPanel::update() {
    // Works on a copy, as LayOutProgress() overwrites the pending value. Passing false forbids
    // another wait, so the line is laid out again only once.
    if (const auto pending = pendingProgress_) LayOutProgress(pending->first, pending->second, false);
    if (normalClipQueued && Anim && !Anim->isPlaying(kNewMissionClip)) {
        normalClipQueued = false;
        Anim->play(kNormalClip);
    }
}

void UINewMissionsPanel::SkipNewMissionAnim() {
    if (!Anim) return;
    // Without this, update() would find the new-mission clip no longer playing and start the
    // normal clip a second time.
    normalClipQueued = false;
    if (engine::render::AnimationState* state = Anim->state(kNormalClip)) state->setNormalizedTime(0.9f);
    Anim->play(kNormalClip);
    SetNormalLook();
}

void UINewMissionsPanel::onDisable() {
    if (Anim) Anim->stop();
    normalClipQueued = false;
    for (const auto* list : {&MissionPanelActiveStuff, &MissionPanelNewActiveStuff})
        for (const auto& object : *list) SharedUI::SetActive(object.get(), false);
}

void UINewMissionsPanel::HideRewardItems() {
    for (const auto* item : {&coinsRewardItem, &expRewardItem, &gemsRewardItem}) SharedUI::SetActive(item->get(), false);
}

void UINewMissionsPanel::ShowResult(bool completed) {
    if (!missionCompletedItem) return;
    if (auto* sprite = missionCompletedItem->getComponent<engine::render::SpriteRenderer>())
        sprite->sprite = completed ? missionCompletedSprite : missionFailedSprite;
    // Switching the item off and on makes it go through a fresh enable even if it was already
    // visible; the sprite is chosen beforehand so that it appears with the right picture.
    missionCompletedItem->setActive(false);
    missionCompletedItem->setActive(true);
}

// With isOnReward false it fills the goal form and returns before the progress line; otherwise it
// fills the outcome form. For 150 passed, the postfix "XP" and a diamond, the goal form reads "150
// XP+" and the outcome form "150 +". A mission without a reward reads "0 XP" in both.
void UINewMissionsPanel::SetRewardItem(const DriverMission& mission, bool isOnReward) {
    SharedUI::SetText(rewardText.get(), SharedUI::Translate("win"));
    HideRewardItems();
    const bool noReward = mission.reward.type == DriverMission::RewardType::None;
    const std::string passed = std::to_string(mission.reward.rewardPassed);
    const std::string xpPostfix = SharedUI::Translate("xp_postfix");  // read here: the texts load after the panel wakes
    std::string none = "0 ";
    none += xpPostfix;
    if (!isOnReward) {
        if (mission.Done) {
            Clear(rewardText);
            Clear(rewardValue);
        } else {
            std::string value = passed + " " + xpPostfix + (mission.DiamondRewardActive ? "+" : "");
            SharedUI::SetText(rewardValue.get(), noReward ? none : value);
        }
        SharedUI::SetActive(missionCompletedItem.get(), mission.Done);
        return;
    }
    if (mission.Done) {
        const std::string value = passed + (mission.DiamondRewardActive ? " +" : "");
        SharedUI::SetText(rewardValue.get(), noReward ? none : value);
    } else {
        SharedUI::SetActive(diamondIcon.get(), false);
        Clear(rewardText);
        Clear(rewardValue);
    }
    // An unfinished mission shows its rounded counter, so 11.6 of 20 reads 12, while a finished
    // one shows the goal itself even if the counter went past it.
    const float counter = std::round(mission.Counter);
    LayOutProgress(mission.Done ? mission.checkCounter : static_cast<int>(counter), mission.checkCounter);
    // Kept hidden here until ShowResult() brings it up with the verdict.
    SharedUI::SetActive(missionCompletedItem.get(), false);
}

// The group is placed from where it stood before its first lay-out, so that laying out again
// does not move it further.
void UINewMissionsPanel::LayOutProgress(int progress, int goal, bool mayWait) {
    // A page entered this frame wakes its texts after its own entry: the goal's width is measured
    // in the next frame, once its text exists.
    const bool textMissing = progressTextGoal && !progressTextGoal->TextMesh();
    // The line is still laid out in this call with whatever width is available; the stored pair
    // only makes update() repeat it.
    pendingProgress_ = mayWait && textMissing ? std::optional(std::pair{progress, goal}) : std::nullopt;
    SharedUI::SetText(progressTextPrefix.get(), "[ " + std::to_string(progress) + " / ");
    SharedUI::SetText(progressTextGoal.get(), std::to_string(goal));
    SharedUI::SetText(progressTextPostfix.get(), "]");
    for (const auto* field : {&progressTextPrefix, &progressTextGoal, &progressTextPostfix}) Relayout(*field);
    const float goalWidth = TextWidth(progressTextGoal);
    if (progressTextPostfix && progressTextGoal)
        SetLocalX(progressTextPostfix->gameObject(), progressTextGoal->transform().localPosition().x + goalWidth + 0.2f);
    if (!progressGroup) return;
    // With a first position of 2, a goal 0.6 wide puts the group at 1.6, and a later one 0.8 wide
    // puts it at 1.5, counted from 2 and not from 1.6.
    if (!progressGroupPlaced) {
        progressGroupX = progressGroup->transform().localPosition().x;
        progressGroupPlaced = true;
    }
    SetLocalX(*progressGroup, progressGroupX - (0.5f * goalWidth + 0.1f));
}

void UINewMissionsPanel::UpdateRewardPanel(const DriverMission& mission, bool isOnReward) {
    FindDiamond("diamond", "diamond/tape_new_mission/special_text");
    // The roles are swapped compared with UpdatePanel(): the title carries the mission's
    // description, and the description field carries the verdict.
    SharedUI::SetText(titleText.get(), mission.description);
    SharedUI::SetText(descriptionText.get(), SharedUI::Translate(mission.Done ? "mission_completed" : "mission_failed"));
    // Emptied first because SetRewardItem() does not write all of these fields on each of its
    // paths.
    for (const auto* field : {&rewardText, &rewardValue, &progressTextPrefix, &progressTextGoal, &progressTextPostfix})
        Clear(*field);
    SetRewardItem(mission, isOnReward);
    Clear(specialText);
    // Set after SetRewardItem(), so this has the last word on the diamond: it shows only for a
    // finished mission that carries one.
    SharedUI::SetActive(diamondIcon.get(), mission.DiamondRewardActive && mission.Done);
    if (mission.DiamondRewardActive) SharedUI::SetText(specialText.get(), SharedUI::Translate("special_mission"));
}

void UINewMissionsPanel::Fireworks() {
    const UIManager* ui = UIManager::Instance();
    // The effect needs an active page with a "fireworks_mission" child to anchor it; without
    // either, nothing plays.
    const UIPage* page = ui ? ui->ActivePage() : nullptr;
    engine::GameObject* anchor = page ? SharedUI::Child(page->gameObject(), "fireworks_mission") : nullptr;
    if (PagesLink* pages = PagesLink::Installed(); pages && anchor) pages->StartFireworksEffect(5, anchor->transform());
}

// Shows the passed verdict only: the mission is not read, nothing is marked as taken and no flyers
// start.
void UINewMissionsPanel::UpdateRewardPanelForcePassed(const DriverMission&) {
    Fireworks();
    Clear(rewardText);
    Clear(rewardValue);
    HideRewardItems();
    ShowResult(true);
}

void UINewMissionsPanel::ResetRewardDiamond() { SharedUI::SetActive(diamondIcon.get(), false); }

void UINewMissionsPanel::StartMissionRewardAnimation(DriverMission mission) {
    // The routine gets its own mission, moved in, because it goes on using it after this call has
    // returned.
    startRoutine(MissionRewardAnimation(std::move(mission)));
}

engine::Routine UINewMissionsPanel::MissionRewardAnimation(DriverMission mission) {
    ProgressionUILink* progression = ProgressionUILink::Installed();
    if (mission.Done) {
        // Marked ahead of the first wait, so the reward is recorded before any of the display
        // begins.
        if (progression) progression->SetRewardTaken(mission);
        co_await engine::nextFrame();
    }
    // The reward was paid when it was marked taken (at the run's end at the latest): the flyers
    // only show it.
    UIExpAnimation* rewards = UIExpAnimation::OnUIRoot();
    if (rewards && mission.reward.type == DriverMission::RewardType::Coins)
        rewards->ShowCreditedCoinsAnimation(mission.reward.quantity, coinsRewardItem.get(), 0.1f, 0.4f);
    if (rewards && mission.reward.type == DriverMission::RewardType::Exp && mission.ExpForMission >= 0)
        rewards->ShowCreditedExpAnimation(mission.ExpForMission, mission.reward.metersReward,
                                          expRewardItem.get(), 2, 0, true, false);
    if (mission.Done) {
        Fireworks();
        const DurvantDataLoader* loader = DurvantDataLoader::Instance();
        // A missing loader gives -1, as does the default passed to the lookup, and the test for
        // more than 0 then skips the diamond flyers.
        const int diamonds = loader ? static_cast<int>(loader->GetMissionsRewardData("diamonds", -1)) : -1;
        if (diamonds > 0 && mission.DiamondRewardActive) {
            if (rewards) rewards->ShowCreditedDiamondsAnimation(diamonds, expRewardItem.get(), 5, 0);
            SharedUI::SendToActivePage("ResetRewardDiamond");
        }
    }
    Clear(rewardText);
    Clear(rewardValue);
    HideRewardItems();
    ShowResult(mission.Done);
    // Fetched again, because the routine may have been suspended since the first lookup and the
    // installed link need not be the same.
    progression = ProgressionUILink::Installed();
    if (mission.Done && progression) progression->EvaluateMissionPassed(mission);
    // The verdict stays up for two seconds before the page active at that moment is told that the
    // animations are over, for failed missions as well as passed ones.
    co_await engine::seconds(2);
    SharedUI::SendToActivePage("AnimationsEnded");
}
