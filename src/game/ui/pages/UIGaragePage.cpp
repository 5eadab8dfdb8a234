/*
 * Runs the garage screen, where a set index picks the location and a position picks the car within
 * it. Entering loads the saved choice, takes over the main camera, runs the unlocks and draws the
 * selected car; leaving saves the choice and gives the camera back. Between the two, update turns
 * carousel movement into selections, while buttons change the selection first and then ease the
 * carousel to it. Both routes meet in SelectedPositionRef, FillCarInfo and SaveGarageSelection.
 * After entry the positions live in the profile's own array, so changing one changes the profile
 * at once.
 */
#include "game/ui/pages/UIGaragePage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/FiniteStateMachine.h"
#include "core/TimeManager.h"
#include "data/DurvantDataLoader.h"
#include "game/audio/DurvantInterfaceSounds.h"
#include "game/audio/DurvantSounds.h"
#include "game/online/DurvantFBLoginPopupManager.h"
#include "game/online/DurvantFacebookManager.h"
#include "game/online/SocialLogin.h"
#include "game/progression/DurvantFuelManager.h"
#include "game/run/DurvantEnvironment.h"
#include "game/run/DurvantGameplay.h"
#include "game/run/DurvantTutorialManager.h"
#include "game/run/UISharedData.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/ProgressionUILink.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "game/vehicle/FollowCharacter.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace {

const engine::Vec3 kGarageCameraPosition{0.076f, 7.7f, -36.13f};
const engine::Vec3 kGarageCameraEuler{32.63f, 0, 0};
constexpr float kGarageFov = 35;
constexpr float kDesignWidth = 3;  // the UI's design screen, in units

// Without a master time source the step is zero, so timers fed by it stand still.
float MasterDeltaTime() {
    const TimeManager* time = TimeManager::Instance();
    return time && time->MasterSource() ? time->MasterSource()->DeltaTime() : 0.f;
}

bool InTransition() {
    const DurvantUITransitionManager* transitions = DurvantUITransitionManager::Instance();
    return transitions && transitions->IsInTransition();
}

bool PopupInFront() {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->FrontPopup() != nullptr;
}

bool FuelLeft() {
    const DurvantFuelManager* fuel = DurvantFuelManager::Instance();
    return fuel && fuel->Fuel() > 0;
}

// Coming back to the garage may ask for a social-network login (or set up the daily bonus on the
// first logged-out visit); the arrival is used up either way.
void CheckLoginPopup() {
    DurvantFBLoginPopupManager* logins = DurvantFBLoginPopupManager::Instance();
    if (!logins) return;
    if (!PopupInFront() && FuelLeft()) logins->CheckFBPopupCanShow(true);
    logins->justEnteredInGarage = false;
}

DurvantEnvironment* Environment() {
    engine::GameObject* managers = engine::findWithTag("GameplayManagers");
    return managers ? managers->getComponent<DurvantEnvironment>() : nullptr;
}

