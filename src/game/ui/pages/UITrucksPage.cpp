/*
 * Runs the special vehicles page from entry to exit. Signal_OnEnter takes over the main camera,
 * picks the selected vehicle, builds one display truck per template on the scroller and fills the
 * buy panel; Signal_OnExit undoes this and stores the selection. In between, update turns drags
 * into selection changes, and currentSpecialCarSelected is the index shared by scroller, panel and
 * profile. Purchases go through Buy, which charges and unlocks, and then CompletePurchase, which
 * shows the result, either at once or after the unlock animation.
 */
#include "game/ui/pages/UITrucksPage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/FiniteStateMachine.h"
#include "data/DurvantDataLoader.h"
#include "data/EncryptedPlayerPrefs.h"
#include "data/PlayerPersistentData.h"
#include "data/ProfileServices.h"
#include "game/progression/DurvantAchievements.h"
#include "game/run/DurvantGameplay.h"
#include "game/traffic/OpponentKinematics.h"
#include "game/traffic/TruckBehaviour.h"
#include "game/ui/pages/UIBuyPopup.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/vehicle/PlayerShadow.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr Vec3 kCameraPosition{-0.3544f, 5.8f, -20.165f};
constexpr float kCameraPitch = 18;
constexpr float kCameraFieldOfView = 35;
constexpr int kVehicles = UnlockingManager::specialCarsNumber;
constexpr Vec3 kLockPanelAt{1.1f, 0, 0};
constexpr Vec3 kBuyButtonsAt{1.1f, 0.16f, 0};

// The index is used directly as a TrasformType. The result can be null, and the callers test it
// before use.
UnlockingManager::SpecialCarData* RecordOf(int index) {
    return UnlockingManager::Instance().GetSpecialCarData(static_cast<TrasformType>(index));
}

std::string CarName(CarId id) {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    return gameplay ? gameplay->GetCarLocalizedStr(id) : std::string();
}

void SetShown(const engine::Ref<GameObject>& object, bool shown) { SharedUI::SetActive(object.get(), shown); }

// Tests the object's own flag, not whether its parents are active; an unset reference counts as
// hidden.
bool Shown(const engine::Ref<GameObject>& object) { return object && object->activeSelf(); }

void SetChildShown(GameObject* parent, std::string_view path, bool shown) {
    if (parent) SharedUI::SetActive(SharedUI::Child(*parent, path), shown);
}

void SetChildText(GameObject* parent, std::string_view path, std::string_view text) {
    if (parent) SharedUI::SetText(SharedUI::ChildComponent<UITextField>(*parent, path), text);
}

}  // namespace

void UITrucksPage::awake() {
    onEnter.RemoveTarget(&gameObject(), "Signal_OnEnter");  // a copy brings the original's target along
    onEnter.AddTarget(&gameObject(), "Signal_OnEnter");
    onExit.RemoveTarget(&gameObject(), "Signal_OnExit");
    onExit.AddTarget(&gameObject(), "Signal_OnExit");
    SetShown(LockAnimationUnlock, false);
    sounds = SharedUI::InterfaceSounds();
    cameraManager = engine::findWithTag("MainCamera");
    tfGarageGenericDescr = SharedUI::ChildComponent<UITextField>(gameObject(), "AnchorBottomRight/tfGarageTitle");
    panel = SharedUI::ChildComponent<UIBuyPopup>(gameObject(), "LeftCenterAnchor/InfoPanel/BuyPopup");
    vehiclesScroller = SharedUI::ChildComponent<UIScroller>(gameObject(), "AnchorCenter/VehiclesScroller");
    currentCarsList = specialCarList;
    if (UIScroller* scroller = vehiclesScroller.get()) scroller->maxSpeed = 20;
    DeactivateWebArrows();
    UIPage::awake();
}

void UITrucksPage::DeactivateWebArrows() {
    SetChildShown(&gameObject(), "InvisibleButtonRightWeb", false);
    SetChildShown(&gameObject(), "InvisibleButtonLeftWeb", false);
}

// ---- Entry and exit

