#include "game/ui/pages/UIInAppPage.h"

#include <array>
#include <string>

#include "core/MersenneRandomGenerator.h"
#include "core/RandomSeeds.h"
#include "core/TimeManager.h"
#include "game/ads/AdmobControl.h"
#include "game/ads/DurvantCoinsService.h"
#include "game/ui/shared/SharedUI.h"
#include "data/PlayerPersistentData.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/progression/DurvantAchievements.h"
#include "game/progression/DurvantBooster.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/progression/DurvantIngameHiScoreCheck.h"
#include "game/progression/DurvantRankManager.h"
#include "game/progression/DurvantSingleRunMissions.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/popups/UISaveMeItem.h"
#include "game/traffic/DurvantSpawnManager.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/ui/pages/UIShopItem.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

using BoosterType = DurvantBooster::BoosterType;
using State = UIButton::StateType;

// The booster of each row, in row order.
constexpr std::array<BoosterType, UIInAppPage::kRows> kRowBoosters{
    BoosterType::SpecialCar, BoosterType::Turbo,    BoosterType::Shield,
    BoosterType::DoubleCoins, BoosterType::DoubleExp, BoosterType::MoreCheckpointTime};

// The icon below "Item/Icons" of each booster type.
constexpr std::array<const char*, DurvantBooster::kCount> kIcons{"Icon6", "Icon8", "Icon5", "Icon3",
                                                                 "Icon7", "Icon4", "Icon2", "Icon1"};

bool IsPack(BoosterType type) { return type == BoosterType::SurprisePack || type == BoosterType::MultiplePack; }

using SharedUI::Child;
using SharedUI::SetText;
using SharedUI::Translate;

void SetActive(engine::GameObject& parent, std::string_view path, bool active) {
    SharedUI::SetActive(Child(parent, path), active);
}

float MasterDelta() {
    const TimeManager* time = TimeManager::Instance();
    return time && time->MasterSource() ? time->MasterSource()->DeltaTime() : 0.0f;
}

void PlayAnimation(UIButton* button, bool play) {
    auto* animation = button ? button->gameObject().getComponent<engine::render::Animation>() : nullptr;
    if (!animation) return;
    animation->stop();
    if (play) animation->play();
}

// The row's touch areas, off while the surprise pick runs.
void SetTouchable(engine::GameObject& row, bool touchable) {
    for (const char* path : {"btMark", "BuyBoosterButton"})
        if (engine::GameObject* child = Child(row, path))
            if (auto* area = child->getComponent<engine::HitBox2D>()) area->setEnabled(touchable);
    SetActive(row, "Item/ItemButton", touchable);
}

}  // namespace

// The references come before the page's entry signal, which the base's step fires.
void UIInAppPage::onEnable() {
    if (PlayButton) {
        SetText(SharedUI::ChildComponent<UITextField>(PlayButton->gameObject(), "TextField"), Translate("btPlay"));
        playArrowEnable = Child(PlayButton->gameObject(), "Arrow_enable");
        playArrowDisable = Child(PlayButton->gameObject(), "Arrow_disable");
        if (playArrowEnable) playArrowEnable->setActive(true);
        if (playArrowDisable) playArrowDisable->setActive(false);
    }
    if (!gameplayManager) gameplayManager = DurvantGameplay::Instance();
    if (!interfaceSounds) interfaceSounds = SharedUI::InterfaceSounds();
    if (!elementsHeveBeenAdded) {
        for (const auto& element : pageElements) {
            if (!element) continue;
            SetActive(*element, "Background_active", false);
            shopItems.emplace_back(element->getComponent<UIShopItem>());
        }
        elementsHeveBeenAdded = true;
    }
    if (!freeBoosterButton && freeBoosterElement)
        freeBoosterButton = SharedUI::ChildComponent<UIButton>(*freeBoosterElement, "BuyBoosterButton");
    UIPage::onEnable();
}

void UIInAppPage::Click() const { SharedUI::PlayClick(interfaceSounds.get()); }

// ---- Entry and exit

