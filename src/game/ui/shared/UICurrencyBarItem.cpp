/*
 * Shows the player's coins and fuel and opens the currency popup. Showing the bar finds its
 * elements, builds the fuel row and fills it; from then on a per-frame refresh swaps the normal
 * and freeze displays and updates the two timers. The row must be built before it is filled,
 * because filling goes by the number of elements actually present. A press on one of the three
 * currency buttons starts a static coroutine that takes its manager from the global instance and
 * sends the chosen tab to the popup.
 */
#include "game/ui/shared/UICurrencyBarItem.h"

#include "game/ui/popups/UICurrencyPopup.h"

#include <cmath>
#include <cstdio>

#include "core/StringUtils.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIRootLink.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

// Numbers start at 1, so element k stands for the k-th unit of fuel. Building and filling the row
// both find elements by this name.
std::string ElementName(int number) { return "barElement" + std::to_string(number); }

int Fuel() {
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    return progression ? progression->Fuel() : 0;
}

bool FuelFreezeActive() {
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    return progression && progression->IsFuelFreezeActive();
}

// The standard text of a time span ("[-][d.]hh:mm:ss[.fffffff]") cut to its first eight
// characters: hours, minutes and seconds below one day.
std::string FreezeTimerText(double seconds) {
    const bool negative = seconds < 0;
    // Whole ticks of a ten-millionth of a second are used, so rounding happens once and the parts
    // below are exact integer divisions.
    const long long ticks = std::llround(std::fabs(seconds) * 1e7);
    const long long wholeSeconds = ticks / 10'000'000;
    const long long fraction = ticks % 10'000'000;
    const long long days = wholeSeconds / 86400;
    char text[48];
    int length = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
    if (days > 0) length += std::snprintf(text + length, sizeof text - length, "%lld.", days);
    length += std::snprintf(text + length, sizeof text - length, "%02lld:%02lld:%02lld", wholeSeconds / 3600 % 24,
                            wholeSeconds / 60 % 60, wholeSeconds % 60);
    if (fraction > 0) std::snprintf(text + length, sizeof text - length, ".%07lld", fraction);
    // For 3725.5 seconds the full text is "01:02:05.5000000", and the cut leaves "01:02:05".
    return std::string(text).substr(0, 8);
}

}  // namespace

void UICurrencyBarItem::awake() {
    interfaceSounds = SharedUI::InterfaceSounds();
    SharedUI::SetActive(LinksBarItem.get(), false);
    uiManager = UIManager::Instance();
}

void UICurrencyBarItem::OnShowBar() {
    fuelSaverActive = FuelFreezeActive();
    fuelBar = SharedUI::Child(gameObject(), "FuelItem/FuelNormal/FuelBar");
    tfFuelTime = SharedUI::ChildComponent<UITextField>(gameObject(), "FuelItem/FuelNormal/tfFuelTime");
    tfFuelValue = SharedUI::ChildComponent<UITextField>(gameObject(), "FuelItem/FuelNormal/tfFuelValue");
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "FuelItem/FuelFreeze/tfFuelFreezeText"),
                      SharedUI::Translate("freeze"));
    // Setting both flags equal here keeps RefreshTimeData below from switching the display a
    // second time unless the freeze state has just changed.
    prevSaverActive = fuelSaverActive;
    ShowFreezeDisplay(fuelSaverActive);
    // CreateFuelBar comes before SetFuelValue, which counts the bar's children to decide what is
    // full and what overflows.
    CreateFuelBar();
    SetFuelValue();
    UpdateTotalCoinsValue();
    RefreshTimeData();
    SetFuelVisibility(true);
}

void UICurrencyBarItem::ShowFreezeDisplay(bool freeze) {
    // The two displays exclude each other, so they are switched together from one flag.
    SharedUI::SetActive(normalBar.get(), !freeze);
    SharedUI::SetActive(freezeBar.get(), freeze);
}