void UITrucksPage::Signal_OnEnter() {
    SharedUI::SetText(tfGarageGenericDescr.get(), SharedUI::Translate("special_bottom_descr"));
    SharedUI::SetText(OrTextBuyButtons.get(), SharedUI::Translate("or"));
    SharedUI::SetText(OrText.get(), SharedUI::Translate("or"));
    UIRoot* root = UIRoot::Instance();
    // The off-game picture is drawn with the interface, over the 3D world: here it would hide the
    // 3D vehicles, so this page shows them on the camera's own backdrop.
    if (root) root->ShowOffgameBG(false);
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    profile.LoadSpecialCarSelection();
    // A stored index outside the vehicle range is pulled to the nearest end: -1 becomes 0, and too
    // large a value becomes the last vehicle.
    currentSpecialCarSelected = std::clamp(profile.SelectedSpecialCar(), 0, kVehicles - 1);
    PlaceCamera();
    if (root) {
        root->ShowPageBorders(true);
        root->ShowCommonPageElements(true, true, true, true, false);
    }
    // Both start hidden; SetupLockedPanel later turns on the one that fits the vehicle's record.
    SetShown(lockItem, false);
    SetShown(buyButtons, false);
    if (root && root->CheckForSpecialVehicleUnlockedPopup()) {
        const int unlocked = static_cast<int>(root->SpecialVehicleJustUnlockedByXPPopup());
        // A vehicle just unlocked by level replaces the stored selection. This has to happen
        // before InitScroller, which snaps to the selected index.
        if (unlocked >= 0 && unlocked < kVehicles) currentSpecialCarSelected = unlocked;
        root->ShowSpecialVehicleUnlockedPopup();
    } else {
        // The advice is considered only when no unlock popup is due, so the two don't open on the
        // same entry and such an entry isn't counted.
        CheckForSpecialTruckAdvise();
    }
    FillCarInfo();
    // Comes before SetupPanel, which hands the selected display truck from scrollerCarsList to the
    // buy panel.
    InitScroller();
    SetupPanel();
}

void UITrucksPage::Signal_OnExit() {
    // The routine is stopped first so it can't resume later. The pending purchase is then
    // completed while its display truck still exists, which is why DestroyScroller follows.
    stopRoutine(kBuyTruckTask);
    FinishAnimatedPurchase();
    DestroyScroller();
    PlayerPersistentData::Instance().SaveSpecialCarSelection(currentSpecialCarSelected);
    RestoreCamera();
    if (UIRoot* root = UIRoot::Instance()) {
        root->ShowPageBorders(false);
        root->ShowCommonPageElements(false, false, false, false, false);
    }
}

// The chase camera's state machine stands still while the page places the camera.
void UITrucksPage::PlaceCamera() {
    GameObject* camera = cameraManager.get();
    if (!camera) return;
    // Left enabled, the state machine could move the camera away from the position set below.
    if (auto* fsm = camera->getComponent<FiniteStateMachine>()) fsm->setEnabled(false);
    camera->transform().setPosition(kCameraPosition);
    camera->transform().setRotation(engine::Quat::fromEuler({kCameraPitch, 0, 0}));
    if (auto* view = camera->getComponent<engine::render::Camera>()) {
        // The earlier value is kept for RestoreCamera. Each PlaceCamera needs its RestoreCamera:
        // placing twice in a row would save the page's own 35 as the value to return to.
        backupFOV = view->fieldOfView;
        view->fieldOfView = kCameraFieldOfView;
    }
}

// Puts back the field of view and the state machine; position and rotation stay as the page left
// them.
void UITrucksPage::RestoreCamera() {
    GameObject* camera = cameraManager.get();
    if (!camera) return;
    if (auto* fsm = camera->getComponent<FiniteStateMachine>()) fsm->setEnabled(true);
    if (auto* view = camera->getComponent<engine::render::Camera>()) view->fieldOfView = backupFOV;
}

