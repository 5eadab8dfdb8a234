/*
 * Answers the widgets' questions about pages and popups by finding one by name in the UI manager,
 * taking a component from it and reading a single value. A null at some step of that chain gives 0
 * or false. The reward page's step and the not-enough-coins flag are statics, and the in-game page
 * and the fireworks are reached through their own instances, so these bypass the manager.
 */
#include "game/ui/root/UIRootPagesLink.h"

#include <string_view>

#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/popups/DurvantFireworks.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/popups/UIFBFriendsPopup.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/root/UIIngamePage.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

// Name and type must belong together: the right page asked for the wrong component gives null,
// just like a missing page or manager.
template <class T>
T* PageComponent(std::string_view page) {
    const UIManager* ui = UIManager::Instance();
    UIPage* found = ui ? ui->GetPage(page) : nullptr;
    return found ? found->getComponent<T>() : nullptr;
}

template <class T>
T* PopupComponent(std::string_view popup) {
    const UIManager* ui = UIManager::Instance();
    UIPopup* found = ui ? ui->GetPopup(popup) : nullptr;
    return found ? found->getComponent<T>() : nullptr;
}

}  // namespace

int UIRootPagesLink::GarageCurrentSetIndex() const {
    const UIGaragePage* garage = PageComponent<UIGaragePage>("GaragePage");
    // A caller cannot tell this fallback from a real index of 0.
    return garage ? garage->CurrentSetIndex() : 0;
}

bool UIRootPagesLink::RewardPageFirstStep() const { return UIRewardPage::firstStep; }

std::string UIRootPagesLink::IngameMissionProgressText() const {
    const UIIngamePage* page = UIIngamePage::Instance();
    const UITextField* partial = page ? page->tfMissionPartial.get() : nullptr;
    // This is the text on display, so it is only as fresh as the page's last update of that field.
    return partial ? partial->text : std::string();
}

bool UIRootPagesLink::WheelIsSpinning() const {
    const UIWheelPopup* wheel = PopupComponent<UIWheelPopup>("WheelPopup");
    return wheel && wheel->IsSpinning();
}

bool UIRootPagesLink::FriendsListStillLoading() const {
    const UIFBFriendsPopup* friends = PopupComponent<UIFBFriendsPopup>("FBFriendsPopup");
    return friends && friends->StillLoading();
}

void UIRootPagesLink::ClearNotEnoughCoinsFlag() { UICurrencyPopup::isFromNotEnoughCoins = false; }

void UIRootPagesLink::StartFireworksEffect(int count, engine::Transform& placeholder) {
    if (DurvantFireworks* fireworks = DurvantFireworks::Instance()) fireworks->StartFireworksEffect(count, placeholder);
}
