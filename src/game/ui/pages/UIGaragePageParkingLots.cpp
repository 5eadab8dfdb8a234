// The garage's parking lots: locked lots and buying them, unlocks by level with their popups, the
// reach-level advice and the location strip.
#include <cmath>

#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/ProfileServices.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/popups/UIBuyFeedbackPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIToggleButton.h"

namespace {

constexpr std::string_view kInfoPanel = "LeftCenterAnchor/InfoPanel";
constexpr std::string_view kLocations = "AnchorCenter/Locations/locations_container";
constexpr std::string_view kAdviceKey = "csc_advise";

// Builds a child path below kInfoPanel: "ComingSoon" becomes
// "LeftCenterAnchor/InfoPanel/ComingSoon". The text is a fresh string, so it can be extended with
// further path parts.
std::string InInfoPanel(std::string_view path) { return std::string(kInfoPanel) + "/" + std::string(path); }

// Looks up the currency a lot is priced in. With no loader, or for an index outside the table
// (negative ones included), the answer is FirstCurrency, so callers always get a usable value.
CurrencyType TierCurrency(int index) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    if (!loader) return CurrencyType::FirstCurrency;
    const std::vector<CurrencyType>& currencies = loader->GetTiersCurrencies();
    return index >= 0 && index < static_cast<int>(currencies.size()) ? currencies[static_cast<std::size_t>(index)]
                                                                     : CurrencyType::FirstCurrency;
}

// Drops the fraction toward zero rather than rounding, so 12.9 reads "12".
std::string PlainNumber(float value) { return std::to_string(static_cast<int>(std::trunc(value))); }

}  // namespace

// Reads a per-lot table and gives 0 for an index outside it. The callers lean on that 0: in
// playerLevelToUnlockTiers it means no level condition, in tiersBuyFor it means no early offer. A
// table shorter than the number of lots is therefore fine.
float UIGaragePage::TierValue(const std::vector<float>& values, int index) const {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : 0.f;
}

bool UIGaragePage::IsTierBlockedByXP(int index) const { return TierValue(playerLevelToUnlockTiers, index) > 0; }

// Mind the direction: true means the player's level has reached the lot's level, so the level no
// longer holds the lot back. With a lot at level 5, level 4 gives false and level 5 gives true. A
// lot with no level in the table gives true from level 0 on.
bool UIGaragePage::CheckTierLockedByXP(int index) const {
    return TierValue(playerLevelToUnlockTiers, index) <= static_cast<float>(PlayerPersistentData::Instance().Level());
}

// Picks the panel for the current lot, in order of precedence. "Coming soon" wins over everything
// else. The plain buy panel serves lots without a level and lots whose level has been reached. The
// XP panel is left for a level still ahead: with a lot at 8, a player at 7 sees the XP panel and a
// player at 8 the plain one.
engine::GameObject* UIGaragePage::CurrentLocker() const {
    if (IsComingSoonActive(currentSetIndex)) return Child(InInfoPanel("ComingSoon"));
    if (!IsTierBlockedByXP(currentSetIndex) || CheckTierLockedByXP(currentSetIndex))
        return Child(InInfoPanel("ParkingLotLocked"));
    return Child(InInfoPanel("ParkingLotLockedXP"));
}

// ---- the locked lot and the location strip