void UITrucksPage::Signal_OnPlayRelease(UIButton*) {
    SharedUI::PlayClick(sounds.get());
    if (UIManager* ui = UIManager::Instance()) ui->GoToPage("GaragePage");
}

void UITrucksPage::OnRefreshRentedCars() {
    // A hidden page can skip the refresh, because Signal_OnEnter calls FillCarInfo itself.
    if (gameObject().activeInHierarchy()) FillCarInfo();
}

void UITrucksPage::FillCarInfo() {
    if (UIRoot* root = UIRoot::Instance()) root->UpdateCurrenciesItem();
}

// ---- The scroller of display trucks

void UITrucksPage::InitScroller() {
    UIScroller* scroller = vehiclesScroller.get();
    if (!scroller) return;
    const Vec3 offset{0, 0, -2};
    const std::size_t count = currentCarsList.size();
    // Slots are made for the full count up front, so slot i belongs to vehicle i even when a
    // template is missing; that slot then stays null.
    scrollerCarsList.assign(count, {});
    vehiclesPositions.assign(count, Vec3::zero());
    scroller->SetSnapSpace({kSnapSpacing, 0});
    scroller->BeginAddElements();
    // Looked up once before the loop. ActivatePlayer uses this lock state for the fire truck
    // alone, to choose its lights, so passing it for the other vehicles has no effect.
    const SpecialCarData* firetruck = UnlockingManager::Instance().GetSpecialCarData(CarId::Firetruck);
    for (std::size_t i = 0; i < count; ++i) {
        const GameObject* source = currentCarsList[i].get();
        if (!source) continue;
        // Positions are laid out in the scroller's space and turned into world space: vehicle 2
        // sits at x = 2 * 5.5 = 11, moved 2 back along z.
        Vec3 at = scroller->transform().transformPoint(Vec3{static_cast<float>(i) * kSnapSpacing, 0, 0} + offset);
        // The Ufo is shifted one unit left in world space, after the transform.
        if (i == static_cast<std::size_t>(TrasformType::Ufo)) at = at - Vec3{1, 0, 0};
        GameObject& instance = engine::instantiate(*source, nullptr);
        instance.transform().setPosition(at);
        instance.setActive(true);
        ActivatePlayer(instance, false, static_cast<int>(i), firetruck && firetruck->locked);
        vehiclesPositions[i] = at;
        instance.transform().setRotation(engine::Quat::fromEuler({0, 35, 0}));
        // A starting size only: UpdateVehiclesPositionScale sets the scale anew each frame while
        // there is a camera.
        instance.transform().setLocalScale(Vec3{0.7f, 0.7f, 0.7f});
        scrollerCarsList[i] = &instance;
        scroller->AddElement(instance.transform());
    }
    scroller->EndAddElements();
    // The content moves left as the index grows, so snap positions are negative indices. Five
    // vehicles give the range -4 to 0, and vehicle 3 is snap -3.
    scroller->snapStartXInterval = 1 - static_cast<int>(count);
    scroller->snapEndXInterval = 0;
    scroller->SetSnapX(-currentSpecialCarSelected);
    // Kept equal to the snap just set, so the first UpdateCarScroller doesn't take the initial
    // position for a change of selection.
    oldScrollIndex = currentSpecialCarSelected;
}

void UITrucksPage::DestroyScroller() {
    for (auto& car : scrollerCarsList) {
        if (GameObject* object = car.get()) engine::destroy(*object);
        // The slots are emptied but the list keeps its size until the next InitScroller, so
        // indexing it stays valid and yields null.
        car = nullptr;
    }
    UIScroller* scroller = vehiclesScroller.get();
    if (!scroller) return;
    // Offset and speed go to zero, and the zero-time update applies them, so the next entry
    // doesn't build its trucks on a scroller still shifted from this visit.
    scroller->SetOffset({0, 0});
    scroller->SetOffsetVelocity({0, 0});
    scroller->UpdateScroller(0, false);
}

