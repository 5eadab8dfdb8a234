/*
 * Runs interstitials, rewarded videos and a banner over the one ad service, listening to it from
 * start until onDestroy. ShowRewardVideo remembers the kind and the asker, the rewarded callback
 * turns them into a pending reward, and GrantPendingRewards pays it out from the close or focus
 * callback, whichever first finds the video closed and the game in focus. Interstitials pass the
 * policy first, and interstitialShowing blocks both loading and showing until the close is
 * reported.
 */
#include "game/ads/AdmobControl.h"

#include <utility>

#include "game/ads/DurvantCoinsService.h"
#include "game/ads/DurvantDaysCounterForAdvertising.h"
#include "game/ads/DurvantInterstitialsManager.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/ui/popups/UISaveMeItem.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Log.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIPopup.h"

using engine::services::adService;

namespace {

using VideoType = DurvantCoinsService::VideoType;

void CountVideo(VideoType type) {
    if (DurvantDaysCounterForAdvertising* counter = DurvantDaysCounterForAdvertising::Instance())
        counter->OnVideoAdShown(type);
}

// Compares the objects themselves, so a child of the front popup does not count. Without a manager
// or a front popup the answer is false.
bool IsFrontPopup(const engine::GameObject& object) {
    const UIManager* ui = UIManager::Instance();
    const UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    return front && &front->gameObject() == &object;
}

}  // namespace

void AdmobControl::awake() {
    Base::awake();
    if (DurvantSessionsManager* sessions = DurvantSessionsManager::Instance()) {
        sessions->onSessionBegin.AddTarget(&gameObject(), "AdsSessionBegin");
        // Remembering the manager lets onDestroy unsubscribe from the very one that was subscribed
        // to, without asking Instance() again.
        subscribed = sessions;
    }
}

