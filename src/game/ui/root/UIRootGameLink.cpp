#include "game/ui/root/UIRootGameLink.h"

#include "game/run/DurvantGameplay.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIRoot.h"

void UIRootGameLink::AddCoinsCollected(int coins) {
    if (DurvantGameplay* gameplay = DurvantGameplay::Instance())
        gameplay->SetCoinsCollected(gameplay->CoinsCollected() + coins);
}

void UIRootGameLink::AddScore(int score) {
    UIRoot* root = UIRoot::Instance();
    if (UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr) shared->AddScore(score);
}

bool UIRootGameLink::ButtonsCantWork() const {
    const DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    return transitions && transitions->ButtonsCantWork();
}