// A display truck only shows its vehicle: no collider, driving, truck logic, sparks or lights.
void UITrucksPage::ActivatePlayer(GameObject& instance, bool activate, int index, bool locked) {
    if (auto* collider = instance.getComponent<engine::BoxCollider>()) collider->setEnabled(activate);
    // Without its driving a display truck must not be moved by physics either, so the body becomes
    // kinematic when activate is false.
    if (auto* body = instance.getComponent<engine::Rigidbody>()) body->setKinematic(!activate);
    if (auto* driving = instance.getComponent<OpponentKinematics>()) driving->setEnabled(activate);
    auto* truck = instance.getComponent<TruckBehaviour>();
    if (truck) truck->setEnabled(activate);
    for (const char* part : {"Fx_scrape_sparks1", "Fx_scrape_sparks2", "lights_headlights"})
        SetChildShown(&instance, part, activate);
    if (GameObject* shadowObject = SharedUI::Child(instance, "veh_shadow"))
        if (auto* shadow = shadowObject->getComponent<PlayerShadow>()) {
            shadow->setEnabled(activate);
            Vec3 at = shadowObject->transform().localPosition();
            // The height is written here once, because a disabled PlayerShadow no longer runs its
            // own updates; x and z are kept.
            at.y = shadow->shadowVerticalOffset;
            shadowObject->transform().setLocalPosition(at);
        }
    if (truck) truck->InitializeTruckForGarage(index);
    // What follows adds the emergency lights, which only the fire truck has: the grey rig while
    // locked, the other one once owned.
    if (index != static_cast<int>(TrasformType::Firetruck)) return;
    const GameObject* lights = (locked ? firemenLightsRefGrey : firemenLightsRef).get();
    GameObject* model = truck ? truck->FakeCar() : nullptr;
    if (!lights || !model) return;
    GameObject& rig = engine::instantiate(*lights, &model->transform());
    // The rig is reset to the model's origin, with no turn and unit scale, so it doesn't keep the
    // template's own placement.
    rig.transform().setLocalPosition(Vec3::zero());
    rig.transform().setLocalRotation(engine::Quat::identity());
    rig.transform().setLocalScale({1, 1, 1});
    rig.setActive(true);
}

void UITrucksPage::update() {
    UpdateCarScroller();
    UpdateVehiclesPositionScale();
    // Counts down until it falls below zero, the state in which MoveSelection accepts a tap again.
    if (invisibleButtonsTimer >= 0) invisibleButtonsTimer -= engine::time().deltaTime;
}

// A drag that ends where it began still moves the selection one vehicle its way.
void UITrucksPage::UpdateCarScroller() {
    UIScroller* scroller = vehiclesScroller.get();
    if (!scroller) return;
    const float spacing = scroller->SnapSpace().x;
    // Snap positions run from 0 down to negative values, so the absolute value is the vehicle
    // index.
    const int k = std::abs(scroller->SnapX());
    if (scroller->IsDragging()) {
        // Taken once, on the first frame of a drag, as the mark of where it began: vehicle 2 gives
        // 11.
        if (currentSnapX == kNoDrag) currentSnapX = spacing * static_cast<float>(k);
        // The distance from the resting place of the current snap. At vehicle 2 that place is -11,
        // so an offset of -12 gives -1, a pull to the left, and nextSnapIndex becomes -1.
        const float moved = scroller->Offset().x + spacing * static_cast<float>(k);
        // Movement under a thousandth of the spacing, 0.0055 units, is ignored and the last
        // direction is kept.
        if (std::abs(moved) > spacing * 0.001f) nextSnapIndex = moved > 0 ? 1 : -1;
    } else {
        // True when the snap index is still the one the drag began on. Exact comparison of floats
        // works here because both sides come from the same multiplication.
        if (nextSnapIndex != kNoDrag && spacing * static_cast<float>(oldScrollIndex) == currentSnapX) {
            // The sign is reversed: pulling left (-1) adds one to the index, so vehicle 2 goes to
            // 3. The clamp stops at the ends instead of wrapping round.
            currentSpecialCarSelected = std::clamp(currentSpecialCarSelected - nextSnapIndex, 0, kVehicles - 1);
            scroller->EaseToSnapX(-currentSpecialCarSelected);
        }
        // Cleared on each frame without a drag, so the extra step above happens at most once per
        // drag.
        nextSnapIndex = kNoDrag;
        currentSnapX = kNoDrag;
    }
    // k was read before the ease above, so a step eased to in this frame gets here in a later
    // frame, when SnapX reports the new index.
    if (k != oldScrollIndex) {
        SelectCar(k);
        oldScrollIndex = k;
    }
}

