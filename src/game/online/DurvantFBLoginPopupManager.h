#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/Manager.h"
#include "data/EconomyRecords.h"
#include "ui/framework/UIButton.h"

// Asks for a social-network login when the player comes back to the garage: a logged-in player
// may get the invite-friends reminder; one who is not gets the login popup on a thinning schedule
// (never on the very first visit, which sets up the daily bonus instead; then after a number of
// skipped visits; at most a configured number of times; after enough showings in its rewarded
// form). It also keeps the login reward that a popup offered until a login completes, and grants
// it once.
class DurvantFBLoginPopupManager : public Manager<DurvantFBLoginPopupManager> {
public:
    using Base = Manager<DurvantFBLoginPopupManager>;

    static void describe(auto& c) { c.message("OnFBopupClosed", &DurvantFBLoginPopupManager::OnFBopupClosed); }

    // Enciphered stored settings.
    static constexpr std::string_view kShowFBPopupCounter = "fbp_c";   // visits to skip before the next showing
    static constexpr std::string_view kShowFBPopupKey = "fbp_sk";      // visits skipped since the last showing
    static constexpr std::string_view kTotalShownCounter = "fbp_tsc";  // showings by the schedule
    static constexpr std::string_view kShowFBFirstTime = "fbp_ft";     // login popups the schedule opened
    static constexpr std::string_view kShowFBRewardShowed = "fbp_rs";  // 1 once the login reward was taken
    static constexpr std::string_view kFirstTimeEnteredKey = "ftek_g"; // 1 after the first visit logged out

    static DurvantFBLoginPopupManager* Instance() { return Get(); }

    bool justEnteredInGarage = false;  // set by whatever leads back to the garage
    int initialCounter = 1;            // replaced by the configuration on the first check
    int deltaCounter = 1;
    int maxDisplayCount = 3;

    // The garage was entered with no popup in front and fuel to play: maybe a login popup.
    void CheckFBPopupCanShow(bool gameJustLoaded);
    void ShowFBPopup();
    void SuccessCallback(bool success);

    // A popup's login button offered `value` of `currency` for logging in: granted once, when a
    // login completes, unless the login reward was taken before.
    void OfferLoginReward(int value, CurrencyType currency);
    bool LoginRewardPending() const { return pendingReward_.has_value(); }

    void update() override;

private:
    struct Reward {
        int value = 0;
        CurrencyType currency = CurrencyType::SecondCurrency;
    };

    void OnFBopupClosed(UIButton* button);
    void ReadConfiguration();
    void GrantPendingReward();

    bool initialized = false;
    int counterThreshold = 0;
    int firstTimeShowed = 1;
    int rewardPopupShowed = 1;
    std::optional<Reward> pendingReward_;
};