void UIGaragePage::FillLockedLotView() {
    // Starts from a blank state, because the lot shown before may have used a different locker. An
    // unlocked lot returns a few lines below and keeps exactly this state: no locker, and arrows
    // visible.
    for (std::string_view locker : {"ComingSoon", "ParkingLotLocked", "ParkingLotLockedWeb", "ParkingLotLockedXP"})
        Show(InInfoPanel(locker), false);
    const std::string regularButton = InInfoPanel("ParkingLotLocked/BuyParkingLotButton");
    Show(regularButton, true);
    Show(regularButton, false);
    UIRoot* root = UIRoot::Instance();
    if (root) root->ShowArrowsButtons(true);
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!profile.IsParkingLotLocked(currentSetIndex)) return;
    engine::GameObject* locker = CurrentLocker();
    // Compares the objects themselves, so the XP texts are filled only when CurrentLocker chose
    // that panel.
    if (locker == Child(InInfoPanel("ParkingLotLockedXP"))) {
        const std::string xp = InInfoPanel("ParkingLotLockedXP");
        SetText(xp + "/tfXPTitle", Locale("unlock_tier_prefix"));
        SetText(xp + "/tfXP", PlainNumber(TierValue(playerLevelToUnlockTiers, currentSetIndex)));
        SetText(xp + "/tfXPText", Locale("unlock_tier_postfix"));
        SetText(xp + "/tfBuyFor", Locale("or_buy_for"));
        const float buyFor = TierValue(tiersBuyFor, currentSetIndex);
        const std::string button = xp + "/BuyParkingLotButton";
        // An offer of 0 hides the button, which leaves the panel showing only the level to reach.
        // A positive offer is priced in diamonds, matching the SecondCurrency charged in
        // Signal_OnBuyParkingLotForDiamondsReleased.
        Show(button, buyFor > 0);
        if (buyFor > 0) {
            Show(button + "/coin", false);
            Show(button + "/diamond", true);
            SetText(button + "/tfTextfield", PlainNumber(buyFor));
        }
    }
    Show(locker, true);
    Show("LeftCenterAnchor/InfoPanel/StatsPanel", false);
    // The first lot never gets a plain buy button here, and the arrows switched on above stay on
    // for it. Every other locked lot hides the arrows.
    if (currentSetIndex == 0) {
        Show(regularButton, false);
    } else {
        if (root) root->ShowArrowsButtons(false);
        const engine::GameObject* plain = Child(InInfoPanel("ParkingLotLocked"));
        // activeInHierarchy is true only once the locker itself is on, so this test has to come
        // after Show(locker, true). It keeps the regular button and its price away from the
        // ComingSoon and XP panels.
        if (plain && plain->activeInHierarchy()) {
            Show(regularButton, true);
            const bool coins = TierCurrency(currentSetIndex) == CurrencyType::FirstCurrency;
            Show(regularButton + "/coin", coins);
            Show(regularButton + "/diamond", !coins);
            SetText(regularButton + "/tfTextfield", Number(profile.GetParkingLotCost(currentSetIndex)));
        }
    }
    ActivatePanel("LockedPanel", false);
    ActivatePanel("InfoPanel", false);
    ActivatePanel("PurchasePanel", false);
}

void UIGaragePage::FillLocationStrip() {
    // Restyles the whole strip on each call: first every location is dimmed and shrunk, then the
    // current one is raised. The highlight must come last, or the loop would overwrite it.
    engine::GameObject* container = Child(kLocations);
    if (!container) return;
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const auto style = [](engine::GameObject& button, float scale, float alpha) {
        button.transform().setLocalScale({scale, scale, scale});
        if (auto* sprite = button.getComponent<engine::render::SpriteRenderer>()) sprite->setColor({1, 1, 1, alpha});
    };
    // Bounded by both the number of sets and the buttons present, so a strip with fewer buttons
    // than sets is not read past its end.
    for (int i = 0; i < maxCarSetsNumber && i < container->transform().childCount(); ++i) {
        engine::GameObject& button = container->transform().child(i)->gameObject();
        style(button, 0.7f, 0.5f);
        engine::Transform* lock = button.transform().find("lockGroup");
        // A button without a lockGroup still gets its dimmed style; only the lock and level label
        // are skipped.
        if (!lock) continue;
        const bool locked = profile.IsParkingLotLocked(i);
        lock->gameObject().setActive(locked);
        if (locked)
            if (engine::Transform* level = lock->find("levelToUnlock"))
                SetText(&level->gameObject(), PlainNumber(TierValue(playerLevelToUnlockTiers, i)));
    }
    // A negative or too large currentSetIndex leaves every location dimmed.
    if (currentSetIndex >= 0 && currentSetIndex < container->transform().childCount())
        style(container->transform().child(currentSetIndex)->gameObject(), 0.9f, 1);
}

// ---- buying a lot