std::string UpperCase(std::string text) {
    // The cast keeps bytes above 127 from reaching toupper as negative numbers, which is
    // undefined. Conversion goes byte by byte, so a letter stored in several bytes is not treated
    // as one letter.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// ---- helpers

float UIGaragePage::MasterTime() {
    const TimeManager* time = TimeManager::Instance();
    return time && time->MasterSource() ? time->MasterSource()->TotalTime() : 0.f;
}

// The effects and their end times are parallel lists and must be erased at the same index. An
// effect without an end time stays until its object is gone.
void UIGaragePage::RemoveEndedEffects() {
    const float now = MasterTime();
    // The index advances only past a kept effect, because an erase moves the next one into its
    // place. With end times 5, 9 and 6 at time 7, index 0 goes, 9 is then kept at index 0, and 6
    // goes from index 1.
    for (std::size_t i = 0; i < m_kElementsEffects.size();) {
        const bool ended = !m_kElementsEffects[i] || (i < effectsEndTime.size() && effectsEndTime[i] <= now);
        if (!ended) {
            ++i;
            continue;
        }
        if (engine::GameObject* effect = m_kElementsEffects[i].get()) engine::destroy(*effect);
        m_kElementsEffects.erase(m_kElementsEffects.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < effectsEndTime.size()) effectsEndTime.erase(effectsEndTime.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The path is relative to the page, and a missing node gives null, which SetText and Show accept.
engine::GameObject* UIGaragePage::Child(std::string_view path) const {
    engine::Transform* found = transform().find(path);
    return found ? &found->gameObject() : nullptr;
}

void UIGaragePage::SetText(engine::GameObject* object, const std::string& text) {
    UITextField* field = object ? object->getComponent<UITextField>() : nullptr;
    if (!field) return;
    field->text = text;
    field->ApplyParameters();
}

void UIGaragePage::SetText(std::string_view path, const std::string& text) const { SetText(Child(path), text); }

void UIGaragePage::Show(engine::GameObject* object, bool visible) {
    if (object) object->setActive(visible);
}

std::string UIGaragePage::Locale(std::string_view key) {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    // Without the loader the key itself is shown as the text.
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

std::string UIGaragePage::Number(int value) {
    std::string text;
    UIRoot::FormatNumber(value, text);
    return text;
}

std::vector<engine::Ref<engine::GameObject>>& UIGaragePage::ListOfSet(int setIndex) {
    switch (DurvantGameplay::EnvironmentFromIdx(setIndex)) {
        case Environments::NY: return Cars_NY;
        case Environments::USA: return Cars_USA;
        case Environments::Asia: return Cars_JP;
        // An environment not named above falls to Europe, here and in ScrollerOfSet, so the car
        // list and the carousel stay paired.
        default: return Cars_EU;
    }
}

const std::vector<engine::Ref<engine::GameObject>>& UIGaragePage::CurrentCarsList() const {
    // The cast lets the const reader share the switch in ListOfSet; nothing is changed through it.
    return const_cast<UIGaragePage*>(this)->ListOfSet(currentSetIndex);
}

engine::GameObject* UIGaragePage::ScrollerOfSet(int setIndex) const {
    switch (DurvantGameplay::EnvironmentFromIdx(setIndex)) {
        case Environments::NY: return Cars_NY_Scroller.get();
        case Environments::USA: return Cars_USA_Scroller.get();
        case Environments::Asia: return Cars_JP_Scroller.get();
        default: return Cars_EU_Scroller.get();
    }
}

UIScroller* UIGaragePage::CurrentScroller() const {
    engine::GameObject* scroller = ScrollerOfSet(currentSetIndex);
    return scroller ? scroller->getComponent<UIScroller>() : nullptr;
}

// Gives the stored position itself, so assigning to it changes the selection. Before the first
// entry it lies in ownSelections, afterwards in the profile's array. The stored value is clamped
// in place: -1 becomes 0, and one past the end becomes the last slot.
int& UIGaragePage::SelectedPositionRef() {
    const int set = std::clamp(currentSetIndex, 0, maxCarSetsNumber - 1);
    int* selections = categorySelectedCar ? categorySelectedCar : ownSelections.data();
    int& position = selections[set];
    position = std::clamp(position, 0, carsPerSet - 1);  // a stored selection out of range shows the first car
    return position;
}

// Even this const read may correct an out-of-range value in the store, because it goes through
// SelectedPositionRef.
int UIGaragePage::SelectedPosition() const { return const_cast<UIGaragePage*>(this)->SelectedPositionRef(); }

engine::GameObject* UIGaragePage::SelectedCarObject() const {
    const auto& cars = CurrentCarsList();
    const auto position = static_cast<std::size_t>(SelectedPosition());
    // A set may list fewer cars than carsPerSet, so a valid position can still have no car.
    return position < cars.size() ? cars[position].get() : nullptr;
}

// Searches the carousels of all sets and not just the current one, matching the picture's node
// name against carIdName; the first match wins.
engine::GameObject* UIGaragePage::CarPicture(CarId id) const {
    for (int set = 0; set < maxCarSetsNumber; ++set) {
        engine::GameObject* scroller = ScrollerOfSet(set);
        if (!scroller) continue;
        // The scroller's offset node holds the slots; each slot holds one picture.
        for (engine::Transform* content : scroller->transform().children())
            for (engine::Transform* slot : content->children())
                if (engine::Transform* picture = slot->find(carIdName(id))) return &picture->gameObject();
    }
    return nullptr;
}

bool UIGaragePage::IsComingSoonActive(int index) const {
    // An index outside the loaded list counts as not coming soon, which is also the answer before
    // the list is loaded.
    return index >= 0 && index < static_cast<int>(comingSoonActive.size()) &&
           comingSoonActive[static_cast<std::size_t>(index)];
}

void UIGaragePage::SaveGarageSelection() {
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    const int* selections = categorySelectedCar ? categorySelectedCar : ownSelections.data();
    // The span covers garageCategories entries, so whichever array is in use must hold at least
    // that many.
    profile.SaveGarageSelection(currentSetIndex, std::span<const int>(selections, PlayerPersistentData::garageCategories));
}

// ---- waking and entering

void UIGaragePage::awake() {
    onEnter.RemoveTarget(&gameObject(), "Signal_OnEnter");  // a copy brings the original's target along
    onEnter.AddTarget(&gameObject(), "Signal_OnEnter");
    onExit.RemoveTarget(&gameObject(), "Signal_OnExit");
    onExit.AddTarget(&gameObject(), "Signal_OnExit");
    // This value serves until a following camera, or later PlaceGarageCamera, supplies a real one.
    backupFOV = 70;
    if (engine::GameObject* camera = engine::findWithTag("MainCamera"))
        if (camera->getComponent<engine::render::Camera>())
            if (const auto* follow = camera->getComponent<FollowCharacter>())
                backupFOV = follow->CurrentFov();
    UIPage::awake();
}

// Fills only lists that are still empty, so cars assigned beforehand take precedence and a
// repeated call leaves filled lists alone.
void UIGaragePage::FindCarLists() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay) return;
    if (Cars_EU.empty()) Cars_EU = gameplay->Cars_EU;
    if (Cars_JP.empty()) Cars_JP = gameplay->Cars_JP;
    if (Cars_NY.empty()) Cars_NY = gameplay->Cars_NY;
    if (Cars_USA.empty()) Cars_USA = gameplay->Cars_USA;
}

void UIGaragePage::InitializeOnFirstEntry() {
    if (const DurvantDataLoader* loader = DurvantDataLoader::Instance()) {
        playerLevelToUnlockTiers = loader->GetTiersPlayerLevelThreshold();
        tiersBuyFor = loader->GetTiersBuyFor();
        comingSoonActive = loader->GetTiersComingSoon();
    }
    FindCarLists();
    // A non-empty title list also marks the first entry as done: Signal_OnEnter tests it, and the
    // arrow and location handlers ignore presses until it is filled.
    garageTitles.clear();
    for (std::string_view key : titleKeys) garageTitles.push_back(Locale(key));
    SetText("AnchorBottomRight/PlayButton/TextField", Locale("btPlay"));
    SetText("LeftCenterAnchor/InfoPanel/ParkingLotLocked/tfGarageTitle", Locale("buy_parking_lot"));
    SetText("AnchorCenter/LockedPanel/purchaseLockedCar/tfBuyLabel", Locale("or"));
    SetText("AnchorCenter/purchaseUnlockedCar/tfOrLabel", Locale("or"));
    Show("AnchorBottomRight/PlayButton/Arrow_enable", true);
    Show("AnchorBottomRight/PlayButton/Arrow_disable", false);
    Show("LeftCenterAnchor/InfoPanel/ParkingLotLockedWeb", false);
    Show("LeftCenterAnchor/InfoPanel/ParkingLotLockedXP", false);
    DeactivateWebArrows();
}

void UIGaragePage::PlaceGarageCamera() {
    engine::GameObject* camera = engine::findWithTag("MainCamera");
    if (!camera) return;
    // The camera's state machine stays off while the garage holds the camera; Signal_OnExit turns
    // it on again.
    if (auto* states = camera->getComponent<FiniteStateMachine>()) states->setEnabled(false);
    camera->transform().setPosition(kGarageCameraPosition);
    camera->transform().setRotation(engine::Quat::fromEuler(kGarageCameraEuler));
    if (auto* view = camera->getComponent<engine::render::Camera>()) {
        // The backup must be read before the change. A second call without Signal_OnExit between
        // would store the garage's own 35 as the value to return to.
        backupFOV = view->fieldOfView;
        view->fieldOfView = kGarageFov;
    }
    cameraPlaced = true;
}

// The order matters here: the selection is loaded before the tutorial backup is applied, the index
// is checked before it is used to look up a title, and the unlocks run before the car info is
// drawn.
void UIGaragePage::Signal_OnEnter() {
    lastWonCarId = CarId::None;
    UIRoot* root = UIRoot::Instance();
    if (root) root->ActivateBackground(true);
    const bool firstEntry = garageTitles.empty();
    if (firstEntry) InitializeOnFirstEntry();
    ShowDailyBonusDueAfterPause();
    // A zero vector means there is no carousel position to restore; resetting it afterwards makes
    // a backup count once.
    if (engine::GameObject* european = Cars_EU_Scroller.get(); european && backupSliderPosition != engine::Vec3{}) {
        european->transform().setLocalPosition(backupSliderPosition);
        backupSliderPosition = {};
    }
    if (root) {
        root->ShowOffgameBG(true);
        Show(root->GameLight(), false);
        Show(root->GarageLight(), false);
    }
    PlayerPersistentData& profile = PlayerPersistentData::Instance();
    profile.LoadGarageSelection();
    DurvantEnvironment* environment = Environment();
    // The current environment overrides the category loaded from the save, so the garage opens on
    // the location that was last in use.
    if (environment) profile.SetSelectedGarageCategory(DurvantGameplay::EnvironmentIdx(environment->currentEnvironment));
    currentSetIndex = profile.SelectedGarageCategory();
    // From here on the page edits the profile's array directly. RestoreTutorialBackup writes
    // through this pointer, so it has to be set first.
    categorySelectedCar = profile.SelectedGarageCars().data();
    RestoreTutorialBackup();
    PlaceGarageCamera();
    // Must stand before the title lookup further down, which indexes garageTitles without a check.
    if (currentSetIndex < 0 || currentSetIndex >= maxCarSetsNumber) currentSetIndex = 0;
    SetupParkingLot();
    if (root) root->SetupBackground(DurvantGameplay::EnvironmentFromIdx(currentSetIndex));
    ShowCars();
    if (root) {
        root->ShowPageBorders(true);
        root->ShowCommonPageElements(true, true, true, true, true);
    }
    if (firstEntry && root)
        if (engine::Transform* bar = root->transform().find("ButtonsBar")) engine::send(bar->gameObject(), "OnReset");
    // Unlocks come before FillCarInfo, so the info is drawn from the state they leave.
    UnlockTierByXP();
    UnlockCarsByXP();
    if (environment) environment->currentEnvironment = DurvantGameplay::EnvironmentFromIdx(currentSetIndex);
    SetText("AnchorCenter/Locations/tfGarageTitle", UpperCase(garageTitles[static_cast<std::size_t>(currentSetIndex)]));
    FillCarInfo(false);
    // From here the order is a priority: login, parking lot, car, advice. A popup that one step
    // puts in front holds back the steps after it.
    CheckLoginPopup();
    if (showParkingLotUnlockedPopup && !PopupInFront()) ShowTierUnlockedPopup();
    if (showCarUnlockedPopup && !PopupInFront()) ShowCarUnlockedPopup();
    if (!PopupInFront() && FuelLeft()) CheckForAdvicePopup();
    UpdateScroller();
    if (root)
        if (engine::Transform* bar = root->transform().find("ButtonsBar")) engine::send(bar->gameObject(), "UpdateBarStatus");
    ArmMissionPanel();
}

void UIGaragePage::Signal_OnFBLoginRelease(UIButton*) {
    const DurvantFacebookManager* facebook = DurvantFacebookManager::Instance();
    if (facebook && facebook->IsLoggedIn()) return;
    if (UIRoot* root = UIRoot::Instance()) root->ShowLoadingPopup();
    // Passed for both callbacks, so the loading popup closes whichever of them runs. The root is
    // looked up again inside because the callback may come after this call has ended.
    auto hide = [] {
        if (UIRoot* root = UIRoot::Instance()) root->HideLoadingPopup();
    };
    SocialLogin::Start(hide, hide);
}

// The tutorial's run took Europe's first car; the garage gives back the player's choice.
void UIGaragePage::RestoreTutorialBackup() {
    const DurvantTutorialManager* tutorial = DurvantTutorialManager::Instance();
    // A negative set index means there is no backup; it is set back to -1 below, so a backup is
    // applied once.
    if (!tutorial || !tutorial->TutorialActive() || backupCurrentSetIndex < 0) return;
    currentSetIndex = backupCurrentSetIndex;
    categorySelectedCar[0] = backupCategorySelectedCar;
    backupCurrentSetIndex = -1;
}

void UIGaragePage::Signal_OnExit() {
    // The animation is stopped before the purchase is finished and the car's scale reset, so it
    // cannot change them afterwards.
    stopRoutine("LockAnimation");
    FinishAnimatedPurchase();
    if (engine::GameObject* car = selectedCar.get()) car->transform().setLocalScale(engine::Vec3::one());
    SaveGarageSelection();
    // Without a placed camera there is nothing to give back: a repeated exit saves the selection
    // but leaves the camera, borders and common elements alone.
    if (!cameraPlaced) return;
    cameraPlaced = false;
    if (engine::GameObject* camera = engine::findWithTag("MainCamera")) {
        if (auto* states = camera->getComponent<FiniteStateMachine>()) states->setEnabled(true);
        if (auto* view = camera->getComponent<engine::render::Camera>()) view->fieldOfView = backupFOV;
    }
    if (UIRoot* root = UIRoot::Instance()) {
        root->ShowPageBorders(false);
        root->ShowCommonPageElements(false, false, false, false, false);
    }
}

void UIGaragePage::onApplicationPause(bool paused) {
    // Acts on resuming, not on pausing. A page that is not active leaves the check to
    // Signal_OnEnter, which makes the same one.
    if (!paused && gameObject().activeInHierarchy()) ShowDailyBonusDueAfterPause();
}

// A pause away from the start page may have brought a new day: its calendar shows here.
void UIGaragePage::ShowDailyBonusDueAfterPause() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (gameplay && gameplay->checkForDailyBonusAfterPause)
        if (UIRoot* root = UIRoot::Instance()) root->ShowDailyBonusPopup();
}

// ---- sets and the carousel

void UIGaragePage::SetupParkingLot() {
    UIRoot* root = UIRoot::Instance();
    if (UISharedData* shared = root ? root->getComponent<UISharedData>() : nullptr)
        shared->OnNewGarageLocationChosen(currentSetIndex);
    // If the location has no carousel this is null, and the loop below then hides all the others.
    engine::GameObject* chosen = ScrollerOfSet(currentSetIndex);
    for (engine::GameObject* scroller :
         {Cars_EU_Scroller.get(), Cars_JP_Scroller.get(), Cars_NY_Scroller.get(), Cars_USA_Scroller.get()}) {
        if (!scroller) continue;  // a location the scene gives no carousel
        scroller->setActive(scroller == chosen);
    }
    if (UIScroller* scroller = CurrentScroller()) scroller->maxSpeed = 20;
}

// The run's car templates stay as they are; the carousel shows their pictures.
void UIGaragePage::ShowCars() {
    baseParkingLotCar = CurrentCarsList().empty() ? nullptr : CurrentCarsList().front().get();
}

void UIGaragePage::UpdateScroller() {
    if (UIScroller* scroller = CurrentScroller()) {
        // Content moves left to reach later cars, so position 3 is snap -3.
        scroller->EaseToSnapX(-SelectedPosition());
        // Recording the position here keeps UpdateCarScroller from taking the carousel's arrival
        // there for a new choice.
        oldScrollIndex = SelectedPosition();
    }
}

void UIGaragePage::update() {
    UpdateMissionPanel();
    if (!m_kElementsEffects.empty()) RemoveEndedEffects();
    UpdateVehiclesPositionScale();
    UpdateCarScroller();
    // Counting stops once the timer is below zero, the state in which the side buttons accept a
    // press again.
    if (invisibleButtonsTimer >= 0) invisibleButtonsTimer -= MasterDeltaTime();
}

void UIGaragePage::UpdateCarScroller() {
    UIScroller* scroller = CurrentScroller();
    if (InTransition() || !scroller) return;
    // A popup ends the drag, so a finger still down cannot go on moving the carousel behind it.
    if (PopupInFront()) scroller->SetIsDragging(false);
    // Snap numbers run 0, -1, -2 to the right, so the absolute value is the car's position.
    const int index = std::abs(scroller->SnapX());
    const float space = scroller->SnapSpace().x;
    if (scroller->IsDragging()) {
        // The value -999 means no drag is under way, so the starting snap is noted once, on the
        // drag's first frame.
        if (currentSnapX == -999) currentSnapX = space * static_cast<float>(index);
        // At rest the offset is minus space times index, so d is how far the content was pulled
        // from its snap. With a spacing of 2 at index 3, rest is -6; a pull to -6.5 gives -0.5 and
        // direction -1, towards the next car.
        const float d = scroller->Offset().x + space * static_cast<float>(index);
        // A pull of up to a thousandth of the spacing gives no direction, so a mere touch does not
        // change the car.
        if (std::fabs(d) > 0.001f * space) nextSnapIndex = d > 0 ? 1 : -1;
    } else {
        // A short drag still moves one car on release: position 3 with direction -1 eases to 4. If
        // the drag itself already reached another snap, oldScrollIndex has moved on, the start no
        // longer matches and no extra step is added. The exact float comparison works because both
        // sides are the same product of spacing and index.
        if (nextSnapIndex >= -998 && currentSnapX == space * static_cast<float>(oldScrollIndex)) {
            int& position = SelectedPositionRef();
            position = std::clamp(position - nextSnapIndex, 0, carsPerSet - 1);
            scroller->EaseToSnapX(-position);
        }
        nextSnapIndex = -999;
        currentSnapX = -999;
    }
    if (index != oldScrollIndex) {
        // The carousel is already at this car, so only the selection follows; easing it again is
        // not needed.
        SelectCar(index);
        oldScrollIndex = index;
    }
}

// The world x of the left panels' right edge (the stats panel's, where the locked lot's stands too);
// a car whose middle is left of it is under the panel.
float UIGaragePage::InfoPanelRightEdge() const {
    const engine::GameObject* backdrop = Child("LeftCenterAnchor/InfoPanel/bg");
    const auto* slice = backdrop ? backdrop->getComponent<UINineSlice>() : nullptr;
    // Without a measurable panel the edge lies infinitely far left, so no car counts as covered.
    if (!slice) return -std::numeric_limits<float>::infinity();
    // The pivot is measured in units from the left edge: a width of 4 with a pivot of 1 puts the
    // right edge at local x 3.
    return backdrop->transform().transformPoint({slice->width - slice->pivot.x, 0, 0}).x;
}

void UIGaragePage::UpdateVehiclesPositionScale() {
    const float panelEdge = InfoPanelRightEdge();
    for (const auto& car : CurrentCarsList()) {
        const auto* kinematics = car ? car->getComponent<PlayerKinematics>() : nullptr;
        engine::GameObject* picture = kinematics ? CarPicture(kinematics->carId) : nullptr;
        if (!picture) continue;
        const bool clearOfPanel = picture->transform().position().x > panelEdge;
        // The state is compared first, so setActive is called on a change and not in every frame.
        if (picture->activeSelf() != clearOfPanel) picture->setActive(clearOfPanel);
        if (engine::Transform* floor = picture->transform().parent()->find("Floor"))
            if (floor->gameObject().activeSelf() != clearOfPanel) floor->gameObject().setActive(clearOfPanel);
        // Turns world x into a share of the screen width: x 0 gives 0.5, the middle, and x 1.5
        // gives 1, the right edge.
        const float v = 0.5f + picture->transform().position().x / kDesignWidth;
        // Size falls by 1.2 per screen width of distance from scrollerOffset: at a distance of
        // 0.25 it is maxScale - 0.3, unless minScale is larger. The cap of maxScale - 0.05 makes
        // the top flat within about 0.04 of the centre.
        const float s = std::max(minScale, std::clamp(maxScale - 1.2f * std::fabs(v - scrollerOffset), 0.f,
                                                      maxScale - 0.05f));
        picture->transform().setLocalScale({s, s, s});
        // The negative y turns the mirrored picture upside down, at four fifths of the car's
        // height.
        if (engine::Transform* parent = picture->transform().parent())
            if (engine::Transform* mirrored = parent->find("Mirrored")) mirrored->setLocalScale({s, -0.8f * s, s});
    }
}

void UIGaragePage::SelectCar(int index) {
    // Wraps around at both ends: -1 becomes the last car, and carsPerSet becomes the first.
    SelectedPositionRef() = index < 0 ? carsPerSet - 1 : index > carsPerSet - 1 ? 0 : index;
    FillCarInfo(true);
    SaveGarageSelection();
}

// Changes the selection alone, wrapping from the first car to the last. The carousel stays put
// until UpdateScroller runs, as OnMoveSelectedCarLeft shows.
void UIGaragePage::MoveCarLeft() {
    int& position = SelectedPositionRef();
    position = position == 0 ? carsPerSet - 1 : position - 1;
    FillCarInfo(false);
    SaveGarageSelection();
}

void UIGaragePage::MoveCarRight() {
    int& position = SelectedPositionRef();
    position = position == carsPerSet - 1 ? 0 : position + 1;
    FillCarInfo(false);
    SaveGarageSelection();
}

void UIGaragePage::OnMoveSelectedCarLeft() {
    MoveCarLeft();
    // Must follow the move, since it eases to whatever position is selected by then.
    UpdateScroller();
}

void UIGaragePage::OnMoveSelectedCarRight() {
    MoveCarRight();
    UpdateScroller();
}

void UIGaragePage::Signal_OnInvisibleButtonLeftRelease(UIButton*) {
    const UIScroller* scroller = CurrentScroller();
    const float speed = scroller ? std::fabs(scroller->OffsetVelocity().x) : 0.f;
    // A press is ignored while the carousel moves at 2.5 or faster, during the 0.3 wait after the
    // last accepted press, and at the first car. The wrap in MoveCarLeft is therefore not reached
    // from this button.
    if (speed >= 2.5f || invisibleButtonsTimer >= 0 || SelectedPosition() <= 0) return;
    invisibleButtonsTimer = 0.3f;
    OnMoveSelectedCarLeft();
}

void UIGaragePage::Signal_OnInvisibleButtonRightRelease(UIButton*) {
    const UIScroller* scroller = CurrentScroller();
    const float speed = scroller ? std::fabs(scroller->OffsetVelocity().x) : 0.f;
    // A position above carsPerSet - 2 is the last car, where this button stops instead of
    // wrapping.
    if (speed >= 2.5f || invisibleButtonsTimer >= 0 || SelectedPosition() > carsPerSet - 2) return;
    invisibleButtonsTimer = 0.3f;
    OnMoveSelectedCarRight();
}

void UIGaragePage::SwapCarFromKeyboard(int index) {
    // Keys go through the same speed, wait and end checks as the buttons. The handlers do not use
    // their argument, so null will do.
    if (index <= 0) Signal_OnInvisibleButtonLeftRelease(nullptr);
    else Signal_OnInvisibleButtonRightRelease(nullptr);
}

void UIGaragePage::Signal_OnCarSelectedChange(UIButton* button) {
    if (!button) return;
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance())
        sounds->PlayGeneralInterfaceSound(DurvantInterfaceSounds::InterfaceSoundsType::Click);
    const std::string& name = button->gameObject().name();
    // The button's name must end in a digit counted from 1: a final 3 selects position 2. Just the
    // last character is read, so a name ending in 12 would count as 2.
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return;
    SelectedPositionRef() = name.back() - '0' - 1;
    FillCarInfo(false);
    SaveGarageSelection();
}

// ---- locations

void UIGaragePage::ChangeLocation(int setIndex, bool fromLocationButton) {
    // Set first, because the carousel, the car list, the car info and the scroller calls below
    // read it. The index must already be in range, as the title lookup does not check it.
    currentSetIndex = setIndex;
    if (fromLocationButton)
        SetText("AnchorCenter/Locations/tfGarageTitle", UpperCase(garageTitles[static_cast<std::size_t>(setIndex)]));
    SetupParkingLot();
    if (UIRoot* root = UIRoot::Instance()) root->SetupBackground(DurvantGameplay::EnvironmentFromIdx(setIndex));
    ShowCars();
    FillCarInfo(false);
    UpdateScroller();
    // The arrows pass false, so their change of location is not written here but by the next save,
    // at the latest on leaving the page.
    if (fromLocationButton) SaveGarageSelection();
}

void UIGaragePage::OnLeftArrowReleased() {
    if (garageTitles.empty()) return;
    // Goes round: from the first location the left arrow leads to the last.
    ChangeLocation(currentSetIndex <= 0 ? maxCarSetsNumber - 1 : currentSetIndex - 1, false);
}

void UIGaragePage::OnRightArrowReleased() {
    if (garageTitles.empty()) return;
    ChangeLocation(currentSetIndex >= maxCarSetsNumber - 1 ? 0 : currentSetIndex + 1, false);
}

void UIGaragePage::OnLocationReleased(int location) {
    // Locations are numbered from 1 and sets from 0, so location 1 is set 0. Choosing the current
    // location again redraws it, without the sound.
    const int set = location - 1;
    if (garageTitles.empty() || set < 0 || set >= maxCarSetsNumber || IsComingSoonActive(set)) return;
    if (set != currentSetIndex)
        if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance()) sounds->ChangeLocation();
    ChangeLocation(set, true);
}