void UIInAppPage::OnShopEnter(UIPage*) {
    playing = false;
    SetText(freeBoosterText.get(), Translate("btVideo"));
    SetText(getBoosterText.get(), Translate("get_boosters"));
    if (UIRoot* root = UIRoot::Instance()) {
        root->ActivateBackground(false);
        root->ShowUpperPageBorders(true);
        root->ShowCommonPageElements(true, true, true, false, false);
    }
    int row = 0, equipped = 0;
    for (const auto& element : pageElements) {
        if (!element || element->name().find("ShopItem") == std::string::npos) continue;
        SetActive(*element, "Background_active", false);
        if (FillRow(*element, row++)) {
            ++equipped;
            if (gameplayManager) gameplayManager->boosterEquipped = true;
        }
    }
    UpdateFreeButton(equipped);
    if (DurvantSounds* sounds = DurvantSounds::Instance(); sounds && !sounds->IsInGameMusicPlaying())
        sounds->PlayInGameMusic();
    if (engine::GameObject* camera = engine::findWithTag("MainCamera")) {
        engine::send(*camera, "OnResetCameraEvent");
        engine::send(*camera, "OnSlideshowEvent");
    }
    if (gameplayManager) gameplayManager->ResetRunParameter();
    if (missionPanel)
        if (const ProgressionUILink* progression = ProgressionUILink::Installed())
            if (const auto mission = progression->CurrentTierMission()) missionPanel->UpdatePanel(*mission);
}

void UIInAppPage::OnShopExit(UIPage*) {
    if (UIRoot* root = UIRoot::Instance()) root->ShowCommonPageElements(false, false, false, false, false);
}

// Fills row `index` with its booster; true when the booster counts as equipped.
bool UIInAppPage::FillRow(engine::GameObject& row, int index) {
    if (index >= kRows) return false;
    DurvantBooster::Booster* booster = DurvantBooster::Instance().GetBoosterById(kRowBoosters[static_cast<std::size_t>(index)]);
    auto* item = row.getComponent<UIShopItem>();
    if (!booster || !item) return false;
    if (index == 0) PickSpecialVehicle(row);
    item->boosterRef = booster;
    booster->shopItem = item;
    const bool pack = IsPack(booster->type);
    const bool equipped = pack ? booster->used : booster->equipped;
    SetActive(row, "BuyBoosterButton", !equipped);
    SetText(SharedUI::ChildComponent<UITextField>(row, "BuyBoosterButton/tfTextfield"),
            SharedUI::FormatTextNumber(static_cast<int>(booster->priceData.Price())));
    const bool coins = booster->priceData.Currency() == CurrencyType::FirstCurrency;
    SetActive(row, "BuyBoosterButton/coin", coins);
    SetActive(row, "BuyBoosterButton/diamond", !coins);
    SetActive(row, "Background_normal", pack || !equipped);
    SetActive(row, "Background_active", !pack && equipped);
    if (index == 0 && equipped) SetActive(row, "bg_selection_prize", false);
    if (engine::GameObject* icons = Child(row, "Item/Icons")) {
        for (engine::Transform* icon : icons->transform().children()) icon->gameObject().setActive(false);
        SetActive(*icons, kIcons[static_cast<std::size_t>(booster->type)], true);
    }
    item->UpdateButtonText();
    return equipped;
}

// The special car row shows the vehicle its booster will give: the one the location's open
// mission needs (with the prize hint), else the one picked before, else the next one the trucks
// carry.
void UIInAppPage::PickSpecialVehicle(engine::GameObject& row) {
    SetActive(row, "bg_selection_prize", false);
    const DurvantSingleRunMissions* missions = DurvantSingleRunMissions::Instance();
    const Missions::DriverMission* mission = missions ? missions->CurrentTierMission() : nullptr;
    if (mission && mission->SpecialVehicleNeeded() != TrasformType::None && !mission->Done()) {
        SetActive(row, "Background_normal", false);
        SetActive(row, "bg_selection_prize", true);
        TruckBehaviour::randomTruckFromInAppPage = mission->SpecialVehicleNeeded();
    } else if (TruckBehaviour::randomTruckFromInAppPage == TrasformType::None)
        if (auto* spawner = engine::find<DurvantSpawnManager>())
            TruckBehaviour::randomTruckFromInAppPage = spawner->GetNextSpecialVehicles();
    const DurvantRankManager* rank = DurvantRankManager::Instance();
    const int vehicle = static_cast<int>(TruckBehaviour::randomTruckFromInAppPage);
    engine::GameObject* icon = Child(row, "Item/Icons/Icon5");
    auto* picture = icon ? icon->getComponent<engine::render::SpriteRenderer>() : nullptr;
    if (!rank || !picture || vehicle < 0 || vehicle >= static_cast<int>(rank->specialVehiclesSprites.size())) return;
    // The rank ladder's small picture, drawn as wide as the row's own icon.
    const float wide = picture->sprite.size().x * picture->transform().localScale().x;
    picture->sprite = rank->specialVehiclesSprites[static_cast<std::size_t>(vehicle)];
    if (const float own = picture->sprite.size().x; own > 0 && wide > 0)
        picture->transform().setLocalScale({wide / own, wide / own, 1});
}