void UIGaragePage::BuyParkingLot(CurrencyType currency, int price) {
    // Shared by both buy buttons, which differ only in currency and price. Both return early when
    // garageTitles is empty, because the title of the current lot is read below.
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // The lot must still be locked: a second release after a successful purchase ends here instead
    // of charging again.
    if (IsPurchaseRunning() || !profile.IsParkingLotLocked(currentSetIndex)) return;
    // The balance is checked before anything changes. A player who is short gets the popup for the
    // currency that is missing, and neither the profile nor the lot is touched.
    if (!profile.CanAfford(currency, static_cast<float>(price))) {
        const bool coins = currency == CurrencyType::FirstCurrency;
        if (UIRoot* root = UIRoot::Instance()) root->ShowWarningPopup(coins ? UIRoot::ShopPopupTypes::Money : UIRoot::ShopPopupTypes::Diamonds);
        return;
    }
    const std::string& title = garageTitles[static_cast<std::size_t>(currentSetIndex)];
    profile.BuyItem(currency, static_cast<float>(price), true, Locale("popup_amazing"), Locale("popup_unlocked_tier"),
                    ItemBought::ParkingLot, title);
    profile.UnlockParkingLot(currentSetIndex);
    // The lot and the charge are stored together, in one write.
    profile.SaveCars();
    profile.Save(true);
    FillCarInfo(false);
}

void UIGaragePage::Signal_OnBuyParkingLotReleased(UIButton*) {
    if (garageTitles.empty()) return;
    BuyParkingLot(TierCurrency(currentSetIndex), PlayerPersistentData::Instance().GetParkingLotCost(currentSetIndex));
}

void UIGaragePage::Signal_OnBuyParkingLotForDiamondsReleased(UIButton*) {
    if (garageTitles.empty()) return;
    // The fraction is dropped just as PlainNumber does for the label, so the charge equals the
    // number on the button: an offer of 49.9 shows 49 and costs 49.
    const float buyFor = TierValue(tiersBuyFor, currentSetIndex);
    if (buyFor <= 0) return;  // this lot has no offer before its level
    BuyParkingLot(CurrencyType::SecondCurrency, static_cast<int>(std::trunc(buyFor)));
}

// ---- unlocks by level

void UIGaragePage::UnlockTierByXP() {
    // Opens every lot whose level the player has reached, free of charge. Several may open in one
    // call; the page then ends on the one with the highest index. With levels {0, 5, 10}, a player
    // at 10 and lots 1 and 2 locked, both open and lot 2 is current.
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    bool unlocked = false;
    for (int i = 0; i < static_cast<int>(playerLevelToUnlockTiers.size()) && i < maxCarSetsNumber; ++i) {
        // The first test matters: a lot without a level has the value 0, which CheckTierLockedByXP
        // counts as reached, so without it lots that are meant to be bought would open for free.
        if (!IsTierBlockedByXP(i) || !profile.IsParkingLotLocked(i) || !CheckTierLockedByXP(i)) continue;
        profile.UnlockParkingLot(i);
        unlocked = true;
        showParkingLotUnlockedPopup = true;
        // Set before SetupParkingLot, which takes no index. ShowTierUnlockedPopup later reads the
        // same field for its title, so it names the last lot opened.
        currentSetIndex = i;
        SetupParkingLot();
        if (UIRoot* root = UIRoot::Instance()) root->SetupBackground(DurvantGameplay::EnvironmentFromIdx(i));
        if (engine::GameObject* container = Child(kLocations))
            if (auto* toggle = container->getComponent<UIToggleButton>())
                if (i < container->transform().childCount())
                    toggle->SetActiveButton(container->transform().child(i)->gameObject().getComponent<UIButton>());
        ShowCars();
    }
    // The profile is written once after the loop, however many lots opened, and not at all when
    // none did.
    if (unlocked) {
        profile.SaveCars();
        profile.Save(true);
    }
}

void UIGaragePage::UnlockCarsByXP() {
    // Marks cars whose level has been reached as available to buy. Only canBeBought changes on the
    // record; ownership is left alone. The page is pointed at the car found, and when several sets
    // have one, at the last such set.
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    for (int set = 0; set < maxCarSetsNumber; ++set) {
        const auto& cars = ListOfSet(set);
        for (int j = 0; j < static_cast<int>(cars.size()) && j < carsPerSet; ++j) {
            const auto* kinematics = cars[static_cast<std::size_t>(j)]
                                         ? cars[static_cast<std::size_t>(j)]->getComponent<PlayerKinematics>()
                                         : nullptr;
            PlayerPersistentData::PlayerData* record = kinematics ? profile.GetPlayerData(kinematics->carId) : nullptr;
            // Skips empty slots, cars without kinematics or a record, cars that are not locked,
            // and those above the player's level. A car at level 6 qualifies as soon as the player
            // is at 6.
            if (!record || !record->locked || profile.Level() < record->unlockAtLevel) continue;
            record->canBeBought = true;
            showCarUnlockedPopup = true;
            currentSetIndex = set;
            // The selection goes into the shared array when one is attached, otherwise into the
            // page's own.
            int* selections = categorySelectedCar ? categorySelectedCar : ownSelections.data();
            selections[set] = j;
            // Only the first matching car of a set is handled per call, so its selection is not
            // overwritten by a later car.
            break;
        }
    }
}

