/*
 * Passes presses of the two garage arrows to the active page as messages, with a click sound. The
 * signal handlers differ only in the message and in whether ToActivePage requires the garage page.
 */
#include "game/ui/shared/UIArrowButtons.h"

#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"

void UIArrowButtons::awake() {
    // The sounds object and both arrows are looked up once here; a missing one stays null and is
    // skipped later.
    interfaceSounds = SharedUI::InterfaceSounds();
    leftArrow = SharedUI::ChildComponent<UIButton>(gameObject(), "ArrowLeftButton");
    rightArrow = SharedUI::ChildComponent<UIButton>(gameObject(), "ArrowRightButton");
}

void UIArrowButtons::OnShowArrowButtons() {
    if (leftArrow) leftArrow->gameObject().setActive(true);
    if (rightArrow) rightArrow->gameObject().setActive(true);
}

void UIArrowButtons::ToActivePage(const char* message, bool garageOnly) {
    // The click comes before the page check, so it sounds even when the message is then held back.
    SharedUI::PlayClick(interfaceSounds.get());
    const UIManager* ui = UIManager::Instance();
    if (!ui || (garageOnly && ui->ActivePageName() != "GaragePage")) return;
    SharedUI::SendToActivePage(message);
}

void UIArrowButtons::Signal_OnMoveSelectedCarLeft(UIButton*) { ToActivePage("OnMoveSelectedCarLeft", false); }
void UIArrowButtons::Signal_OnMoveSelectedCarRight(UIButton*) { ToActivePage("OnMoveSelectedCarRight", false); }
void UIArrowButtons::Signal_OnLeftArrowReleased(UIButton*) { ToActivePage("OnLeftArrowReleased", true); }
void UIArrowButtons::Signal_OnRightArrowReleased(UIButton*) { ToActivePage("OnRightArrowReleased", true); }