void UICurrencyBarItem::RefreshTimeData() {
    fuelSaverActive = FuelFreezeActive();
    // This runs each frame, so the objects are switched only on a change. It comes before the
    // timer texts, whose activeInHierarchy tests should see the display as it now is.
    if (fuelSaverActive != prevSaverActive) ShowFreezeDisplay(fuelSaverActive);
    prevSaverActive = fuelSaverActive;
    if (saveFuelTimer && saveFuelTimer->activeInHierarchy()) {
        const ProgressionUILink* progression = ProgressionUILink::Installed();
        SharedUI::SetText(saveFuelTimer->getComponent<UITextField>(),
                          FreezeTimerText(progression ? progression->FuelFreezeSecondsLeft() : 0));
    }
    UpdateFuelText();
}

void UICurrencyBarItem::UpdateFuelText() {
    // A hidden text is skipped, so whoever activates it has to call this again, as SetFuelValue
    // does at its end.
    if (!tfFuelTime || !tfFuelTime->gameObject().activeInHierarchy()) return;
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    const float seconds = progression ? progression->RemainingFuelTimerNextSlot() : 0;
    SharedUI::SetText(tfFuelTime.get(), QRT::Core::StringUtils::MillisecondsToTime(seconds, false));
}

void UICurrencyBarItem::SetFuelVisibility(bool visible) {
    // The icon pair is picked by fuelSaverActive as last refreshed. Within a pair the first icon
    // stands for visible and the second for not visible, so one of the two is on.
    const auto& icons = fuelSaverActive ? fuelsFreezeIcons : fuelsIcons;
    SharedUI::SetActive(icons[0].get(), visible);
    SharedUI::SetActive(icons[1].get(), !visible);
}

void UICurrencyBarItem::CreateFuelBar() {
    // Without a loader the last known count stays, which is 3 at the start.
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) fuelBarElementsNum = loader->GetFuelVisibleInBar();
    if (!fuelBar) return;
    const int n = fuelBarElementsNum;
    engine::Transform& bar = fuelBar->transform();
    // A row that already has the right number of elements is kept, so changed widths or a changed
    // prefab take effect only when the count changes.
    if (bar.childCount() == n) return;
    // The old elements must go at once: the new ones reuse their names, and SetFuelValue counts
    // children right after this. A delayed destroy would leave both sets in the row.
    for (int number = bar.childCount(); number >= 1; --number)
        if (engine::Transform* element = bar.find(ElementName(number)))
            engine::Engine::current().destroyImmediate(element->gameObject());
    if (n <= 0 || !barElementPrefab) return;
    const float step = elementWidth + intraElementsSpace;
    // The scale stretches or shrinks the units so that n of them with their gaps fill
    // totalBarWidth. With the default sizes, 3 units give 65 / (11 * 3), about 1.97, and 5 units
    // give about 1.18.
    elementScaleX = totalBarWidth / (step * static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
        engine::GameObject& element = engine::instantiate(*barElementPrefab, &bar);
        // Names run against the creation order, since positions go towards negative x: of 3
        // elements the first, at x 0, is barElement3 and the last, at about -0.43, is barElement1.
        // Filling from number 1 therefore starts at the lowest x.
        element.setName(ElementName(n - i));
        element.transform().setLocalPosition({step * elementScaleX * static_cast<float>(i) * -0.01f, 0, 0});
        element.transform().setLocalScale({elementScaleX, 1, 1});
    }
}

void UICurrencyBarItem::SetFuelValue() {
    if (!fuelBar) return;
    const int fuel = Fuel();
    const int count = fuelBar->transform().childCount();
    for (int number = 1; number <= count; ++number) {
        engine::GameObject* element = SharedUI::Child(*fuelBar, ElementName(number));
        if (!element) continue;
        // With 2 units of fuel and 3 elements, numbers 1 and 2 show "full" and number 3 shows
        // "empty".
        SharedUI::SetActive(SharedUI::Child(*element, "empty"), fuel < number);
        SharedUI::SetActive(SharedUI::Child(*element, "full"), fuel >= number);
    }
    if (tfFuelValue) {
        std::string overflow = "+";
        overflow += SharedUI::FormatTextNumber(fuel - count);
        SharedUI::SetText(tfFuelValue.get(), overflow);
        // The overflow text shows only above a full row: 5 units on 3 elements read "+2". The
        // timer below shows only under a full row, so at exactly 3 both are hidden.
        tfFuelValue->gameObject().setActive(count < fuel);
    }
    if (tfFuelTime) tfFuelTime->gameObject().setActive(fuel < count);
    // This comes last because it fills the timer text only if that is active, and the activation
    // has just happened above.
    UpdateFuelText();
}