void UITrucksPage::UpdateVehiclesPositionScale() {
    GameObject* cameraObject = cameraManager.get();
    const auto* camera = cameraObject ? cameraObject->getComponent<engine::render::Camera>() : nullptr;
    if (!camera) return;
    for (const auto& car : scrollerCarsList) {
        GameObject* object = car.get();
        if (!object) continue;
        // The point measured lies 3 units left of the vehicle, so a truck is largest when that
        // point, not the truck itself, is at the middle of the view.
        const Vec3 probe = object->transform().position() - Vec3{3, 0, 0};
        const float x = camera->worldToViewportPoint(probe).x;
        // With the default limits 0.65 and 0.9, x = 0.5 gives 0.9, capped to 0.85; x = 0.6 gives
        // 0.9 - 0.12 = 0.78; x = 0.8 gives 0.54, raised to 0.65.
        const float scale = std::max(minScale, std::clamp(maxScale - std::abs(x - 0.5f) * 1.2f, 0.0f, maxScale - 0.05f));
        object->transform().setLocalScale(Vec3{scale, scale, scale});
    }
}

// ---- Selection

void UITrucksPage::SelectCar(int index) {
    if (m_eOldCarID != -1 && m_eOldCarID != index) {
        // Effects that DestroyEffect has already removed leave empty references, and these must go
        // first because the loop below dereferences each entry without a test.
        std::erase_if(m_kElementsEffects, [](const engine::Ref<GameObject>& effect) { return !effect; });
        for (const auto& effect : m_kElementsEffects) engine::destroy(*effect);
    }
    m_eOldCarID = index;
    // Unlike MoveSelection, an index past either end wraps round: -1 selects the last vehicle and
    // kVehicles selects the first.
    currentSpecialCarSelected = index < 0 ? kVehicles - 1 : index >= kVehicles ? 0 : index;
    PlayerPersistentData::Instance().SaveSpecialCarSelection(currentSpecialCarSelected);
    SetupPanel();
}

void UITrucksPage::SetupPanel() {
    UIBuyPopup* buyPanel = panel.get();
    if (!buyPanel) return;
    buyPanel->specialCarIndex = static_cast<TrasformType>(currentSpecialCarSelected);
    const auto slot = static_cast<std::size_t>(currentSpecialCarSelected);
    // A missing template or a scroller not yet built gives the panel a null display truck.
    buyPanel->truckRef = slot < scrollerCarsList.size() ? scrollerCarsList[slot] : nullptr;
    buyPanel->FillData(true);
}

void UITrucksPage::MoveSelection(int step) {
    UIScroller* scroller = vehiclesScroller.get();
    const int next = currentSpecialCarSelected + step;
    // A step is refused while the scroller still moves at 2.5 or faster, at either end of the row,
    // and until the cool-down from the last tap has run below zero.
    if (!scroller || std::abs(scroller->OffsetVelocity().x) >= kTapMaxSpeed || next < 0 || next >= kVehicles ||
        invisibleButtonsTimer >= 0)
        return;
    invisibleButtonsTimer = kTapCoolDown;
    currentSpecialCarSelected = next;
    // The panel changes at once, ahead of the scrolling; SelectCar saves the selection when the
    // snap index follows.
    SetupPanel();
    scroller->EaseToSnapX(-currentSpecialCarSelected);
}

void UITrucksPage::Signal_OnInvisibleButtonLeftRelease(UIButton*) { MoveSelection(-1); }
void UITrucksPage::Signal_OnInvisibleButtonRightRelease(UIButton*) { MoveSelection(1); }
// Despite its name, index is used only for direction: 0 and below step left, anything higher steps
// right.
void UITrucksPage::SwapCarFromKeyboard(int index) { MoveSelection(index <= 0 ? -1 : 1); }

