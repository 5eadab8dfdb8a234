#include "game/ui/popups/UIRankFeedbackPopup.h"

#include "game/ui/root/UIRoot.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

// Hidden and out of the stack is closed; hidden under another popup is not.
void UIRankFeedbackPopup::onDisable() {
    UIPopup::onDisable();
    const UIManager* ui = UIManager::Instance();
    UIRoot* root = UIRoot::Instance();
    if (ui && root && root->advanceToNextPage && !ui->IsPopupInStack(*this))
        engine::broadcast(root->gameObject(), "AdvanceToNextPage");
}