void UIGaragePage::OnRefreshRentedCars() {
    // An inactive page can skip this, because Signal_OnEnter fills the car info again.
    if (gameObject().activeInHierarchy()) FillCarInfo(false);
}

void UIGaragePage::DeactivateWebArrows() {
    Show("InvisibleButtonRightWeb", false);
    Show("InvisibleButtonLeftWeb", false);
}

void UIGaragePage::Signal_OnTrucksPageRelease(UIButton*) {
    if (UIManager* ui = UIManager::Instance()) ui->GoToPage("TrucksPage");
}

// Does its work in builds without NDEBUG and is empty otherwise. It passes about a third of the
// next level's threshold: 1000 gives 330.
void UIGaragePage::Signal_OnCheatXPRelease(UIButton*) {
#ifndef NDEBUG
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    if (UIRoot* root = UIRoot::Instance())
        root->UpdateExperienceBarImmediatly(static_cast<int>(0.33f * static_cast<float>(profile.NextExperienceLevelThreshold())));
#endif
}

// ---- the mission panel

void UIGaragePage::ArmMissionPanel() {
    // Hides the panel and starts the wait over; UpdateMissionPanel opens it once more than
    // WAIT_TIME of master time has passed.
    Show(missionPanel.get(), false);
    m_bOpenMission = true;
    m_fWaitToOpenTimer = MasterTime();
}