void UITrucksPage::Signal_OnCarSelectedChange(UIButton*) {
    SharedUI::PlayClick(sounds.get());
    FillCarInfo();
}

// ---- Purchases

void UITrucksPage::ShowWarning(CurrencyType currency) {
    // Any currency other than SecondCurrency leads to the Money popup.
    if (UIRoot* root = UIRoot::Instance())
        root->ShowWarningPopup(currency == CurrencyType::SecondCurrency ? UIRoot::ShopPopupTypes::Diamonds
                                                                    : UIRoot::ShopPopupTypes::Money);
}

// Tests, charges and unlocks at once and stores the goods with the money in one write.
bool UITrucksPage::Buy(int index, Charge charge) {
    SpecialCarData* record = RecordOf(index);
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    // An owned vehicle is turned away before any money is looked at, so a repeated press can't
    // charge twice.
    if (!record || !record->locked) return false;
    if (!profile.CanAfford(charge.currency, static_cast<float>(charge.cost))) {
        ShowWarning(charge.currency);
        return false;
    }
    // The charge and the unlock both precede Save, so a stored profile can't hold one without the
    // other.
    profile.BuyItem(charge.currency, static_cast<float>(charge.cost), false, {}, {}, ItemBought::SpecialUnlock, {});
    UnlockingManager::Instance().BuySpecialCar(record->type);
    profile.Save(false);
    if (DurvantAchievements* achievements = DurvantAchievements::Instance())
        achievements->AchievementEvent(AchievementType::BUY_SPECIAL_VEHICLE, 1);
    return true;
}

void UITrucksPage::OnBuyPressed(int index, GameObject* instance) {
    SharedUI::PlayClick(sounds.get());
    if (LockAnimPlaying()) return;
    const SpecialCarData* record = RecordOf(index);
    if (!record) return;
    // Has to be read before Buy, which unlocks the vehicle; afterwards the test could no longer
    // tell that the purchase came from the lock panel.
    const bool fromLockPanel = record->locked && Shown(lockItem);
    if (!Buy(index, {record->currency, record->cost})) return;
    SetShown(BuyPanelLocked, false);
    if (!fromLockPanel) {
        CompletePurchase(index, instance, true);
        return;
    }
    // Set before the routine starts: from here LockAnimPlaying is true and blocks the buy and
    // upgrade buttons, and FinishAnimatedPurchase finds what it has to complete.
    animatedPurchase = index;
    animatedInstance = instance;
    startRoutine(BuyTruckTask(), kBuyTruckTask);
}

void UITrucksPage::OnBuyAlternativePressed(int index, GameObject* instance) {
    SharedUI::PlayClick(sounds.get());
    if (LockAnimPlaying()) return;
    const SpecialCarData* record = RecordOf(index);
    if (!record || !Buy(index, {record->alternativeCurrency, record->alternativeCost})) return;
    // The alternative price skips the unlock animation, even when pressed on the lock panel, and
    // shows its result at once.
    CompletePurchase(index, instance, true);
}

// What a purchase shows once it is paid: the bought popup, the coloured display, the panel.
void UITrucksPage::CompletePurchase(int index, GameObject* instance, bool showPopup) {
    const SpecialCarData* record = RecordOf(index);
    if (!record) return;
    if (ProfileServices* services = showPopup ? ProfileServices::Installed() : nullptr)
        services->OpenBuyPopup(SharedUI::Translate("popup_amazing"), SharedUI::Translate("popup_unlocked_special"),
                               ItemBought::SpecialUnlock, CarName(record->type));
    FillCarInfo();
    // Sets the display up again with locked false, which gives a fire truck the lights of an owned
    // one.
    if (instance) ActivatePlayer(*instance, false, index, false);
    // The record is read after the purchase, so the panel now follows the unlocked state.
    SetupLockedPanel(*record);
    if (UIBuyPopup* buyPanel = panel.get()) buyPanel->UpdatePopupStatus();
}

