/*
 * Builds a horizontal ladder of levels from copies of scene templates, then keeps the player's
 * marker, its bar and the visible items up to date every frame. InitRankScroller clears the
 * previous build, measures one cell, fixes the level window and places the copies through Place,
 * which also records them for the next Clear. The window, the cell width and the offset are shared
 * state that XOf and the range checks read, so they must be set before anything is placed. After
 * that lateUpdate moves the marker and hides what lies outside the window, while the tap handlers
 * close the popup or start the reward page's second step.
 */
#include "game/ui/pages/UIRankScroller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/progression/DurvantConsumableBonusManager.h"
#include "game/progression/DurvantRankManager.h"
#include "game/ui/pages/UIRankElements.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/pages/UIRewardBar.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UILevelBar.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/WorldBounds.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScroller.h"

namespace {

// The rank may carry a fraction, the progress towards the next level. Without a rank manager only
// the whole stored level is known, so the marker then stands exactly on a level.
float CurrentRank() {
    const DurvantRankManager* rank = DurvantRankManager::Instance();
    return rank ? rank->CurrentRank() : static_cast<float>(PlayerPersistentData::Instance().Level());
}

// Bonuses of these types get no marker on the ladder, and their level is not entered in
// alreadyUsedIndex on their account.
bool Skipped(ConsumableType type) {
    return type == ConsumableType::None || type == ConsumableType::Other || type == ConsumableType::OnlyDiamonds ||
           type == ConsumableType::Car;
}

}  // namespace

// A ladder that is switched off must not leave the auto-advance timer running; -1 means off.
void UIRankScroller::onDisable() { tapTimer = -1; }

// Looked up at each call and null when the scene object or its component is missing, so callers
// check the result and go on without a scroller.
UIScroller* UIRankScroller::Scroller() const { return scrollerObject ? scrollerObject->getComponent<UIScroller>() : nullptr; }

// The maximum level is read at each build: at wake the configuration may not be read yet.
void UIRankScroller::InitRankScroller(bool isPopup) {
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) maxLevel = loader->GetMaxPlayerLevel();
    updatePlayerFlag = !isPopup;
    if (const UIRoot* root = UIRoot::Instance(); root && !levelBar)
        levelBar = SharedUI::ChildComponent<UILevelBar>(root->gameObject(), "TopLeftObjects/LevelBar");
    Clear();
    MeasureCell();
    const float rank = CurrentRank();
    // The ladder starts at the whole level below the rank, and never below 0. With rank 7.4 and a
    // maximum level of 35, start is 7, count is 28 and endLevel is 36, which gives cells for
    // levels 8 to 35.
    const int start = std::max(static_cast<int>(std::floor(rank)), 0);
    startLevel = static_cast<float>(start);
    int count = defaultLevelWindow;
    endLevel = static_cast<float>(start + defaultLevelWindow + 1);
    // endLevel is exclusive, hence the + 1 here and above. With a negative maximum the default
    // window stays: from start 7 it has 35 cells, levels 8 to 42, and endLevel is 43. A player
    // already at the maximum gets a count of 0 and no cells.
    if (maxLevel >= 0) {
        count = maxLevel - start;
        endLevel = static_cast<float>(maxLevel + 1);
    }
    // This cancels the (rank - 1) in XOf, so that the start level lands on initXPosition. It needs
    // the width MeasureCell has just set, and must come before the first Place.
    offsetXPosition = deltaXPosition * static_cast<float>(start - 1);
    if (engine::Transform* mask = transform().find("Scroller/Mask"))
        if (auto* sprite = mask->gameObject().getComponent<engine::render::SpriteRenderer>()) sprite->sortingOrder = 0;
    alreadyUsedIndex.clear();
    UIScroller* scroller = Scroller();
    if (scroller) scroller->BeginAddElements();
    // Locked items and bonuses go first because they fill alreadyUsedIndex, which AddLevelCells
    // reads to tell each cell whether its level is taken.
    AddLockedItems();
    AddLevelBonuses();
    AddPlayer();
    AddLevelCells(start, count);
    if (scroller) {
        // An empty element at the origin keeps the content's left edge there.
        engine::GameObject& origin = engine::createObject("LadderOrigin");
        scroller->AddElement(origin.transform());
        scroller->EndAddElements();
        engine::Engine::current().destroyImmediate(origin);
    }
    // Forgetting the last position makes the next lateUpdate see the marker as moved.
    lastXPos = -99;
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    // The friends may arrive many frames later, so a routine waits for them. Its id is kept so
    // that Clear can stop it when the ladder is built again.
    if (facebook && facebook->IsLoggedIn()) friendsRoutine = startRoutine(AddFriendsWhenReady());
}