void UIInAppPage::UpdateFreeButton(int equippedRows) {
    UIButton* button = freeBoosterButton.get();
    if (!button) return;
    button->SetState(State::Normal);
    const bool spent = purchasedRandomPowerup || equippedRows == static_cast<int>(shopItems.size()) || !oncePerRun;
    if (spent) button->SetState(State::Disabled);
    PlayAnimation(button, !spent);
}

void UIInAppPage::UpdateAllButtons() {
    int equipped = 0;
    std::vector<engine::GameObject*> rows;
    if (engine::Transform* parent = transform().find("CenterAnchor/Buttons"))
        for (engine::Transform* child : parent->children())
            if (child->gameObject().name().find("ShopItem") != std::string::npos) rows.push_back(&child->gameObject());
    for (engine::GameObject* row : rows) {
        engine::send(*row, "EquipAndUpdateInAppButton", row);
        const auto* item = row->getComponent<UIShopItem>();
        if (item && item->boosterRef && item->boosterRef->equipped) ++equipped;
    }
    UpdateFreeButton(equipped);
    if (equipped != kRows) return;
    for (engine::GameObject* row : rows) {
        auto* item = row->getComponent<UIShopItem>();
        if (!item || !item->boosterRef || !IsPack(item->boosterRef->type)) continue;
        item->boosterRef->used = true;
        engine::send(*row, "EquipAndUpdateInAppButton", row);
    }
}

// ---- The free surprise pack

// The free booster comes with the video's reward (Coin1).
void UIInAppPage::Signal_OnFreeBoosterPressed(UIButton* button) {
    iButton = button;
    if (AdmobControl* ads = AdmobControl::s_Instance()) ads->ShowRewardVideo(AdmobControl::TypeRewardVideo::PlusLife, &gameObject());
}

void UIInAppPage::Coin1() {
    DurvantBooster::Booster* booster = DurvantBooster::Instance().GetBoosterById(BoosterType::SurprisePack);
    if (!booster) return;
    oncePerRun = false;
    const bool bought = booster->TryBuying(1, true, false);
    if (bought && !booster->equipped) {
        booster->TryEquipping();
        if (iButton) iButton->SetState(State::Disabled);
        UpdateAllButtons();
    }
    SetText(freeBoosterText.get(), Translate("btVideo"));
    if (UIButton* button = freeBoosterButton.get()) {
        button->SetState(State::Disabled);
        PlayAnimation(button, false);
    }
}

void UIInAppPage::SpinForSurprisePack() {
    if (!elementsHeveBeenAdded) return;
    LockPage(true);
    if (!random) random = std::make_shared<QRT::Core::MersenneRandomGenerator>(QRT::Core::DrawRandomSeed());
    randomSpinTime = kShortestSpin + random->Value() * (kLongestSpin - kShortestSpin);
    blinkTimeout = kFirstBlinkTimeout;
    currentRandomIndex = random->Range(0, 5);
    // With one row left to win there is nothing to pick.
    UIShopItem* onlyOne = nullptr;
    int open = 0;
    for (std::size_t i = 0; i + 2 < shopItems.size(); ++i) {
        UIShopItem* item = shopItems[i].get();
        if (item && !item->IsSelected() && !item->IsPurchased()) {
            onlyOne = item;
            ++open;
        }
    }
    if (open == 1) {
        lastItemSelected = onlyOne;
        EndSpinForSurprisePack();
        return;
    }
    spinning = true;
}

void UIInAppPage::LockPage(bool locked) {
    for (const auto& item : shopItems)
        if (item) SetTouchable(item->gameObject(), !locked);
    if (UIRoot* root = UIRoot::Instance()) {
        if (locked) root->DisablePlusButtons();
        else root->EnablePlusButtons();
        if (UIButton* home = root->HomeButton()) home->SetState(locked ? State::Disabled : State::Normal);
    }
    if (PlayButton) PlayButton->SetState(locked ? State::Disabled : State::Normal);
    ShowPlayArrows();
}