engine::Routine UITrucksPage::BuyTruckTask() {
    SharedUI::ReplayFromStart(LockAnimationUnlock.get());
    // The bump animation is hidden only after the unlock animation has had one frame to appear.
    co_await engine::endOfFrame();
    SetShown(LockAnimationBump, false);
    co_await engine::seconds(kUnlockAnimationSeconds);
    FinishAnimatedPurchase();
}

// The unlock animation only delays what a purchase shows: a page left meanwhile (whose routines
// end with it) shows it at once.
void UITrucksPage::FinishAnimatedPurchase() {
    // Makes a second call harmless: after the routine has finished, leaving the page finds -1 and
    // does nothing.
    if (animatedPurchase < 0) return;
    // Cleared before CompletePurchase runs, so LockAnimPlaying is already false when
    // SetupLockedPanel asks.
    const int index = std::exchange(animatedPurchase, -1);
    CompletePurchase(index, std::exchange(animatedInstance, {}).get(), true);
}

void UITrucksPage::OnMoreDurationPressed(int index) {
    SharedUI::PlayClick(sounds.get());
    SpecialCarData* record = RecordOf(index);
    if (LockAnimPlaying() || !record || record->locked || record->level >= kMaxDurationLevel) return;
    // The cost must be read before the upgrade, since it belongs to the record whose level is
    // about to change.
    const int cost = record->upgradeCost();
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (!profile.CanAfford(CurrencyType::FirstCurrency, static_cast<float>(cost))) {
        ShowWarning(CurrencyType::FirstCurrency);
        return;
    }
    // The effect plays on the bar element about to be filled: at level 3 that is
    // "Bar/barElement4". It comes after the money test, so a refused upgrade shows nothing.
    if (GameObject* info = InfoItem.get())
        if (GameObject* element = SharedUI::Child(*info, "Bar/barElement" + std::to_string(record->level + 1)))
            PlayBarElementEffectTrucks(element->transform().position());
    const int oldLevel = record->level;
    profile.BuyItem(CurrencyType::FirstCurrency, static_cast<float>(cost), false, {}, {}, ItemBought::Other, {});
    UnlockingManager::Instance().UpgradeSpecialCarLevel(record->type);
    profile.Save(false);
    FillCarInfo();
    // record points at the manager's own data, so its level is read anew after the upgrade. Only
    // the step from 9 to 10 reports the achievement.
    if (oldLevel == kMaxDurationLevel - 1 && record->level == kMaxDurationLevel)
        if (DurvantAchievements* achievements = DurvantAchievements::Instance())
            achievements->AchievementEvent(AchievementType::MAX_OUT_SPECIAL_VEHICLE, 1);
}

// ---- The lock panel and the bar effects

