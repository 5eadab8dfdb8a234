/*
 * Builds a grid of booster items the first time it can, then starts the race when play is pressed.
 * Each item is cloned from a template, placed by the measured size of its background and linked to
 * its booster. The grid is built once and kept for later showings. Pressing play closes the popup,
 * switches page and game state, and saves and activates the equipped boosters.
 */
#include "game/ui/popups/UIInAppPopup.h"

#include <algorithm>

#include "game/audio/DurvantInterfaceSounds.h"
#include "game/progression/DurvantBooster.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/pages/UIShopItem.h"
#include "game/ui/popups/PopupSteps.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

// The ratio is taken once, at construction, and later feeds the spacing of the items.
UIInAppPopup::UIInAppPopup()
    : aspectRatio(static_cast<float>(engine::render::screenWidth() / engine::render::screenHeight())) {}

void UIInAppPopup::onEnable() {
    Base::onEnable();
    // Building may give up early, when the template or the UI manager is missing; the flag then
    // stays false and the next enabling tries again.
    if (!elementsHeveBeenAdded) AddShopElements();
    if (!interfaceSounds) interfaceSounds = SharedUI::InterfaceSounds();
    PopupSteps::ShowKey(gameObject(), "content/PlayButton/TextField", "btPlay");
}

void UIInAppPopup::AddShopElements() {
    const UIManager* ui = UIManager::Instance();
    if (!itemTemplate || !ui) return;
    // One clone is made ahead of the loop because its background gives the size the layout needs.
    // The loop reuses it as the top left item.
    engine::GameObject& first = engine::instantiate(itemTemplate->gameObject());
    const auto* background = SharedUI::ChildComponent<UINineSlice>(first, "Background_normal");
    const float width = background ? background->width : 0, height = background ? background->height : 0;
    const float screen = static_cast<float>(ui->baseScreenWidth) / ui->pixelsPerUnit;
    // Capped at the number of boosters, so that every index cast to a BoosterType below stays in
    // range.
    const int count = std::min(numItems, DurvantBooster::kCount);
    const int cols = std::min(count, 4), rows = count / 4;
    // The width left over, less the aspect ratio, is shared among the gaps, one more than the
    // columns. With a screen 10 units wide, items of 1.5, a ratio of 1 and 4 columns, each gap is
    // (10 - 6 - 1) / 5 = 0.6 and the step is 2.1.
    const float step = width + (screen - width * static_cast<float>(cols) - aspectRatio) / static_cast<float>(cols + 1);
    const float pitch = height + 0.4f;
    // The items keep the template's depth in front of the popup's panel.
    const engine::Vec3 origin{-step * static_cast<float>(cols - 1) * 0.5f,
                              spaceLeftBelow + pitch * static_cast<float>(rows - 1) * 0.5f,
                              itemTemplate->transform().localPosition().z};
    const engine::Vec3 at = transform().position();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            engine::GameObject& item = r == 0 && c == 0 ? first : engine::instantiate(itemTemplate->gameObject());
            item.transform().setParent(&transform());
            item.transform().setPosition(at + origin +
                                         engine::Vec3{step * static_cast<float>(c), -pitch * static_cast<float>(r), 0});
            item.setActive(true);
            SharedUI::SetActive(SharedUI::Child(item, "Background_active"), false);
            // Indexes run row by row: with 4 columns, row 1, column 2 is booster 6.
            if (UIShopItem* shopItem = item.getComponent<UIShopItem>()) FillShopElementData(*shopItem, r * cols + c);
        }
    }
    // With no full row the loop never took the measuring clone, so it is removed instead of being
    // left unplaced in the scene.
    if (rows == 0) engine::destroy(first);
    elementsHeveBeenAdded = true;
}

void UIInAppPopup::FillShopElementData(UIShopItem& item, int boosterIndex) {
    DurvantBooster::Booster* booster = DurvantBooster::Instance().GetBoosterById(static_cast<BoosterType>(boosterIndex));
    if (!booster) return;
    // The link goes both ways, so the item can reach its booster and the booster its item.
    item.boosterRef = booster;
    booster->shopItem = &item;
    const engine::GameObject& object = item.gameObject();
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(object, "Badge/BadgeTextfield"),
                      SharedUI::FormatTextNumber(booster->quantity));
    SharedUI::SetText(SharedUI::ChildComponent<UITextField>(object, "Price/PriceTextField"),
                      SharedUI::FormatTextNumber(static_cast<int>(booster->priceData.Price())));
    // Any currency other than the first one shows the diamond.
    const bool coins = booster->priceData.Currency() == CurrencyType::FirstCurrency;
    SharedUI::SetActive(SharedUI::Child(object, "Price/Currency/coin"), coins);
    SharedUI::SetActive(SharedUI::Child(object, "Price/Currency/diamond"), !coins);
    // The two backgrounds are exclusive: exactly one is on, chosen by whether the booster is
    // equipped.
    SharedUI::SetActive(SharedUI::Child(object, "Background_normal"), !booster->equipped);
    SharedUI::SetActive(SharedUI::Child(object, "Background_active"), booster->equipped);
    if (booster->type == BoosterType::SpecialCar && booster->equipped)
        SharedUI::SetActive(SharedUI::Child(object, "bg_selection_prize"), false);
    if (booster->type == BoosterType::SurprisePack || booster->type == BoosterType::MultiplePack)
        SharedUI::SetActive(SharedUI::Child(object, "Badge"), false);
}

// The popup is popped and the in-game page opened before the game state changes to racing.
// Boosters are saved before the equipped ones are activated. The manager, root, gameplay and sound
// objects are tested separately, so a missing one drops only its own steps.
void UIInAppPopup::Signal_OnPlayPressed(UIButton*) {
    UIManager* ui = UIManager::Instance();
    UIRoot* root = UIRoot::Instance();
    if (ui) {
        ui->PopPopup();
        ui->GoToPage("IngamePage");
    }
    if (root) root->ShowCurrenciesItem(false);
    DurvantBooster& boosters = DurvantBooster::Instance();
    boosters.SaveBoosters();
    if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
        if (auto* gameplay = managers->getComponent<DurvantGameplay>()) gameplay->ChangeState(GameplayStates::Racing);
    if (interfaceSounds)
        engine::send(*interfaceSounds, "PlayGeneralInterfaceSound", DurvantInterfaceSounds::InterfaceSoundsType::Ready);
    // The second argument names the message "OnReadyEnded", passed along with the ready text.
    if (root) root->PlaySimpleFlyer(SharedUI::Translate("item_ready"), "OnReadyEnded");
    boosters.ActivateEquippedBoosters();
    SharedUI::PlayClick(interfaceSounds.get());
}
