/*
 * Decides on a garage visit whether to open a login popup, and pays the login reward once.
 * CheckFBPopupCanShow reads the configuration on first use, then compares stored counters with it;
 * ShowFBPopup picks the plain popup or the rewarded sequence. The counters live in the encrypted
 * preferences, so the schedule carries on between runs. The reward takes its own path:
 * OfferLoginReward holds it, update watches for the login and GrantPendingReward pays it.
 */
#include "game/online/DurvantFBLoginPopupManager.h"

#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/progression/DurvantDailyBonusManager.h"
#include "game/ui/popups/UIFacebookLoggedPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"

namespace {

bool LoggedIn() {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    return facebook && facebook->IsLoggedIn();
}

void OpenPopup(std::string_view name) {
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->OpenPopup(name);
}

}  // namespace

void DurvantFBLoginPopupManager::ReadConfiguration() {
    // Set before the loader is looked up, so this is tried once: without a loader the defaults
    // stay.
    initialized = true;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return;
    const std::array<int, 3> data = loader->GetFacebookPopupData();
    initialCounter = data[0];
    deltaCounter = data[1];
    maxDisplayCount = data[2];
}

void DurvantFBLoginPopupManager::CheckFBPopupCanShow(bool /*gameJustLoaded*/) {
    if (!justEnteredInGarage) return;
    if (!initialized) ReadConfiguration();
    if (LoggedIn()) {
        // A login restarts the skipping from initialCounter, should the player log out later; the
        // total of showings is kept.
        EncryptedPlayerPrefs::SetInt(kShowFBPopupCounter, initialCounter);
        EncryptedPlayerPrefs::SetInt(kShowFBPopupKey, 0);
        if (UIFacebookLoggedPopup::CanBeShown(false)) OpenPopup("FacebookLoggedPopup");
        return;
    }
    if (EncryptedPlayerPrefs::GetInt(kFirstTimeEnteredKey, 0) == 0) {
        ShowFBPopup();
        return;
    }
    // The lower bound is -1 because a deltaCounter of 0 stores 0 - 1 below; a threshold of -1 or 0
    // shows on the next visit.
    counterThreshold = EncryptedPlayerPrefs::GetIntInRange(kShowFBPopupCounter, initialCounter, -1, EncryptedPlayerPrefs::kMostStoredCount);
    const int skipped = EncryptedPlayerPrefs::GetIntInRange(kShowFBPopupKey, 0, 0, EncryptedPlayerPrefs::kMostStoredCount);
    const int shown = EncryptedPlayerPrefs::GetIntInRange(kTotalShownCounter, 0, 0, EncryptedPlayerPrefs::kMostStoredCount);
    // With the defaults 1, 1 and 3: the first scheduled visit has 0 skipped against a threshold of
    // 1 and is skipped, the next has 1 and shows. That stores a threshold of 0, so the following
    // two visits show as well, and with 3 shown the limit holds.
    if (skipped < counterThreshold || shown >= maxDisplayCount) {
        EncryptedPlayerPrefs::SetInt(kShowFBPopupKey, skipped + 1);
        return;
    }
    EncryptedPlayerPrefs::SetInt(kShowFBPopupCounter, deltaCounter - 1);
    EncryptedPlayerPrefs::SetInt(kShowFBPopupKey, 0);
    EncryptedPlayerPrefs::SetInt(kTotalShownCounter, shown + 1);
    ShowFBPopup();
}

void DurvantFBLoginPopupManager::ShowFBPopup() {
    if (EncryptedPlayerPrefs::GetInt(kFirstTimeEnteredKey, 0) == 0) {
        if (DurvantDailyBonusManager* dailyBonus = DurvantDailyBonusManager::Instance())
            engine::send(dailyBonus->gameObject(), "SetupDailyBonus", true);
        EncryptedPlayerPrefs::SetInt(kFirstTimeEnteredKey, 1);
        return;
    }
    firstTimeShowed = EncryptedPlayerPrefs::GetInt(kShowFBFirstTime, 0);
    rewardPopupShowed = EncryptedPlayerPrefs::GetInt(kShowFBRewardShowed, 0);
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    const int rewardAfter = loader ? loader->GetFacebookRewardAppearAfter() : 0;
    // With rewardAfter at 2, the counts 0 and 1 open the plain popup and 2 starts the rewarded
    // sequence, unless the reward was already taken.
    if (firstTimeShowed < rewardAfter || rewardPopupShowed == 1) {
        OpenPopup("FacebookLoginPopup");
    } else if (UIRoot* root = UIRoot::Instance()) {
        // The answer may come after this manager is gone, so the callback holds a Ref and checks
        // it.
        engine::Ref<DurvantFBLoginPopupManager> self = this;
        root->ShowFBLoginSequence([self](bool success) {
            if (DurvantFBLoginPopupManager* manager = self.get()) manager->SuccessCallback(success);
        });
    }
    EncryptedPlayerPrefs::SetInt(kShowFBFirstTime, firstTimeShowed + 1);
}

void DurvantFBLoginPopupManager::SuccessCallback(bool /*success*/) {
    if (UIRoot* root = UIRoot::Instance()) root->HideLoadingPopup();
}

void DurvantFBLoginPopupManager::OnFBopupClosed(UIButton* button) {
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
    if (button) button->onReleaseEvent.RemoveTarget(&gameObject());
}

void DurvantFBLoginPopupManager::OfferLoginReward(int value, CurrencyType currency) {
    if (EncryptedPlayerPrefs::GetInt(kShowFBRewardShowed, 0) == 1) return;
    // A newer offer replaces one still waiting.
    pendingReward_ = Reward{value, currency};
    if (LoggedIn()) GrantPendingReward();
}

void DurvantFBLoginPopupManager::update() {
    // Polled, so the login counts whichever popup or page started it.
    if (pendingReward_ && LoggedIn()) GrantPendingReward();
}

void DurvantFBLoginPopupManager::GrantPendingReward() {
    // Needs a pending reward: both callers make sure of one, and an empty optional must not be
    // dereferenced.
    const Reward reward = *pendingReward_;
    pendingReward_.reset();
    if (EncryptedPlayerPrefs::GetInt(kShowFBRewardShowed, 0) == 1) return;
    // Marked as taken before the currency is added, so a later offer is turned away.
    EncryptedPlayerPrefs::SetInt(kShowFBRewardShowed, 1);
    PlayerPersistentData::Instance().IncrementCurrency(reward.currency, static_cast<float>(reward.value));
    engine::logInfo("The social-network login earned its reward of ", reward.value,
                    reward.currency == CurrencyType::SecondCurrency ? " diamonds" : " coins");
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}