void UIRankScroller::Clear() {
    for (const auto& item : scrollerItems)
        if (item) engine::Engine::current().destroyImmediate(*item);
    scrollerItems.clear();
    friendElements.clear();
    stopRoutine(friendsRoutine);  // the previous build's friends are not added to this one
    playerElement = playerBar = nullptr;
    if (UIScroller* scroller = Scroller()) {
        scroller->SetOffset({0, 0});
        scroller->SetOffsetVelocity({0, 0});
        scroller->UpdateScroller(0, false);
    }
}

// One level's width, from a copy of the cell template's bar, narrower on screens taller than the
// design's.
void UIRankScroller::MeasureCell() {
    if (!baseElementRef) return;
    engine::GameObject& copy = engine::instantiate(*baseElementRef);
    float width = 0;
    if (engine::Transform* bar = copy.transform().find("grid/horizontal_bar"))
        if (const auto* sprite = bar->gameObject().getComponent<engine::render::SpriteRenderer>()) {
            const engine::Aabb box = sprite->worldBounds();
            width = box.max.x - box.min.x;
        }
    engine::Engine::current().destroyImmediate(copy);
    float cell = width * 0.985f;
    const UIManager* ui = UIManager::Instance();
    const engine::render::Camera* camera = ui ? ui->UICamera() : nullptr;
    if (camera && ui->baseScreenWidth > 0) {
        const float ratio = camera->aspect() * static_cast<float>(ui->baseScreenHeight) / static_cast<float>(ui->baseScreenWidth);
        if (ratio < 1) cell /= ratio;
    }
    const float scale = transform().localScale().x;
    // The width was measured in world units, while the content is laid out in this object's scaled
    // space, so the scale is divided out. A bar 2 wide gives 1.97, and at scale 0.5 the step
    // becomes 3.94. When nothing could be measured or the scale is 0, the previous step is kept.
    if (cell > 0 && scale != 0) deltaXPosition = cell / scale;
}

// The position is given in the scroller object's own space and converted to world space before the
// copy is handed over. Without a scroller the copy goes under this object instead. Either way it
// enters scrollerItems, which is how Clear finds it again.
engine::GameObject& UIRankScroller::Place(const engine::GameObject& original, engine::Vec2 at) {
    engine::GameObject& copy = engine::instantiate(original);
    copy.setActive(true);
    const engine::Transform& frame = scrollerObject ? scrollerObject->transform() : transform();
    copy.transform().setPosition(frame.transformPoint({at.x, at.y, 0}));
    if (UIScroller* scroller = Scroller()) scroller->AddElement(copy.transform());
    else copy.transform().setParent(&transform(), true);
    scrollerItems.emplace_back(&copy);
    return copy;
}

void UIRankScroller::AddLockedItems() {
    DurvantRankManager* rank = DurvantRankManager::Instance();
    if (!rank || !unlockableElementRef) return;
    for (const DurvantRankManager::Unlockable& item : rank->UnlockableItems()) {
        const float level = static_cast<float>(item.rankLevel);
        // Both ends are exclusive: with start 7 and endLevel 36, items for levels 8 to 35 are
        // shown. Levels the player has already reached are left out.
        if (level <= startLevel || level >= endLevel) continue;
        engine::GameObject& copy = Place(*unlockableElementRef, {XOf(level), 0});
        if (auto* unlockable = copy.getComponent<UIRankUnlockable>()) {
            unlockable->scrollerGo = &gameObject();
            unlockable->Initialize(std::to_string(item.rankLevel), item.sprite);
        }
        alreadyUsedIndex.push_back(item.rankLevel);
    }
}

