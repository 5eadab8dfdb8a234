#include "game/ui/popups/UICurrencyPopup.h"

#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

void UICurrencyPopup::OnExitCurrencyPopup() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (UIPopup* front = ui->FrontPopup()) front->pausesGame = false;
    ui->PopPopup();
    engine::broadcast(ui->gameObject(), "OnCurrencyPopupClosed");
}