void UIGaragePage::UpdateMissionPanel() {
    if (!m_bOpenMission || MasterTime() - m_fWaitToOpenTimer <= WAIT_TIME) return;
    const UIManager* ui = UIManager::Instance();
    if (ui && ui->PopupsInStack() > 0) {
        // Any popup in the stack restarts the full wait, so the panel appears WAIT_TIME after the
        // last one has gone and not at once.
        ArmMissionPanel();
        return;
    }
    // Cleared before the panel is looked at, so each arming leads to one attempt even if there is
    // no panel.
    m_bOpenMission = false;
    engine::GameObject* panel = missionPanel.get();
    if (!panel) return;
    panel->setActive(SelectedCarOwned());
    const ProgressionUILink* progression = ProgressionUILink::Installed();
    const auto mission = progression ? progression->CurrentTierMission() : std::nullopt;
    // Without a current mission the panel keeps its earlier content.
    if (auto* missions = panel->getComponent<UINewMissionsPanel>(); missions && mission) missions->UpdatePanel(*mission);
}

// A car not owned shows how it is had where the run's mission stands, so the mission gives way.
void UIGaragePage::ShowMissionPanelForTheSelectedCar() {
    // While the timed opening is still pending, changing cars must not show the panel early;
    // UpdateMissionPanel checks ownership itself when the time comes.
    if (missionPanel && !m_bOpenMission) Show(missionPanel.get(), SelectedCarOwned());
}

bool UIGaragePage::SelectedCarOwned() const {
    const PlayerPersistentData::PlayerData* record = SelectedRecord();
    // A selection without a record counts as not owned.
    return record && record->owned;
}

void UIGaragePage::SkipMissionPanelAnimation() {
    if (missionPanel) engine::send(*missionPanel, "SkipNewMissionAnim");
}