void UIRankScroller::AddLevelBonuses() {
    const DurvantConsumableBonusManager* bonuses = DurvantConsumableBonusManager::Instance();
    if (!bonuses || !bonusConsumableRef) return;
    for (const ConsumableBonus& bonus : bonuses->GetConsumableBonusList()) {
        const float level = static_cast<float>(bonus.level);
        if (Skipped(bonus.type) || level <= startLevel || level >= endLevel) continue;
        engine::GameObject& copy = Place(*bonusConsumableRef, {XOf(level), 0});
        if (auto* element = copy.getComponent<UIRankBonus>()) element->Initialize(bonus);
        alreadyUsedIndex.push_back(bonus.level);
    }
}

void UIRankScroller::AddPlayer() {
    if (!playerElementRef) return;
    // The unrounded rank is used, so at 7.4 with start 7 the marker stands 0.4 of a cell past the
    // ladder's start.
    engine::GameObject& copy = Place(*playerElementRef, {XOf(CurrentRank()), 0});
    playerElement = &copy;
    if (engine::Transform* bar = copy.transform().find("Bar")) playerBar = &bar->gameObject();
    if (auto* marker = copy.getComponent<UIRankPlayer>()) {
        const std::string tag = SharedUI::Translate("rank_bar_player");
        marker->Initialize(nullptr, &tag);
        if (updatePlayerFlag) marker->StartFX();
    }
}

// The cell of level L lies one cell left of x(L), where that level's markers stand.
void UIRankScroller::AddLevelCells(int start, int count) {
    if (!baseElementRef) return;
    // The first cell is level start + 1 at initXPosition, while XOf of that level is one step
    // further right. A negative count, from a rank above the maximum, runs no pass at all.
    for (int i = 0; i < count; ++i) {
        const int level = start + i + 1;
        engine::GameObject& copy = Place(*baseElementRef, {initXPosition + static_cast<float>(i) * deltaXPosition, 0});
        const bool used = std::find(alreadyUsedIndex.begin(), alreadyUsedIndex.end(), level) != alreadyUsedIndex.end();
        if (auto* cell = copy.getComponent<UIRankElement>()) cell->Initialize(std::to_string(level), used);
    }
}

void UIRankScroller::ResetRankScroller() {
    if (engine::Transform* node = transform().find("Scroller/RankingScroller/offsetNode"))
        node->setLocalScale({1, 1, 1});
}

bool UIRankScroller::IsAnimationPlaying() const {
    const auto* marker = playerElement ? playerElement->getComponent<UIRankPlayer>() : nullptr;
    return marker && marker->FxPlaying();
}

// The player's marker follows the level bar on the reward page and stands at the stored rank in
// the popup; its bar reaches back towards the ladder's start.
void UIRankScroller::lateUpdate() {
    HideOutsideTheWindow();
    if (!playerBar || !playerElement) return;
    float rank = CurrentRank();
    if (updatePlayerFlag) {
        const UILevelBar* bar = levelBar.get();
        rank = static_cast<float>(PlayerPersistentData::Instance().Level()) + (bar ? bar->GetLevelBarProgress() : 0);
    }
    const float x = XOf(rank);
    // The effect runs while the marker's place on the ladder changes and stops on the first frame
    // it doesn't. The scroll offset is left out of x, so dragging the ladder does not set it off.
    if (auto* marker = playerElement->getComponent<UIRankPlayer>()) x != lastXPos ? marker->StartFX() : marker->StopFX();
    lastXPos = x;
    const UIScroller* scroller = Scroller();
    const engine::Transform& frame = scrollerObject ? scrollerObject->transform() : transform();
    playerElement->transform().setPosition(frame.transformPoint({x + (scroller ? scroller->Offset().x : 0), 0, 0}));
    const engine::Vec3 scale = playerBar->transform().localScale();
    const float k = updatePlayerFlag ? kRewardBarScale : kPopupBarScale;
    // The negative scale makes the bar grow leftwards from the marker, in proportion to the
    // marker's local x. At x = 2 in the popup it is -24, and at x = 0 the bar has no length.
    playerBar->transform().setLocalScale({-(playerElement->transform().localPosition().x * k), scale.y, scale.z});
}