// A session that began before the controller woke starts the interstitial policy's session here.
void AdmobControl::start() {
    if (const DurvantSessionsManager* sessions = subscribed.get(); sessions && sessions->SessionHasBegun())
        AdsSessionBegin();
    // The listener is set before the first requests, so that their results reach this object.
    adService().setListener(this);
    listening = true;
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void AdmobControl::onDestroy() {
    // An object destroyed before its start never set the listener, and must not clear one that
    // somebody else set.
    if (listening) adService().setListener(nullptr);
    listening = false;
    if (std::exchange(bannerRequested, false)) adService().destroyBanner();
    if (DurvantSessionsManager* sessions = subscribed.get())
        sessions->onSessionBegin.RemoveTarget(&gameObject(), "AdsSessionBegin");
}

void AdmobControl::AdsSessionBegin() {
    if (DurvantInterstitialsManager* policy = DurvantInterstitialsManager::Instance()) policy->InterstitialsSessionBegin();
}

// ---- Banner

void AdmobControl::RequestBanner() {
    adService().loadBanner(androidBanerID, engine::services::BannerPosition::Bottom);
    // Marks a banner as asked for, not as loaded. ShowBanner and HideBanner do nothing until then,
    // and onDestroy uses the mark to know whether there is one to destroy.
    bannerRequested = true;
}

void AdmobControl::ShowBanner() {
    if (bannerRequested) adService().showBanner();
}

void AdmobControl::HideBanner() {
    if (bannerRequested) adService().hideBanner();
}

// ---- Interstitials

// Never while one shows: a new load would drop it unclosed.
void AdmobControl::RequestInterstitial() {
    if (!interstitialShowing) adService().loadInterstitial(androidInterstitialID);
}

// The callers ask, the policy decides (TriggerInterstitial), and one shown is counted as it
// shows, so an ad that never reports its close still counts against the caps.
void AdmobControl::ShowInterstitial() {
    if (interstitialShowing) return;
    DurvantInterstitialsManager* policy = DurvantInterstitialsManager::Instance();
    // The policy is asked before the load check, so TriggerInterstitial also runs on calls that
    // end in nothing but a new request.
    if (!policy || !policy->TriggerInterstitial(policy->ChosenTriggerPoint())) return;
    if (!adService().isInterstitialLoaded()) {
        RequestInterstitial();
        return;
    }
    // Set before the show call, so that a close reported during that call still clears it. Set
    // afterwards, it could stay true and block every later interstitial.
    interstitialShowing = true;
    adService().showInterstitial();
    policy->OnInterstitialDismissed();
}

void AdmobControl::onInterstitialFailedToLoad(const std::string& message) {
    engine::logInfo("HandleInterstitialFailedToLoad event received with message: ", message);
    RequestInterstitial();
}

void AdmobControl::onInterstitialClosed() {
    engine::logInfo("HandleInterstitialClosed event received");
    // Must be cleared first, since RequestInterstitial refuses to load while it is true.
    interstitialShowing = false;
    RequestInterstitial();
}

// ---- Rewarded videos

bool AdmobControl::IsReward() const { return adService().isRewardedVideoLoaded(); }

void AdmobControl::RequestRewardBasedVideo() {
    if (adService().isRewardedVideoLoaded()) return;
    adService().loadRewardedVideo(androidVideoRewardID);
}

void AdmobControl::ShowRewardVideo(TypeRewardVideo kind, engine::GameObject* asker) {
    // Kind and asker are stored even when no video is ready. The rewarded callback credits the
    // kind asked for last, while each kind keeps its own latest asker.
    typeRewardVideo = kind;
    askers[Index(kind)] = asker;
    if (adService().isRewardedVideoLoaded()) {
        videoShowing = true;
        adService().showRewardedVideo();
    } else {
        RequestRewardBasedVideo();
    }
}

engine::Routine AdmobControl::RequestVideoAfter(float seconds) {
    co_await engine::seconds(seconds);
    RequestRewardBasedVideo();
}

void AdmobControl::onRewardedVideoLoaded() {
    engine::logInfo("HandleRewardBasedVideoLoaded event received");
    loadFailRw = 0;
}

// The first failure in a row waits 1 * 5 = 5 seconds and the second 2 * 5 = 10; the third starts
// no retry. Only a successful load resets the count, so until then a failed request from elsewhere
// is not retried either.
void AdmobControl::onRewardedVideoFailedToLoad(const std::string& message) {
    engine::logInfo("HandleRewardBasedVideoFailedToLoad event received with message: ", message);
    ++loadFailRw;
    if (loadFailRw <= kMaxAutomaticRetries)
        startRoutine(RequestVideoAfter(static_cast<float>(loadFailRw) * kRetryStepSeconds), "RequestRewardBasedVideo");
}

void AdmobControl::onRewardedVideoOpened() { engine::logInfo("HandleRewardBasedVideoOpened event received"); }
void AdmobControl::onRewardedVideoStarted() { engine::logInfo("HandleRewardBasedVideoStarted event received"); }
void AdmobControl::onRewardedVideoLeftApplication() {
    engine::logInfo("HandleRewardBasedVideoLeftApplication event received");
}

// The service's own amount and type are not used: the reward is the one offered.
void AdmobControl::onRewardedVideoRewarded(const std::string& /*rewardType*/, double /*amount*/) {
    // Only noted here and paid later. There is one slot per kind, so a second reward of the same
    // kind before the payout replaces the first rather than adding to it.
    PendingReward& reward = pending[Index(typeRewardVideo)];
    reward.earned = true;
    reward.asker = askers[Index(typeRewardVideo)];
}

void AdmobControl::onRewardedVideoClosed() {
    engine::logInfo("HandleRewardBasedVideoClosed event received");
    // Cleared before the focus check: if the game has no focus yet, the later onApplicationFocus
    // must find it false to pay out. Should both paths run, the second finds nothing pending.
    videoShowing = false;
    RequestRewardBasedVideo();
    if (engine::Engine::current().hasFocus()) GrantPendingRewards();
}

void AdmobControl::onApplicationFocus(bool focus) {
    if (focus && !videoShowing) GrantPendingRewards();
}

void AdmobControl::GrantPendingRewards() {
    for (TypeRewardVideo kind : {TypeRewardVideo::PlusLife, TypeRewardVideo::SaveMe, TypeRewardVideo::PlusCoin,
                                 TypeRewardVideo::PlusFuel}) {
        PendingReward& reward = pending[Index(kind)];
        if (!reward.earned) continue;
        // The slot is emptied before Grant runs, so a call that comes back here during the grant
        // cannot pay the same reward twice.
        engine::Ref<engine::GameObject> asker = std::exchange(reward.asker, {});
        reward.earned = false;
        Grant(kind, asker.get());
        startRoutine(RequestVideoAfter(kRequestAfterRewardSeconds), "RequestRewardBasedVideo");
    }
}

// Of the four kinds, only PlusLife and PlusFuel are counted as shown videos from here. PlusLife is
// delivered as a "Coin1" message, which needs an asker that is still active.
void AdmobControl::Grant(TypeRewardVideo kind, engine::GameObject* asker) {
    switch (kind) {
        case TypeRewardVideo::PlusLife:
            if (asker && asker->activeInHierarchy()) {
                engine::send(*asker, "Coin1");
                CountVideo(VideoType::Booster);
            } else {
                engine::logWarning("Rewarded video: the booster shop that asked is gone; no free booster");
            }
            break;
        case TypeRewardVideo::SaveMe: GrantSaveMe(asker); break;
        case TypeRewardVideo::PlusCoin:
            if (const DurvantCoinsService* coins = DurvantCoinsService::Instance()) coins->FreeCoinsRewardCallback(true);
            else engine::logWarning("Rewarded video: no coins service; no coins");
            break;
        case TypeRewardVideo::PlusFuel: GrantFuel(asker); break;
    }
}

// Only to the offer that asked, while it is still shown: a run ended or resumed meanwhile keeps
// its result.
void AdmobControl::GrantSaveMe(engine::GameObject* asker) {
    UISaveMeItem* item = asker ? asker->getComponent<UISaveMeItem>() : nullptr;
    if (!item || !item->IsOfferShown()) {
        engine::logWarning("Rewarded video: the save-me offer that asked is no longer shown; nothing granted");
        return;
    }
    item->SaveMe();
}

// One fuel unit; the popup that asked closes when it is still in front.
void AdmobControl::GrantFuel(engine::GameObject* asker) {
    // The unit is added before the asker is looked at, so it is paid even when the popup has gone;
    // only the closing depends on the popup. The currency display is refreshed after the change so
    // that it can show the new amount.
    if (DurvantFuelManager* fuel = DurvantFuelManager::Instance()) fuel->SetFuel(fuel->Fuel() + 1);
    CountVideo(VideoType::FreeFuel);
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
    if (!asker || !IsFrontPopup(*asker)) return;
    // ClosePopup names no popup, hence the check above: without it, another popup opened meanwhile
    // could be closed instead.
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
}
