// The UI root's way out of the reward page, to the garage or to the special vehicles a level has
// just unlocked.

#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "data/ProgressionLink.h"
#include "data/UnlockingManager.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/online/DurvantFBLoginPopupManager.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/UILevelBar.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

namespace {

// These names end up in stored preference keys through UnlockedKey. Changing one would make the
// flags already saved under the old name unreachable, and that vehicle would count as not yet
// announced. Types without a case share "None".
std::string_view TrasformTypeName(TrasformType type) {
    switch (type) {
        case TrasformType::Bigfoot: return "Bigfoot";
        case TrasformType::Tank: return "Tank";
        case TrasformType::Firetruck: return "Firetruck";
        case TrasformType::Ufo: return "Ufo";
        case TrasformType::Plane: return "Plane";
        default: return "None";
    }
}

// The count is static and so shared by the whole UI: an animation unrelated to the page being left
// also keeps this true.
bool ExitTweensRunning() { return UIEnterExitAnimations::ActiveAnimationsCounter() > 0; }

}  // namespace

// Quiets the reward page first (floating items, page animations, level bar) and then leaves it.
void UIRoot::OnMissionPageAdvance() {
    UIRewardPage::alreadyEntered = false;
    DisableFloatingStuff();
    UIManager* ui = UIManager::Instance();
    if (UIPage* active = ui ? ui->ActivePage() : nullptr)
        if (auto* reward = active->gameObject().getComponent<UIRewardPage>()) reward->StopAllAnimations();
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance())
        sounds->PlayGeneralInterfaceSound(DurvantInterfaceSounds::InterfaceSoundsType::Click);
    if (UILevelBar* bar = LevelBar(); bar && bar->AnimationRunning()) bar->StopExperienceLevelAnimation();
    // With a popup in front the page change is put off by raising advanceToNextPage. Without a UI
    // manager there is no popup to wait for, so the advance happens at once.
    if (!ui || !ui->FrontPopup()) AdvanceToNextPage();
    else advanceToNextPage = true;
}

// Carried out once: a popup closing later on another page finds the flag down.
void UIRoot::AdvanceToNextPage() {
    advanceToNextPage = false;
    // The check only reads the stored flag. ShowSpecialVehicleUnlockedPopup is what sets it, and
    // until then an advance at this level keeps leading to the special vehicles. Routines are
    // started by name, so these strings must match the methods.
    startRoutine(CheckForSpecialVehicleUnlockedPopup() ? "GoToSpecialVehiclesPage" : "GoToGarage");
}

namespace {

// The garage's next entry may ask for a social-network login.
void MarkReturnToGarage() {
    if (DurvantFBLoginPopupManager* logins = DurvantFBLoginPopupManager::Instance()) logins->justEnteredInGarage = true;
}

}  // namespace

// Announces the exit, waits for the animations to run out, switches the page and then reports the
// change; switching earlier would cut the animations short. The names are views kept across
// suspensions, so a caller must pass text that outlives the routine, as the literals below do.
engine::Routine UIRoot::GoToPageAfterExit(std::string_view leaving, std::string_view next, bool waitChangePageDelay) {
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    if (transitions) transitions->OnPageExiting(leaving, next);
    if (waitChangePageDelay) {
        // At least one frame passes before the first test, which gives exit animations starting in
        // the next frame a chance to be counted. The other branch tests at once and may go on
        // without waiting at all.
        do co_await engine::nextFrame();
        while (ExitTweensRunning());
        co_await engine::seconds(DurvantUITransitionManager::changePageDelay);
    } else {
        while (ExitTweensRunning()) co_await engine::nextFrame();
    }
    if (UIManager* ui = UIManager::Instance()) ui->GoToPage(next);
    if (transitions) transitions->OnPageChanged(next, leaving);
}

engine::Routine UIRoot::GoToGarage() {
    MarkReturnToGarage();
    co_await GoToPageAfterExit("RewardPage", "GaragePage", true);
}

engine::Routine UIRoot::GoToSpecialVehiclesPage() {
    MarkReturnToGarage();
    // The player comes from the reward page, but the garage is recorded, so code that asks for the
    // last page shown is led there and not back to the rewards.
    lastPageShown = "GaragePage";
    co_await GoToPageAfterExit("RewardPage", "TrucksPage", true);
}

engine::Routine UIRoot::GoToMissionPage() {
    MarkReturnToGarage();
    co_await GoToPageAfterExit("RewardPage", "MissionsPage", true);
}


// Runs towards the reward page, unlike the routines above, so it leaves the garage login mark
// alone and skips the extra delay.
engine::Routine UIRoot::SkipMissionsPage() { co_await GoToPageAfterExit("MissionsPage", "RewardPage", false); }

// ---- Special vehicles unlocked by level

std::string UIRoot::UnlockedKey(TrasformType type) const {
    // For a base id of "base", the tank's key is "base_Tank".
    return alreadyUnlockedBaseId + "_" + std::string(TrasformTypeName(type));
}

TrasformType UIRoot::SpecialVehicleJustUnlockedByXPPopup() const {
    return UnlockingManager::Instance().GetUnlockedVehicleByXP(PlayerPersistentData::Instance().Level());
}

bool UIRoot::CheckForSpecialVehicleUnlockedPopup() {
    const TrasformType type = SpecialVehicleJustUnlockedByXPPopup();
    // A key never written reads as 0, which means not yet announced.
    return type != TrasformType::None && EncryptedPlayerPrefs::GetInt(UnlockedKey(type), 0) == 0;
}

void UIRoot::ShowSpecialVehicleUnlockedPopup() {
    const TrasformType type = SpecialVehicleJustUnlockedByXPPopup();
    // Set before the vehicle is granted: from here on CheckForSpecialVehicleUnlockedPopup answers
    // false for this type, and the next advance goes to the garage.
    EncryptedPlayerPrefs::SetInt(UnlockedKey(type), 1);
    if (type == TrasformType::None) return;
    UnlockingManager& unlocking = UnlockingManager::Instance();
    const UnlockingManager::SpecialCarData* vehicle = unlocking.GetSpecialCarData(type);
    if (!vehicle) return;
    const CarId carId = vehicle->type;
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    // The unlock takes the same path as a purchase, with an amount of 0. The vehicle's name comes
    // from the run controller and is left empty when there is none.
    PlayerPersistentData::Instance().BuyItem(CurrencyType::SecondCurrency, 0, true, Translate("popup_amazing"),
                                             Translate("popup_unlocked_special"), ItemBought::SpecialUnlock,
                                             gameplay ? gameplay->GetCarLocalizedStr(carId) : std::string());
    unlocking.UnlockSpecialCar(carId);
    if (ProgressionLink* progression = ProgressionLink::Installed())
        progression->AchievementEvent(AchievementType::BUY_SPECIAL_VEHICLE, 1);
}