void UIInAppPage::ShowPlayArrows() {
    const bool enabled = PlayButton && PlayButton->State() != State::Disabled;
    if (playArrowEnable) playArrowEnable->setActive(enabled);
    if (playArrowDisable) playArrowDisable->setActive(!enabled);
}

void UIInAppPage::update() {
    if (!elementsHeveBeenAdded || !UIRoot::Instance()) return;
    randomSpinTime -= MasterDelta();
    if (!spinning) return;
    const float now = SharedUI::MasterTotalTime();
    const bool blinkDue = now - randomBlinkTimer > blinkTimeout;
    if (randomSpinTime <= 0 && blinkDue && blinkTimeout > MAX_BLINK_TIMEOUT) {
        EndSpinForSurprisePack();
        return;
    }
    if (blinkDue) BlinkStep(now);
}

// One step of the walk: the row before loses its light; the row here lights up, or is stepped
// over at once when it is selected or bought.
void UIInAppPage::BlinkStep(float now) {
    randomBlinkTimer = now;
    blinkTimeout *= kBlinkGrowth;
    const int count = static_cast<int>(shopItems.size());
    if (count == 0) return;
    const int before = currentRandomIndex == 0 ? count - 1 : currentRandomIndex - 1;
    if (UIShopItem* previous = shopItems[static_cast<std::size_t>(before)].get())
        SetActive(previous->gameObject(), "Background_random_selection", false);
    UIShopItem* item = shopItems[static_cast<std::size_t>(currentRandomIndex)].get();
    currentRandomIndex = (currentRandomIndex + 1) % count;
    if (!item || item->IsSelected() || item->IsPurchased()) {
        randomBlinkTimer = now - 1;
        return;
    }
    lastItemSelected = item;
    SetActive(item->gameObject(), "Background_random_selection", true);
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance()) sounds->WheelTick();
}

void UIInAppPage::EndSpinForSurprisePack() {
    if (!elementsHeveBeenAdded) return;
    LockPage(false);
    if (UIShopItem* winner = lastItemSelected.get()) {
        SetActive(winner->gameObject(), "Background_active", true);
        SetActive(winner->gameObject(), "Background_random_selection", false);
        winner->GivePrize();
    }
    spinning = false;
    purchasedRandomPowerup = true;
}

// ---- Play

void UIInAppPage::OnSpacePressed() { Signal_OnPlayPressed(nullptr); }

void UIInAppPage::Signal_OnPlayPressed(UIButton*) {
    if (playing) return;  // one fuel unit per run, however often Play is pressed
    playing = true;
    UISaveMeItem::IsFirstTimeInSession = true;
    startRoutine(Play(), "Play");
}

engine::Routine UIInAppPage::Play() {
    if (engine::GameObject* camera = engine::findWithTag("MainCamera")) engine::send(*camera, "OnSlideshowEvent");
    SharedUI::PageExiting("InAppPage", "InGamePage");
    if (DurvantFuelManager* fuel = DurvantFuelManager::Instance(); fuel && !fuel->IsFuelFreezeActive())
        fuel->SetFuel(fuel->Fuel() - 1);
    PlayerPersistentData::Instance().Save(false);
    co_await SharedUI::ExitAnimationsDone();
    UIRoot* root = UIRoot::Instance();
    if (root) {
        root->UpdateCurrenciesItem();
        root->ShowUpperPageBorders(false);
    }
    UIManager* ui = UIManager::Instance();
    if (ui) ui->PopPopup();
    Click();
    if (ui) ui->GoToPage("IngamePage");
    if (root) root->ShowCurrenciesItem(false);
    DurvantBooster::Instance().SaveBoosters();
    DurvantGameplay* gameplay = gameplayManager.get();
    if (gameplay) gameplay->ChangeState(GameplayStates::Racing);
    SharedUI::PageChanged("InGamePage", "InAppPage");
    if (DurvantAchievements* achievements = DurvantAchievements::Instance()) achievements->OnRunStarted();
    oncePerRun = true;
    purchasedRandomPowerup = false;
    if (gameplay) gameplay->StartReadyGoSequence();
    if (DurvantIngameHiScoreCheck* chase = DurvantIngameHiScoreCheck::Instance()) chase->OnGameplayStarted();
}
