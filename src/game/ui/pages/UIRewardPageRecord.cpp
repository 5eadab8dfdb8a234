// The reward page's new-record animation, its mission reward and its sharing.

#include <string>

#include "data/PlayerPersistentData.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/SocialLogin.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/PagesLink.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenSystem.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::tween::Ease;
using engine::tween::tweens;

constexpr float kDistanceCoefficient = 2;  // the mission panel's count of the distance

// Up to twice the size and back with a bounce.
void Pulse(engine::GameObject* object) {
    if (!object) return;
    constexpr float grown = UIRewardPage::scaleFactor, seconds = UIRewardPage::animationTime;
    tweens().scale(*object, {grown, grown, 1}, seconds).ease(Ease::InOutCubic);
    tweens().scale(*object, {1, 1, 1}, seconds).delay(seconds).ease(Ease::OutBounce);
}

std::string LowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// With a new record: the distance pulses at once, the best label and figure 0.45 s later, when the
// best figure turns to the new best; fireworks 0.25 s after that; the new-record label slides in
// from 0.825 s. Then the mission result plays in any case.
void UIRewardPage::StartNewRecordAnimation() {
    if (hasBeenBestScore) {
        if (newRecord)
            tweens()
                .moveLocalX(*newRecord, newRecordInitX, animationTime)
                .delay(animationTime * 1.5f + bestMetersDelay)
                .ease(Ease::OutBack);
        showFireworks = true;
        Pulse(m_pCurrentMetersText ? &m_pCurrentMetersText->gameObject() : nullptr);
        SharedUI::PlayInterfaceSound(SharedUI::InterfaceSounds(), "WheelExtraSpin");
        startRoutine(NewRecordPartTwo(bestMetersDelay), "NewRecordPartTwo");
    }
    // The mission panel counts the distance figure on to the distance; without a mission the
    // page does, as the panel would.
    if (missionRewardPanel && tierMission) {
        missionRewardPanel->StartMissionRewardAnimation(*tierMission);
    } else if (UIExpAnimation* rewards = UIExpAnimation::OnUIRoot(); rewards && m_pCurrentMetersText) {
        rewards->ShowCreditedExpAnimation(0, distance, &m_pCurrentMetersText->gameObject(), kDistanceCoefficient, 0, true, false);
    } else {
        SharedUI::SetText(m_pCurrentMetersText.get(), SharedUI::FormatTextNumber(distance));
    }
}

engine::Routine UIRewardPage::NewRecordPartTwo(float delay) {
    co_await engine::seconds(delay);
    startRoutine(BestFigure(0), "BestFigure");
    Pulse(m_pBestMetersLabel ? &m_pBestMetersLabel->gameObject() : nullptr);
    Pulse(m_pBestMetersText ? &m_pBestMetersText->gameObject() : nullptr);
}

engine::Routine UIRewardPage::BestFigure(float delay) {
    co_await engine::seconds(delay);
    SharedUI::SetText(m_pBestMetersText.get(), SharedUI::FormatTextNumber(PlayerPersistentData::Instance().GetBestMeters()));
    co_await engine::seconds(animationTime);
    if (!showFireworks) co_return;
    if (PagesLink* pages = PagesLink::Installed())
        if (engine::GameObject* anchor = SharedUI::Child(gameObject(), "fireworks"))
            pages->StartFireworksEffect(5, anchor->transform());
}

void UIRewardPage::StopAllAnimations() {
    showFireworks = false;
    for (engine::GameObject* object : {newRecord.get(), m_pCurrentMetersText ? &m_pCurrentMetersText->gameObject() : nullptr,
                                       m_pBestMetersLabel ? &m_pBestMetersLabel->gameObject() : nullptr,
                                       m_pBestMetersText ? &m_pBestMetersText->gameObject() : nullptr})
        if (object) tweens().stop(*object);
    tweens().stopAll();
    SharedUI::PlayInterfaceSound(SharedUI::InterfaceSounds(), "StopWheelExtraSpinSound");
    stopRoutine("NewRecordPartTwo");
    stopRoutine("BestFigure");
}

// ---- Sharing

// A posted story greys the share button; a failed one leaves it as it was.
void UIRewardPage::Signal_SendFBMessage(UIButton*) {
    if (willBeRankUp) return;
    DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (!facebook || !facebook->IsLoggedIn()) {
        if (UIRoot* root = UIRoot::Instance()) root->ShowFBLoginSequence([this](bool success) { SuccessCallback(success); });
        return;
    }
    const std::string message =
        SharedUI::Translate("facebook_feed_distance") + std::to_string(distance) + " " + LowerCase(SharedUI::Translate("meters"));
    engine::logInfo("SHARE ON FACEBOOK PRESSED - ", message);
    engine::Ref<UIRewardPage> self = this;
    facebook->Feed(message, [self](bool posted) {
        UIRewardPage* page = self.get();
        if (!posted || !page) return;
        if (page->shareButton) page->shareButton->SetState(UIButton::StateType::Disabled);
        SharedUI::SetActive(page->FBIcon.get(), false);
        SharedUI::SetActive(page->FBIconGhost.get(), true);
    });
}

void UIRewardPage::Signal_OnFBLoginRelease(UIButton*) {
    DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn()) return;
    ShowLoadingPopup();
    engine::Ref<UIRewardPage> self = this;
    auto hide = [self] {
        if (self) self->HideLoadingPopup();
    };
    SocialLogin::Start(hide, hide);
}
