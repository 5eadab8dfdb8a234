/*
 * Counts plays and decides when the promotion opens. awake replaces the scene's counters with the
 * stored ones, ShowPopupCheck and OnShowPopup change them in memory, and SaveData hands them back
 * to the store, so changes made after the last SaveData are not kept. The step between showings
 * and the limit come from the data loader each time the popup is enabled.
 */
#include "game/ui/popups/UIPlatformsPopup.h"

#include "core/Asserts.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Log.h"
#include "ui/framework/UITextField.h"

namespace {

// The text field may sit on the named object or below it, which lets the same call serve a plain
// text and a button's label.
void ShowText(const engine::GameObject& popup, std::string_view path, const char* key) {
    engine::GameObject* object = SharedUI::Child(popup, path);
    if (object) SharedUI::SetText(object->getComponentInChildren<UITextField>(true), SharedUI::Translate(key));
}

}  // namespace

// The version is the end of the key, as in "bip_playsCounter_1.0.0", so a changed gameVersion
// reads different entries and starts from the scene's values.
std::string UIPlatformsPopup::Key(const char* prefix) const {
    std::string key = prefix;
    key += gameVersion;
    return key;
}

void UIPlatformsPopup::awake() {
    UIPopup::awake();
    QRT::Core::Asserts::Assert(instance == nullptr, "UIPlatformsPopup: a second instance");
    instance = this;
    ShowText(gameObject(), "content/popupTextField", "web_mobilepromo_tag");
    ShowText(gameObject(), "content/OkButton", "skip");
    // The scene's value is the default when nothing is stored, and 0 is the lowest count asked
    // for.
    playsCounter = EncryptedPlayerPrefs::GetIntInRange(Key("bip_playsCounter_"), playsCounter, 0, EncryptedPlayerPrefs::kMostStoredCount);
    playsThreshold = EncryptedPlayerPrefs::GetIntInRange(Key("bip_playsThreshold_"), playsThreshold, 0, EncryptedPlayerPrefs::kMostStoredCount);
    shownCounter = EncryptedPlayerPrefs::GetIntInRange(Key("bip_shownCounter_"), shownCounter, 0, EncryptedPlayerPrefs::kMostStoredCount);
    showPopup = EncryptedPlayerPrefs::GetInt(Key("bip_showPopup_"), showPopup ? 1 : 0) == 1;
}

void UIPlatformsPopup::onDestroy() {
    QRT::Core::Asserts::Assert(instance == this, "UIPlatformsPopup: not the live instance");
    // The pointer is cleared only by the object it names, so destroying another instance leaves
    // Instance() valid.
    if (instance == this) instance = nullptr;
    UIPopup::onDestroy();
}

void UIPlatformsPopup::onEnable() {
    UIPopup::onEnable();
    if (engine::GameObject* background = SharedUI::Child(gameObject(), "background/bg_black_gradient"))
        DurvantUITransitionManager::InitializeBackground(*background);
    // This replaces the "skip" label that awake wrote.
    ShowText(gameObject(), "content/OkButton", "ok");
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without the loader both values are -1. A limit of -1 makes WillShow false, because the shown
    // count is never below 0.
    const std::array<int, 2> store = loader ? loader->GetPopupStoreData() : std::array<int, 2>{-1, -1};
    thresholdIncrement = store[0];
    maxShownPerSession = store[1];
}

void UIPlatformsPopup::Signal_OnOkButtonRelease(UIButton*) {
    if (UIRoot* root = UIRoot::Instance()) root->PauseExperienceBarAnimation(false);
    SharedUI::PlayClick(SharedUI::InterfaceSounds());
    if (DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance()) transitions->ClosePopup();
    SharedUI::SendToActivePage("OnPlatformsPopupClosed");
}

void UIPlatformsPopup::ShowPopupCheck() {
    ++playsCounter;
    // Below the threshold the flag keeps the value it had, which may come from the store; from the
    // threshold on, the limit alone decides.
    if (playsCounter >= playsThreshold) showPopup = shownCounter < maxShownPerSession;
    engine::logDebug("BUYIT data: ", playsCounter, "/", playsThreshold, ", ", shownCounter, "/", maxShownPerSession);
    if (showPopup) OnShowPopup();
}

void UIPlatformsPopup::OnShowPopup() {
    SharedUI::OpenPopup("PlatformsPopup");
    QRT::Core::Asserts::Assert(showPopup, "UIPlatformsPopup: shown without its flag");
    showPopup = false;
    ++shownCounter;
    // The next threshold counts from the current play. With a threshold of 1, a step of 5 and a
    // limit of 2, play 1 opens the popup and moves the threshold to 6, play 6 opens it again, and
    // from play 11 on the limit keeps it shut.
    playsThreshold = playsCounter + thresholdIncrement;
}

void UIPlatformsPopup::SaveData() {
    EncryptedPlayerPrefs::SetInt(Key("bip_playsCounter_"), playsCounter);
    EncryptedPlayerPrefs::SetInt(Key("bip_playsThreshold_"), playsThreshold);
    EncryptedPlayerPrefs::SetInt(Key("bip_shownCounter_"), shownCounter);
    EncryptedPlayerPrefs::SetInt(Key("bip_showPopup_"), showPopup ? 1 : 0);
}