void UITrucksPage::SetupLockedPanel(const SpecialCarData& record) {
    // canBeBought takes precedence over locked: such a vehicle shows the two buy buttons instead
    // of the lock panel. With neither flag set both stay hidden.
    const bool buyable = record.canBeBought;
    const bool locked = !buyable && record.locked;
    SetShown(lockItem, locked);
    SetShown(buyButtons, buyable);
    // While the unlock animation plays, these parts are left alone; otherwise a refresh would hide
    // it and bring the bump back.
    if (locked && !LockAnimPlaying()) {
        SetShown(BuyPanelLocked, true);
        SetShown(LockAnimationBump, true);
        SetShown(LockAnimationUnlock, false);
    }
    // On the page, right of the vehicles and inside the narrowest screen, wherever the page's
    // slide stands now.
    if (GameObject* lock = lockItem.get()) lock->transform().setLocalPosition(kLockPanelAt);
    if (GameObject* buttons = buyButtons.get()) buttons->transform().setLocalPosition(kBuyButtonsAt);
    const bool coins = record.currency == CurrencyType::FirstCurrency;
    const bool alternativeCoins = record.alternativeCurrency == CurrencyType::FirstCurrency;
    // Asks the objects rather than the flags, so an unset lockItem or buyButtons reference is
    // skipped.
    if (Shown(lockItem)) {
        GameObject* lock = lockItem.get();
        SetChildText(lock, "BuyPanelLocked/Star/tfLevelValue", std::to_string(record.unlockAtLevel));
        SetChildText(lock, "BuyPanelLocked/PurchaseButton/tfTextfield", std::to_string(record.cost));
        SetChildShown(lock, "BuyPanelLocked/PurchaseButton/coin", coins);
        SetChildShown(lock, "BuyPanelLocked/PurchaseButton/diamond", !coins);
        SetChildText(lock, "BuyPanelLocked/PurchaseButtonCoins/tfTextfield", SharedUI::FormatTextNumber(record.alternativeCost));
    } else if (Shown(buyButtons)) {
        SetChildText(buyAlternative.get(), "PriceTextField", SharedUI::FormatTextNumber(record.alternativeCost));
        SetChildShown(buyAlternative.get(), "Currency/coin", alternativeCoins);
        SetChildShown(buyAlternative.get(), "Currency/diamond", !alternativeCoins);
        SetChildText(buyNormal.get(), "PriceTextField", SharedUI::FormatTextNumber(record.cost));
        SetChildShown(buyNormal.get(), "Currency/coin", coins);
        SetChildShown(buyNormal.get(), "Currency/diamond", !coins);
    }
}

void UITrucksPage::PlayBarElementEffectTrucks(Vec3 position) {
    SharedUI::PlayInterfaceSound(sounds.get(), "PlayUnlockSound");
    // Shared by all pages and never reset, so group names stay distinct: "BarAnim1", "BarAnim2"
    // and so on.
    static int made = 0;
    GameObject& group = engine::createObject("BarAnim" + std::to_string(++made), &transform());
    group.transform().setPosition(position);
    if (const GameObject* effect = barEffectTemplate.get()) engine::instantiate(*effect, &group.transform()).setActive(true);
    // The scale is put on the group, so it stretches the effect inside without touching the
    // effect's own scale.
    group.transform().setLocalScale({1.125f, 0.875f, 1});
    // Listed so that SelectCar and ClearSteppers can remove it early; otherwise DestroyEffect
    // removes it after one second.
    m_kElementsEffects.push_back(&group);
    startRoutine(DestroyEffect(&group));
}

engine::Routine UITrucksPage::DestroyEffect(engine::Ref<GameObject> group) {
    co_await engine::seconds(kBarEffectSeconds);
    // The group may have been destroyed during the wait by a change of selection, so the reference
    // is tested before use.
    if (group) engine::destroy(*group);
}

void UITrucksPage::ClearSteppers() {
    // Entries already gone are skipped. The list itself isn't emptied here; SelectCar drops the
    // dead references later.
    for (const auto& effect : m_kElementsEffects)
        if (effect) engine::destroy(*effect);
}

// Shown once, on the entry after the configured number of entries that found a locked vehicle.
void UITrucksPage::CheckForSpecialTruckAdvise() {
    int counter = EncryptedPlayerPrefs::GetIntInRange(kAdviceKey, 0, -1, EncryptedPlayerPrefs::kMostStoredCount);
    // -1 is the stored mark that the advice has been shown, and it ends the counting for good.
    if (counter == -1) return;
    const auto& cars = UnlockingManager::Instance().SpecialCars();
    // With no locked vehicle left there is nothing to advise, and the entry isn't counted.
    if (std::ranges::none_of(cars, [](const SpecialCarData& car) { return car.locked; })) return;
    ++counter;
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    const int wait = loader ? loader->GetTimeToWaitToShowTrucksAdvise() : 3;
    // With a wait of 3, the entries counted 1, 2 and 3 are just stored; the fourth finds 3 < 4,
    // opens the popup and stores -1.
    if (wait < counter) {
        SharedUI::OpenPopup("TrucksAdvisePopup");
        counter = -1;
    }
    EncryptedPlayerPrefs::SetInt(kAdviceKey, counter);
}