void UICurrencyBarItem::UpdateTotalCoinsValue() {
    // The cast drops any fraction, so the bar shows whole coins.
    const int coins = static_cast<int>(PlayerPersistentData::Instance().Coins());
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(gameObject(), "CoinsItem/ValueTextField"),
                      SharedUI::FormatTextNumber(coins));
}

void UICurrencyBarItem::OpenCurrencyPopup(ShopPopupTypes tab) {
    SharedUI::PlayClick(interfaceSounds.get());
    startRoutine(GoToNextPage("CurrencyPopup", tab));
}

void UICurrencyBarItem::Signal_OnCoinsReleased(UIButton*) {
    // Coins have one more condition than the other two buttons: the press is also ignored while
    // NoMoreSpinsPopup is anywhere in the stack.
    if (SharedUI::IsInTransition() || (uiManager && uiManager->IsPopupInStack("NoMoreSpinsPopup"))) return;
    OpenCurrencyPopup(ShopPopupTypes::Money);
}

void UICurrencyBarItem::Signal_OnDiamondsReleased(UIButton*) {
    if (!SharedUI::IsInTransition()) OpenCurrencyPopup(ShopPopupTypes::Diamonds);
}

void UICurrencyBarItem::Signal_OnFuelReleased(UIButton*) {
    if (!SharedUI::IsInTransition()) OpenCurrencyPopup(ShopPopupTypes::Fuel);
}

engine::Routine UICurrencyBarItem::GoToNextPage(std::string nextPage, ShopPopupTypes popupType) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    if (UIPage* page = ui->ActivePage()) engine::broadcast(page->gameObject(), "ResetAnimationsCounter");
    std::string current = ui->ActivePageName();
    if (ui->IsPopupInStack("CurrencyPopup")) {  // a tab of the open popup: it changes at once
        // Popping and pushing again gives a popup that can be initialized with the new tab. This
        // path has no exit animations and no PageChanged call, as the player stays in the same
        // popup.
        if (nextPage == "CurrencyPopup") ui->PopPopup();
        ui->PushPopup(nextPage, true);
        if (UIPopup* popup = ui->GetPopup(nextPage)) {
            popup->transform().setPosition({0, 0, 0});
            engine::send(popup->gameObject(), "Initialize", UICurrencyPopup::ShopPopupTypes(popupType));
        }
        co_return;
    }
    for (const char* popup : {"WheelPopup", "OptionsPopup", "FBFriendsPopup"}) {
        // If one of these popups is in front, it counts as the page being left. The transitions
        // and the remembered return page then use its name instead of that of the page beneath.
        if (SharedUI::FrontPopupName(*ui) == popup) {
            current = popup;
            break;
        }
    }
    if (UIRootLink* root = UIRootLink::Installed()) root->SetLastPageBeforePopup(current);
    SharedUI::PageExiting(current, nextPage);
    co_await SharedUI::ExitAnimationsDone();
    // The raw pointer from before the wait may no longer be valid, so the manager is fetched
    // again.
    ui = UIManager::Instance();
    if (!ui) co_return;
    ui->PushPopup(nextPage, true);
    // The tab is sent after the push, when GetPopup can find the popup, and before PageChanged
    // announces it.
    if (UIPopup* popup = ui->GetPopup(nextPage))
        engine::send(popup->gameObject(), "Initialize", UICurrencyPopup::ShopPopupTypes(popupType));
    SharedUI::PageChanged(nextPage, current);
}
