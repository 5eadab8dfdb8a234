#pragma once

class UICurrencyPopup;
class UIFuelGiftPopup;
class UIFuelRefillPopup;
class UISkipMissionPopup;
namespace engine {
class GameObject;
}
class UILoadingPopup;
class UIMsgPopup;
class UINoMoreSpinsPopup;
class UISingleButtonPopup;

// The objects of the currency shop and the small notice popups, below the popup objects that the
// UI root's builder made (each with its fading background and its rising "content").
void BuildCurrencyPopup(UICurrencyPopup& popup);
// "SingleButtonPopup": a text and an OK that closes it.
void BuildSingleButtonPopup(UISingleButtonPopup& popup);
// "SinglePopup": the not-enough-currency warning; the UI root hooks the OK, cancel closes it.
void BuildWarningPopup(UISingleButtonPopup& popup);
// The help popup's OK closes it as it came (a plain pop over the paused run).
void BindHelpPopup(UISingleButtonPopup& popup);
void BuildMsgPopup(UIMsgPopup& popup);
void BuildLoadingPopup(UILoadingPopup& popup);
void BuildNoMoreSpinsPopup(UINoMoreSpinsPopup& popup);
void BuildFuelGiftPopup(UIFuelGiftPopup& popup);
void BuildFuelRefillPopup(UIFuelRefillPopup& popup);
void BuildSkipMissionPopup(UISkipMissionPopup& popup);
// The rate prompt under the UI root (shown outside the popup stack) and the manager that shows it.
void BuildRatePrompt(engine::GameObject& ui);
// The store's six diamond packs in the shop's row order, largest first, and the store client.
void AddStorePacks();
