/*
 * Drives the shared interface elements by finding child objects by path, then switching them on or
 * off, writing their texts or sending them messages. Waking attaches the object to the UI manager,
 * caches the children, hides the shared elements and only then installs the links through which
 * other code calls in; destruction resets those links. A lookup that finds nothing yields null,
 * and the helpers turn that into no action. Amounts and spins are read from the player's
 * persistent data, and numbers are grouped with the one `separator`. The garage camera is also
 * shared state, built or reused by SetupBackground and cleared by DestroyGarageCamera. Flyers come
 * from the UI manager and report their end to this object by method name.
 */
#include "game/ui/root/UIRoot.h"

#include <limits>
#include <random>

#include "core/RandomSeeds.h"
#include "core/StringUtils.h"
#include "data/DurvantDataLoader.h"
#include "data/PlayerPersistentData.h"
#include "game/run/DurvantGameplay.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/shared/DurvantBackButtonManager.h"
#include "game/ui/shared/UIButtonsBar.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UIHomeButton.h"
#include "game/ui/shared/UILevelBar.h"
#include "game/ui/widgets/UIPageMarks.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/BounceBehaviour.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFlyer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

using engine::render::Camera;
using engine::render::SpriteRenderer;

namespace {

// Inclusive upper bound of the draw in ShowRewardBar, so raising it needs a translation for each
// added key.
constexpr int kTips = 12;  // "tips_tip1" to "tips_tip12"

// Lets a null from Child pass straight through, so a lookup by path and a component lookup can be
// chained with one check at the end.
template <class T>
T* ComponentOf(engine::GameObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

// ---- Waking

void UIRoot::awake() {
    Base::awake();
    // With a manager, the object hangs under it at zero offset and rotation. Without one it has no
    // such parent to live under, so it asks to be kept across scene loads itself.
    if (UIManager* ui = UIManager::Instance()) {
        transform().setParent(&ui->transform(), false);
        transform().setLocalPosition({0, 0, 0});
        transform().setLocalRotation(engine::Quat::identity());
    } else {
        engine::keepAcrossLoads(gameObject());
    }
    GetReferences();
    // Empty slots in the scene's list are skipped. A flyer has to be registered under the manager
    // before LaunchFlyer can ask for it by name.
    if (UIManager* ui = UIManager::Instance())
        for (const auto& flyer : flyers)
            if (flyer) ui->RegisterFlyerPrefab(*flyer, kFlyerPoolSize);
    // Has to run before the Show calls below: several of them act on the references cached here
    // and would silently do nothing while those are empty.
    FindChildren();
    // Hiding the currency bar also writes its amounts. start has not run yet, so they are grouped
    // with the separator's initial value rather than the translated one.
    ShowCurrenciesItem(false);
    ShowButtonsBar(false);
    ShowTopLeftObjects(false, false);
    ShowArrowsButtons(false);
    ShowPagesMarks(false, 0, 0);
    ShowOffgameBG(false);
    RegisterHomeButton();
    // The links go in last, once references and children are in place, so a call arriving through
    // them finds the root set up. The handles are members because onDestroy has to reset them.
    gameLinkHandle_ = UIGameLink::Install(gameLink_);
    widgetsLinkHandle_ = UIRootLink::Install(widgetsLink_);
    transitionsLinkHandle_ = PageTransitionsLink::Install(transitionsLink_);
    progressionLinkHandle_ = ProgressionUILink::Install(progressionLink_);
    pagesLinkHandle_ = PagesLink::Install(pagesLink_);
}

// Needs both the button and the back-button manager; if either is absent, nothing is registered.
void UIRoot::RegisterHomeButton() {
    DurvantBackButtonManager* backKey = DurvantBackButtonManager::instance();
    if (auto* home = ComponentOf<UIHomeButton>(Child("TopLeftObjects/btHome")); home && backKey) backKey->SetHomeButton(*home);
}

void UIRoot::start() { separator = Translate("num_separator"); }

void UIRoot::onDestroy() {
    // The links are withdrawn before the base class tears down, so no hook still leads to this
    // object afterwards.
    gameLinkHandle_.Reset();
    widgetsLinkHandle_.Reset();
    transitionsLinkHandle_.Reset();
    progressionLinkHandle_.Reset();
    pagesLinkHandle_.Reset();
    Base::onDestroy();
}

// The paths must match the scene hierarchy below this object. A renamed child raises no error
// here: its reference stays empty and the functions using it do nothing.
void UIRoot::FindChildren() {
    UIHUDGO = Child("IngamePage");
    UICurrenciesGO = Child("CurrencyBar");
    UIButtonsBar = Child("ButtonsBar");
    UITopLeftObjects = Child("TopLeftObjects");
    UIArrows = Child("ArrowsButtons");
    UIMarks = Child("PagesMarks");
    UIExperienceBar = Child("TopLeftObjects/LevelBar");
    OffgameBackground = Child("OffgameBG/BgCentral");
    changingBackground = Child("OffgameBG/BgCentral/bg");
    changingBackgroundCenter = ComponentOf<SpriteRenderer>(Child("OffgameBG/BgCentral/bg/Center"));
    changingBackgroundTop = ComponentOf<SpriteRenderer>(Child("OffgameBG/BgCentral/bg/Up"));
    changingBackgroundBottom = ComponentOf<SpriteRenderer>(Child("OffgameBG/BgCentral/bg/Down"));
    if (!gameLight) gameLight = engine::findWithTag("GameLight");
    if (!garageLight) garageLight = engine::findWithTag("GarageLight");
}

void UIRoot::GetReferences() {
    if (!gameplayManager)
        if (engine::GameObject* managers = engine::findWithTag("GameplayManagers"))
            gameplayManager = managers->getComponent<DurvantGameplay>();
    if (!interfaceSounds) interfaceSounds = engine::findWithTag("Sounds");
    // A held player is looked up again when it no longer carries the tag, whereas the other
    // references are searched for only while empty.
    if (!player || !player->compareTag("Player")) player = engine::findWithTag("Player");
    if (!playerKinematics && player) playerKinematics = player->getComponent<PlayerKinematics>();
}

// Replaces both references without testing the old ones, because the held kinematics would
// otherwise still belong to the previous car. With no tagged player, both become null.
void UIRoot::OnChangePlayerCar() {
    player = engine::findWithTag("Player");
    playerKinematics = ComponentOf<PlayerKinematics>(player.get());
}

// Searches relative to this object on each call and returns null when the path leads nowhere, so
// callers must check the result or pass it to a helper that does.
engine::GameObject* UIRoot::Child(std::string_view path) const {
    engine::Transform* found = transform().find(path);
    return found ? &found->gameObject() : nullptr;
}

void UIRoot::SetChildActive(std::string_view path, bool active) const { SetActive(Child(path), active); }

// With `apply` false only the field's stored text changes; ApplyParameters is not called here. A
// missing child or text field is ignored.
void UIRoot::SetChildText(std::string_view path, const std::string& text, bool apply) const {
    auto* field = ComponentOf<UITextField>(Child(path));
    if (!field) return;
    field->text = text;
    if (apply) field->ApplyParameters();
}

// Without a data loader the key itself is returned, so the caller still gets a string.
std::string UIRoot::Translate(std::string_view key) const {
    const DurvantDataLoader* loader = DurvantDataLoader::Instance();
    return loader ? loader->GetLocaleString(key) : std::string(key);
}

// ---- Shared elements

void UIRoot::ShowCurrenciesItem(bool visible) {
    if (UICurrenciesGO) {
        UICurrenciesGO->setActive(visible);
        if (visible) engine::send(*UICurrenciesGO, "OnShowBar");
    }
    // Runs when hiding too, so the amounts are rewritten whichever way the bar is switched.
    UpdateCurrenciesItem();
}

void UIRoot::ShowButtonsBar(bool visible) {
    if (!UIButtonsBar) return;
    UIButtonsBar->setActive(visible);
    if (visible) engine::send(*UIButtonsBar, "OnShowButtonsBar");
}

// Switches the two children separately and leaves their parent's own active state alone.
void UIRoot::ShowTopLeftObjects(bool homeVisible, bool barVisible) {
    SetChildActive("TopLeftObjects/btHome", homeVisible);
    SetChildActive("TopLeftObjects/LevelBar", barVisible);
}

void UIRoot::ShowArrowsButtons(bool visible) { SetActive(UIArrows.get(), visible); }

void UIRoot::ShowCommonPageElements(bool currencies, bool home, bool levelBar, bool buttonsBar, bool arrows) {
    ShowCurrenciesItem(currencies);
    ShowTopLeftObjects(home, levelBar);
    ShowButtonsBar(buttonsBar);
    ShowArrowsButtons(arrows);
}

void UIRoot::ShowPagesMarks(bool visible, int pages, int currentPage) {
    SetActive(UIMarks.get(), visible);
    // The page numbers are ignored when hiding, which is why awake can pass zeros.
    if (!visible) return;
    if (auto* marks = ComponentOf<UIPageMarks>(UIMarks.get())) marks->ShowMarks(pages, currentPage);
}

void UIRoot::ShowHudPage(bool visible) { SetActive(UIHUDGO.get(), visible); }

void UIRoot::ActivateBackground(bool active) { SetActive(OffgameBackground.get(), active); }

// Switches the "bg" child, while ActivateBackground switches its parent "BgCentral". The changing
// background therefore appears only when both are active.
void UIRoot::ShowOffgameBG(bool visible) { SetActive(changingBackground.get(), visible); }

void UIRoot::ShowUpperPageBorders(bool visible) { SetChildActive("OffgameBG/BGup", visible); }

void UIRoot::ShowBottomPageBorders(bool visible) { SetChildActive("OffgameBG/BgDown", visible); }

void UIRoot::ShowPageBorders(bool visible) {
    ShowBottomPageBorders(visible);
    ShowUpperPageBorders(visible);
}

void UIRoot::ShowStartPageBG(bool visible) { SetChildActive("OffgameBG/BGStartPage", visible); }

void UIRoot::ShowMainLogo(bool visible) { SetChildActive("StartPage/Logo/dvt_logo_main", visible); }

// Texts, tip and spin badge are refreshed even when the bar is being hidden. `tipsVisible` affects
// only the tip line, which still receives a new text while hidden.
void UIRoot::ShowRewardBar(bool visible, bool tipsVisible) {
    SetChildActive("RewarBottomBar", visible);
    // Seeded once, on the first call, and then shared by later calls, so the sequence continues
    // instead of restarting. Both ends of the range can be drawn: 7 gives the key "tips_tip7", and
    // the same tip may come up twice in a row.
    static std::minstd_rand random{QRT::Core::DrawRandomSeed()};
    const int tip = std::uniform_int_distribution<int>(1, kTips)(random);
    constexpr std::string_view tipPath = "RewarBottomBar/BottomCenterAnchor/BestLabelTextField";
    SetChildText(tipPath, Translate("tips_tip" + std::to_string(tip)), false);
    SetChildActive(tipPath, tipsVisible);
    SetChildText("RewarBottomBar/BottomLeftAnchor/HallButton/text", Translate("garage"), false);
    SetChildText("RewarBottomBar/BottomLeftAnchor/SpinWheelButton/text", Translate("spin"), false);
    SetChildText("RewarBottomBar/BottomRightAnchor/PlayButton/TextField", Translate("btPlay"), false);
    SetChildText("RewarBottomBar/BottomLeftAnchor/btRankings/tfLabel", Translate("ranking"), false);
    UpdateSpinWheelButton();
    if (engine::GameObject* wheel = Child("RewarBottomBar/BottomLeftAnchor/SpinWheelButton"))
        SetupWheelButtonBounce(*wheel);
}

void UIRoot::ShowRewardBarLeftButtons(bool visible) { SetChildActive("RewarBottomBar/BottomLeftAnchor", visible); }

void UIRoot::MoveHomeButton(AnimationType type) {
    engine::GameObject* home = Child("TopLeftObjects/btHome");
    // A hidden button gets no animation message, whether it is inactive itself or one of its
    // parents is.
    if (home && home->activeInHierarchy()) engine::send(*home, "StartEnterExitAnimation", type);
}

// ---- Numbers and currencies

std::string UIRoot::FormatTextNumber(int number) const {
    std::string text;
    FormatTextNumber(number, text);
    return text;
}

void UIRoot::FormatTextNumber(int number, std::string& out) const {
    QRT::Core::StringUtils::FormatGroupSeparator(number, separator, out);
}

void UIRoot::FormatNumber(int number, std::string& out) {
    if (const UIRoot* root = Instance()) return root->FormatTextNumber(number, out);
    QRT::Core::StringUtils::FormatGroupSeparator(number, ",", out);
}

void UIRoot::UpdateCurrenciesItem() {
    const PlayerPersistentData& profile = PlayerPersistentData::Instance();
    SetChildText("CurrencyBar/CoinsItem/ValueTextField", FormatTextNumber(static_cast<int>(profile.Coins())), true);
    SetChildText("CurrencyBar/DiamondsItem/ValueTextField", FormatTextNumber(profile.Diamonds()), true);
    // No fuel text is written here; the currency bar is only sent a message about it.
    if (UICurrenciesGO) engine::send(*UICurrenciesGO, "SetFuelValue");
}

// The search repeats until it succeeds: a failed lookup leaves the cache empty, so a later call
// tries again. The result can be null.
UIButton* UIRoot::CachedButton(engine::Ref<UIButton>& cache, std::string_view path) {
    if (!cache)
        if (engine::GameObject* object = Child(path)) cache = object->getComponentInChildren<UIButton>(true);
    return cache.get();
}

UIButton* UIRoot::HomeButton() { return CachedButton(m_pHomeButton, "TopLeftObjects/btHome"); }
UIButton* UIRoot::FuelPlusButton() { return CachedButton(m_pFuelPlusButton, "CurrencyBar/FuelItem"); }
UIButton* UIRoot::DiamondsPlusButton() { return CachedButton(m_pDiamondsPlusButton, "CurrencyBar/DiamondsItem"); }
UIButton* UIRoot::CoinPlusButton() { return CachedButton(m_pCoinPlusButton, "CurrencyBar/CoinsItem"); }

void UIRoot::DisablePlusButtons() { SetPlusButtons(false); }

void UIRoot::EnablePlusButtons() { SetPlusButtons(true); }

// The fuel message goes out whether or not the buttons are found, and a missing button does not
// stop the others. The "icon_more" sprite is set to white at full opacity when enabled and at half
// opacity when disabled.
void UIRoot::SetPlusButtons(bool enabled) {
    if (UICurrenciesGO) engine::send(*UICurrenciesGO, "SetFuelVisibility", enabled);
    for (UIButton* button : {FuelPlusButton(), DiamondsPlusButton(), CoinPlusButton()}) {
        if (!button) continue;
        button->SetState(enabled ? UIButton::StateType::Normal : UIButton::StateType::Disabled);
        if (engine::Transform* icon = button->transform().find("icon_more"))
            if (auto* sprite = icon->gameObject().getComponent<SpriteRenderer>())
                sprite->setColor({1, 1, 1, enabled ? 1.0f : 0.5f});
    }
}

// ---- The level bar and the reward flyers

UILevelBar* UIRoot::LevelBar() const { return ComponentOf<UILevelBar>(UIExperienceBar.get()); }

// Looks on this object itself, unlike LevelBar, which looks on the cached child.
UIExpAnimation* UIRoot::ExpAnimation() const { return getComponent<UIExpAnimation>(); }

namespace {

// Falls back to 1 without a gameplay instance, so gains then count unscaled.
int ExperienceMultiplier() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    return gameplay ? gameplay->ExperienceMultiplier() : 1;
}

}  // namespace

// Takes the unscaled gain and multiplies it here: with a multiplier of 2, a gain of 150 reaches
// the bar as 300. Callers must not apply the multiplier beforehand.
void UIRoot::UpdateExperienceBarImmediatly(int experienceGained) {
    if (UILevelBar* bar = LevelBar()) bar->UpdateExperienceBarImmediatly(experienceGained * ExperienceMultiplier());
}

void UIRoot::UpdateExperienceBarAnimated(float delay, int experienceGained, float speed) {
    if (UILevelBar* bar = LevelBar()) bar->UpdateExperienceBarAnimated(delay, experienceGained * ExperienceMultiplier(), speed);
}

// Passes its value on without the multiplier, unlike the two updates above, which take a gain.
void UIRoot::SetExperienceBarValue(int experience) {
    if (UILevelBar* bar = LevelBar()) bar->SetExperienceBarValue(experience);
}

void UIRoot::UpdateAvatarPicture() {
    if (UILevelBar* bar = LevelBar()) bar->UpdateAvatarPicture();
}

// The flying icons and the level bar are paused and resumed as a pair, and either one may be
// missing.
void UIRoot::PauseExperienceBarAnimation(bool pause) {
    if (UIExpAnimation* flyers = ExpAnimation()) pause ? flyers->PauseAnimations() : flyers->ResumeAnimations();
    if (UILevelBar* bar = LevelBar()) pause ? bar->PauseExperienceLevelAnimation() : bar->ResumeExperienceLevelAnimation();
}

void UIRoot::DisableFloatingStuff() {
    if (UIExpAnimation* flyers = ExpAnimation()) flyers->DisableFloatingStuff();
}

// ---- Spin-wheel and mission buttons

void UIRoot::SetupWheelButtonBounce(engine::GameObject& button) {
    // The old behaviour is removed at once before another is added, so repeated calls do not stack
    // bounces. When the flag is off, this also ends a bounce already running.
    if (auto* bounce = button.getComponent<BounceBehaviour>()) engine::Engine::current().destroyImmediate(*bounce);
    if (canSpinWheelButtonBounce) button.addComponent<BounceBehaviour>();
}

void UIRoot::RefreshSpinWheelButton() {
    // The message is sent only while the bar is really on screen; a hidden bar is left as it is.
    if (UIButtonsBar && UIButtonsBar->activeInHierarchy()) engine::send(*UIButtonsBar, "RefreshSpinWheelButton");
}

// At zero spins the badge is hidden and its text left untouched. With 3 spins it is shown and
// reads "3".
void UIRoot::UpdateSpinWheelButton() {
    constexpr std::string_view badge = "RewarBottomBar/BottomLeftAnchor/SpinWheelButton/Remaining";
    const int spins = PlayerPersistentData::Instance().ExtraSpin();
    SetChildActive(badge, spins > 0);
    if (spins > 0) SetChildText("RewarBottomBar/BottomLeftAnchor/SpinWheelButton/Remaining/tfRemaining",
                                std::to_string(spins), true);
}

// Badge and bounce follow the same `activate` value, and a call with false clears both.
void UIRoot::SetupMissionsButtonBounce(engine::GameObject& button, bool activate) {
    if (auto* bounce = button.getComponent<BounceBehaviour>()) engine::Engine::current().destroyImmediate(*bounce);
    ResetAlertBadge(button, activate);
    if (activate) button.addComponent<BounceBehaviour>();
}

void UIRoot::ResetAlertBadge(engine::GameObject& button, bool activate) {
    if (engine::Transform* alert = button.transform().find("Alert")) alert->gameObject().setActive(activate);
}

// ---- Background, camera and lights

void UIRoot::SetupBackground(Environments environment) {
    CreateUICamera();
    float lowering = 0;
    int entry = -1;
    switch (environment) {
        case Environments::Europe: entry = 0; break;
        case Environments::NY: entry = 1; break;
        // The entries follow the order of the sprite arrays, not that of these cases, so USA is 3
        // and Asia 2. Only USA lowers its upper piece slightly.
        case Environments::USA: entry = 3, lowering = 0.0035f; break;
        case Environments::Asia: entry = 2; break;
        default: break;
    }
    SpriteRenderer* center = changingBackgroundCenter.get();
    SpriteRenderer* top = changingBackgroundTop.get();
    SpriteRenderer* bottom = changingBackgroundBottom.get();
    if (entry >= 0) {
        const auto i = static_cast<std::size_t>(entry);
        if (center) center->sprite = backgroundCenterSprites[i];
        if (top) top->sprite = backgroundUpSprites[i];
        if (bottom) bottom->sprite = backgroundDownSprites[i];
        if (changingBackground) changingBackground->transform().setLocalEulerAngles({0, 0, 7});
    }
    // The centre is the reference for both placements, so without it the other two stay where they
    // are.
    if (!center) return;
    const engine::Vec3 c = center->transform().localPosition();
    // Measured after the sprites are assigned, because the edges depend on the new centre sprite.
    // With the centre at y = 1 and a rectangle from -2 to 2, the lower piece goes to -1 and the
    // upper one to 3, or 2.9965 for USA. Each piece keeps its own x.
    const engine::render::Rect bounds = center->sprite.localRect();
    if (top) top->transform().setLocalPosition({top->transform().localPosition().x, c.y + bounds.yMax() - lowering, 0});
    if (bottom) bottom->transform().setLocalPosition({bottom->transform().localPosition().x, c.y + bounds.y, 0});
}

// Can be called repeatedly: a camera found by object name is reused, and a new one is created only
// when none is held. The mask, size and far plane below are refreshed on each call that has a UI
// manager.
void UIRoot::CreateUICamera() {
    const UIManager* ui = UIManager::Instance();
    if (engine::GameObject* existing = engine::findObject("uiCameraGarage")) uiCamera = existing->getComponent<Camera>();
    if (!uiCamera && ui) {
        engine::GameObject& object = engine::createObject("uiCameraGarage");
        object.transform().setPosition(ui->transform().position());
        object.transform().setRotation(ui->transform().rotation());
        Camera& camera = object.addComponent<Camera>();
        camera.projection = engine::render::Projection::Orthographic;
        camera.clearFlags = engine::render::ClearFlags::SolidColor;
        camera.backgroundColor = {0, 0, 0, 1};
        camera.depth = std::numeric_limits<float>::lowest();  // drawn first
        camera.nearClipPlane = 0;
        camera.eventMask = 0;
        uiCamera = &camera;
    }
    if (!uiCamera || !ui) return;
    const auto* bar = ComponentOf<::UIButtonsBar>(Child("ButtonsBar"));
    // Without the buttons bar the mask is 0, so the camera draws no layer.
    uiCamera->cullingMask = bar ? bar->uiLayersGarage : 0;
    // An orthographic size is half the visible height in world units: a base height of 640 at 100
    // pixels per unit gives 3.2.
    uiCamera->orthographicSize = static_cast<float>(ui->baseScreenHeight) * 0.5f / ui->pixelsPerUnit;
    uiCamera->farClipPlane = ui->maxDepth;
}

Camera* UIRoot::UICamera() const { return uiCamera.get(); }

void UIRoot::DestroyGarageCamera() {
    // Destroys the whole object, not just its camera, and does so at once, so that a
    // CreateUICamera call right afterwards does not pick it up again by name. Clearing the
    // reference lets that call build a new one.
    if (uiCamera) engine::Engine::current().destroyImmediate(uiCamera->gameObject());
    uiCamera = nullptr;
}

// ---- Flyers

engine::Vec3 UIRoot::FlyerPosition() const {
    const UIManager* ui = UIManager::Instance();
    const UIPage* active = ui ? ui->ActivePage() : nullptr;
    // The page is recognised by its object's name, so renaming "IngamePage" would send flyers back
    // to the origin.
    if (!active || active->gameObject().name() != "IngamePage") return {0, 0, 0};
    const auto* ingame = active->gameObject().getComponent<UIIngamePage>();
    return ingame ? ingame->gOffset : engine::Vec3{0, 0, 0};
}

// Returns null, after logging a warning, when there is no manager or it supplies no flyer, so
// callers must check before using the result. A flyer without a text field still plays.
UIFlyer* UIRoot::LaunchFlyer(std::string_view name, const std::string& text, std::string_view endMethod) {
    UIManager* ui = UIManager::Instance();
    UIFlyer* flyer = ui ? ui->PlayFlyer(name, FlyerPosition()) : nullptr;
    if (!flyer) {
        engine::logWarning("UIRoot: no flyer ", name, " to show \"", text, "\"");
        return nullptr;
    }
    if (auto* field = flyer->gameObject().getComponentInChildren<UITextField>(true)) {
        field->text = text;
        field->ApplyParameters();
    }
    // The end signal finds its receiver by name, so `endMethod` should be one of the messages
    // listed in `describe`, such as "OnTimeOutEnded".
    if (!endMethod.empty()) flyer->onEnd.AddTarget(&gameObject(), endMethod);
    return flyer;
}

void UIRoot::StopSimpleFlyers() {
    const UIManager* ui = UIManager::Instance();
    const auto* active = ui ? ui->GetActiveFlyers(kSimpleFlyer) : nullptr;
    if (!active) return;
    for (UIFlyer* flyer = active->Head(); flyer;) {
        // The successor is read before the flyer is stopped, since stopping may take it out of the
        // active list. The walk ends at the tail instead of relying on the last flyer's link being
        // null.
        UIFlyer* next = flyer == active->Tail() ? nullptr : flyer->next();
        // Targets go first, so that an end signal raised by Stop reaches no one. Otherwise a
        // cancelled flyer could still trigger the step meant to follow it.
        flyer->onEnd.RemoveAllTargets();
        flyer->Stop();
        flyer = next;
    }
}
