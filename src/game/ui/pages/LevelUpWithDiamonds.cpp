/*
 * Picks the button's look from the saved countdown start when the component starts: at minDate the
 * price is hidden and the scene's own label stays, otherwise SetLabel writes kLabel to the text
 * and its stroke copy.
 */
#include "game/ui/pages/LevelUpWithDiamonds.h"

#include "data/GameDataManager.h"
#include "game/ui/shared/SharedUI.h"
#include "ui/framework/UITextField.h"

void LevelUpWithDiamonds::start() {
    if (GameDataManager::Instance().gameData.levelUpBtnCountDownStartTime == minDate)
        SharedUI::SetActive(diamondsPrice.get(), false);
    else
        SetLabel();
}

void LevelUpWithDiamonds::ShowDiamondsPrice() {
    SharedUI::SetActive(diamondsPrice.get(), true);
    SetLabel();
}

void LevelUpWithDiamonds::SetLabel() {
    SharedUI::SetText(buttonText.get(), kLabel);
    SharedUI::SetText(buttonTextStroke.get(), kLabel);
}