void UIGaragePage::ShowTierUnlockedPopup() {
    // Cleared before the early returns, so one unlock asks for the popup once even if it cannot be
    // opened.
    showParkingLotUnlockedPopup = false;
    if (garageTitles.empty()) return;
    const std::string& title = garageTitles[static_cast<std::size_t>(currentSetIndex)];
    if (ProfileServices* services = ProfileServices::Installed())
        services->OpenBuyPopup(Locale("popup_amazing"), title + " " + Locale("parkinglot_unlocked"), ItemBought::ParkingLot,
                               title);
}

// A car a level unlocked is not bought yet: nothing to share.
void UIGaragePage::ShowCarUnlockedPopup() {
    showCarUnlockedPopup = false;
    if (ProfileServices* services = ProfileServices::Installed())
        services->OpenBuyPopup(Locale("popup_amazing"), Locale("popup_unlocked_car"), ItemBought::Car, "");
    const UIManager* ui = UIManager::Instance();
    // The popup is looked up only after OpenBuyPopup, since it is reached as the front one. If
    // something else is in front, it has no UIBuyFeedbackPopup and is left unchanged.
    UIPopup* front = ui ? ui->FrontPopup() : nullptr;
    if (auto* feedback = front ? front->gameObject().getComponent<UIBuyFeedbackPopup>() : nullptr)
        feedback->SetShareButtonVisibility(false);
}

// ---- the reach-level advice

void UIGaragePage::CheckForAdvicePopup() {
    canShowReachRankAdvise = false;
    // A stored -1 means the advice has had its turn; it is written below and ends all later calls
    // here.
    if (EncryptedPlayerPrefs::GetInt(kAdviceKey, 0) == -1) return;
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    int target = -1;
    // Finds the first locked lot whose level is still ahead. With levels {0, 5, 10}, a player at 6
    // and lots 1 and 2 locked, lot 1 is passed over because 5 is not above 6, and lot 2 is the
    // target. With no target the visit is not counted.
    for (int i = 0; i < maxCarSetsNumber && target < 0; ++i)
        if (profile.IsParkingLotLocked(i) &&
            TierValue(playerLevelToUnlockTiers, i) > static_cast<float>(profile.Level()))
            target = i;
    if (target < 0) return;
    canShowReachRankAdvise = true;
    nextTiersIndex = target;
    ++garageEnteredTimes;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    const int wait = loader ? loader->GetTimeToWaitToShowReachRankAdvise() : 3;
    // The count must exceed the wait: with the fallback of 3 and a count starting from 0, the
    // first three visits are only counted and the fourth triggers the advice.
    if (wait < garageEnteredTimes) {
        garageEnteredTimes = -1;
        UIManager* ui = UIManager::Instance();
        DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
        if (ui && transitions && ui->GetPopup("ReachRankPopup")) {
            transitions->OpenPopup("ReachRankPopup");
            if (const UIPopup* popup = ui->GetPopup("ReachRankPopup")) {
                const engine::Transform& content = popup->transform();
                if (engine::Transform* level = content.find("content/tfLevelText"))
                    SetText(&level->gameObject(), PlainNumber(TierValue(playerLevelToUnlockTiers, target)));
                if (engine::Transform* text = content.find("content/tfText2"))
                    SetText(&text->gameObject(), Locale("reach_lvl_tounlock") + " " +
                                                     garageTitles[static_cast<std::size_t>(target)]);
            }
        }
    }
    EncryptedPlayerPrefs::SetInt(kAdviceKey, garageEnteredTimes);
}

void UIGaragePage::CheckForLastCarUnlockedTracking(const std::vector<engine::Ref<engine::GameObject>>*) {}