// The ladder has no clipping mask: what the content carries beyond the scroller's window is
// hidden.
void UIRankScroller::HideOutsideTheWindow() {
    const UIScroller* scroller = Scroller();
    if (!scroller) return;
    const engine::render::Rect area = scroller->ScrollArea();
    const float offset = scroller->Offset().x;
    for (const auto& item : scrollerItems) {
        // The player's marker is exempt and stays active wherever it stands.
        if (!item || item == playerElement) continue;
        const float x = item->transform().localPosition().x + offset;
        const float width = item->getComponent<UIRankElement>() ? deltaXPosition : 0;  // a cell reaches to its right
        // Cells are tested with both edges, markers as points. With a window from 0 to 10 and
        // cells 2 wide, a cell at 8.04 ends at 10.04 and stays, while one at 8.1 ends at 10.1 and
        // is hidden.
        const bool inside = x >= area.x && x + width <= area.xMax() + kWindowSlack;
        if (item->activeSelf() != inside) item->setActive(inside);
    }
}

// ---- Taps and the reward page's second step

engine::Vec2 UIRankScroller::PointerInCameraSpace() const {
    const engine::Input& input = engine::input();
    const UIManager* ui = UIManager::Instance();
    const engine::render::Camera* camera = ui ? ui->UICamera() : nullptr;
    if (!camera || input.touchCount() == 0) return {};
    const engine::Vec2 screen = input.touch(0).position;
    const engine::Vec3 world = camera->screenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vec3 local = camera->transform().inverseTransformPoint(world);
    return {local.x, local.y};
}

void UIRankScroller::Signal_OnTapPress(UIButton*) { tapMousePos = PointerInCameraSpace(); }

void UIRankScroller::Signal_OnTapScrollBar(UIButton*) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (ui->ActivePageName() == "RewardPage") {
        GoToSecondStep();
        return;
    }
    const UIScroller* scroller = Scroller();
    if (!scroller || SharedUI::FrontPopupName(*ui) != "RankBarPopup") return;
    const engine::Vec2 p = PointerInCameraSpace();
    const engine::render::Camera* camera = ui->UICamera();
    const engine::Vec3 at = camera ? camera->transform().inverseTransformPoint(scroller->transform().position()) : engine::Vec3{};
    const engine::render::Rect area = scroller->ScrollArea();
    const engine::Vec2 q{p.x - at.x, p.y - at.y};
    const bool inside = q.x >= area.x && q.x <= area.xMax() && q.y >= area.y && q.y <= area.yMax();
    const engine::Vec2 moved{p.x - tapMousePos.x, p.y - tapMousePos.y};
    // The bound is the smallest positive float, so only a squared distance of exactly 0 passes and
    // any measurable movement counts as a drag.
    const bool still = moved.x * moved.x + moved.y * moved.y < std::numeric_limits<float>::denorm_min();
    DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    if (!transitions) return;
    // A motionless tap on the ladder closes the popup. A release outside it closes the popup only
    // while the content is nearly at rest, so that ending a fling there does not.
    if (inside && still) transitions->ClosePopup();
    else if (!inside && std::abs(scroller->OffsetVelocity().x) < kStillContent) transitions->ClosePopup();
}

void UIRankScroller::GoToSecondStep() {
    UIRoot* root = UIRoot::Instance();
    if (root) root->ShowRewardBar(true, true);
    SharedUI::SendToActivePage("SetRankPanelVisibility");
    using Type = UIEnterExitAnimations::AnimationType;
    if (const UIManager* ui = UIManager::Instance())
        if (UIPage* page = ui->ActivePage()) engine::broadcast(page->gameObject(), "StartEnterExitAnimation", Type::NextPageStepEnter);
    if (root)
        if (UIRewardBar* bar = root->gameObject().getComponentInChildren<UIRewardBar>(true))
            engine::broadcast(bar->gameObject(), "StartEnterExitAnimation", Type::NextPageStepEnter);
    UIRewardPage::firstStep = false;
    // The step has been taken, so the timer is switched off and cannot ask for it again.
    tapTimer = -1;
}
