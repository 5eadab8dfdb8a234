#include "ui/framework/UIManager.h"

#include <algorithm>
#include <limits>

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/physics2d/HitBoxRegistry.h"
#include "platform/render/Camera.h"

using engine::render::Camera;

namespace {

void setShown(UIPopup& popup, bool shown) { popup.gameObject().setActive(shown); }

}  // namespace

// ---- Queries ----

std::string UIManager::ActivePageName() const {
    const UIPage* page = ActivePage();
    return page ? page->gameObject().name() : std::string();
}

UIPage* UIManager::GetPage(std::string_view name) const {
    for (UIPage& page : pages_)
        if (page.gameObject().name() == name) return &page;
    return nullptr;
}

UIPopup* UIManager::GetPopup(std::string_view name) const {
    for (UIPopup& popup : popups_)
        if (popup.gameObject().name() == name) return &popup;
    return nullptr;
}

UIPopup* UIManager::FrontPopup() const { return popupsStack_.empty() ? nullptr : popupsStack_.back().get(); }

bool UIManager::IsPopupInStack(const UIPopup& popup) const {
    return std::any_of(popupsStack_.begin(), popupsStack_.end(),
                       [&](const engine::Ref<UIPopup>& entry) { return entry.get() == &popup; });
}

bool UIManager::IsPopupInStack(std::string_view name) const {
    const UIPopup* popup = GetPopup(name);
    return popup && IsPopupInStack(*popup);
}

engine::Vec3 UIManager::ScreenToWorld(engine::Vec3 screenPos) const {
    const Camera* camera = UICamera();
    return camera ? camera->screenToWorldPoint(screenPos) : screenPos;
}

// The registered hit box under the point that belongs to a button, highest input layer first;
// on equal layers the topmost box wins.
UIButton* UIManager::GetButton(engine::Vec2 screenPos) {
    const engine::Vec3 world = ScreenToWorld({screenPos.x, screenPos.y, 0});
    const std::size_t count =
        engine::HitBoxRegistry::instance().overlapPoint({world.x, world.y}, uiLayers, buttonsBuffer_);
    UIButton* best = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        UIButton* button = buttonsBuffer_[i]->gameObject().getComponent<UIButton>();
        if (button && (!best || button->inputLayer > best->inputLayer)) best = button;
    }
    return best;
}

// ---- Registration ----

void UIManager::RemovePage(UIPage& page) {
    pages_.Remove(page);
    if (activePage_.get() == &page) activePage_ = nullptr;
}

void UIManager::RemovePopup(UIPopup& popup) {
    RemovePopupFromStack(popup);
    popups_.Remove(popup);
}

// ---- Pages ----

void UIManager::GoToPage(std::string_view name) {
    leaveActivePageAndShowFirst([name](UIPage& page) { return page.gameObject().name() == name; });
}

void UIManager::GoToPage(UIPage& target) {
    leaveActivePageAndShowFirst([&target](UIPage& page) { return &page == &target; });
}

template <class Matches>
void UIManager::leaveActivePageAndShowFirst(Matches&& matches) {
    if (UIPage* leaving = ActivePage()) {
        leaving->onExit.Invoke(leaving);
        leaving->gameObject().setActive(false);
        activePage_ = nullptr;
    }
    for (UIPage& page : pages_) {
        if (!matches(page)) continue;
        activePage_ = &page;
        page.gameObject().setActive(true);
        return;
    }
}

// ---- Popups ----

void UIManager::PushPopup(UIPopup& popup, bool deactivatePrevious) {
    if (UIPopup* top = FrontPopup(); top && deactivatePrevious) setShown(*top, false);
    popupsStack_.emplace_back(&popup);
    if (popup.pausesGame) pauseMaster();
    setShown(popup, true);
}

void UIManager::PushPopup(std::string_view name, bool deactivatePrevious) {
    if (UIPopup* popup = GetPopup(name)) PushPopup(*popup, deactivatePrevious);
}

bool UIManager::PopPopup() {
    if (popupsStack_.empty()) return false;
    removeFromStack(popupsStack_.size() - 1);
    return true;
}

bool UIManager::RemovePopupFromStack(UIPopup& popup) {
    const auto found = std::find_if(popupsStack_.begin(), popupsStack_.end(),
                                    [&](const engine::Ref<UIPopup>& entry) { return entry.get() == &popup; });
    if (found == popupsStack_.end()) return false;
    removeFromStack(static_cast<std::size_t>(found - popupsStack_.begin()));
    return true;
}

bool UIManager::RemovePopupFromStack(std::string_view name) {
    UIPopup* popup = GetPopup(name);
    return popup && RemovePopupFromStack(*popup);
}

// Hides the popup, resumes the master when it paused it, tells its listeners and, when it was the
// front popup, shows the one below.
void UIManager::removeFromStack(std::size_t index) {
    const bool wasFront = index + 1 == popupsStack_.size();
    UIPopup* popup = popupsStack_[index].get();
    popupsStack_.erase(popupsStack_.begin() + static_cast<std::ptrdiff_t>(index));
    if (!popup) return;  // destroyed while stacked
    setShown(*popup, false);
    if (popup->pausesGame) resumeMaster();
    popup->onRemoveFromStack.Invoke(popup);
    if (UIPopup* top = FrontPopup(); top && wasFront) setShown(*top, true);
}

bool UIManager::BringPopupToFront(UIPopup& popup) {
    if (!IsPopupInStack(popup)) return false;
    UIPopup* top = FrontPopup();
    if (top == &popup) return true;
    if (top) setShown(*top, false);
    std::erase_if(popupsStack_, [&](const engine::Ref<UIPopup>& entry) { return entry.get() == &popup; });
    popupsStack_.emplace_back(&popup);
    setShown(popup, true);
    return true;
}

bool UIManager::BringPopupToFront(std::string_view name) {
    UIPopup* popup = GetPopup(name);
    return popup && BringPopupToFront(*popup);
}

void UIManager::pauseMaster() {
    if (TimeManager* time = TimeManager::Instance()) time->MasterSource()->Pause();
    else engine::logWarning("UIManager: no time manager, a pausing popup cannot pause the game");
}

void UIManager::resumeMaster() {
    if (TimeManager* time = TimeManager::Instance()) time->MasterSource()->Resume();
}

// ---- Engine callbacks ----

void UIManager::awake() {
    Manager<UIManager>::awake();
    if (dontDestroyOnLoad) engine::Engine::current().keepAcrossLoads(gameObject());
}

void UIManager::start() {
    uiTimeSource_ = std::make_shared<QRT::Core::TimeSource>();
    if (TimeManager* time = TimeManager::Instance()) time->AddSource(uiTimeSource_);
    else engine::logWarning("UIManager: no time manager, the UI clock will not advance");
}

void UIManager::onEnable() { setUpCamera(); }

void UIManager::setUpCamera() {
    const std::string cameraName = "uiCamera_" + gameObject().name();
    if (engine::GameObject* existing = engine::findObject(cameraName)) uiCamera_ = existing->getComponent<Camera>();
    if (!uiCamera_) {
        engine::GameObject& object = engine::createObject(cameraName);
        object.transform().setPosition(transform().position());
        object.transform().setRotation(transform().rotation());
        if (dontDestroyOnLoad) engine::Engine::current().keepAcrossLoads(object);
        Camera& camera = object.addComponent<Camera>();
        camera.projection = engine::render::Projection::Orthographic;
        camera.clearFlags = engine::render::ClearFlags::DepthOnly;
        camera.depth = std::numeric_limits<float>::max();
        camera.nearClipPlane = 0;
        uiCamera_ = &camera;
    }
    uiCamera_->cullingMask = uiLayers;
    uiCamera_->orthographicSize = static_cast<float>(baseScreenHeight) * 0.5f / pixelsPerUnit;
    uiCamera_->farClipPlane = maxDepth;
}

void UIManager::onDisable() {
    if (Camera* camera = UICamera()) engine::Engine::current().destroyImmediate(camera->gameObject());
    uiCamera_ = nullptr;
}

void UIManager::onDestroy() {
    if (uiTimeSource_)
        if (TimeManager* time = TimeManager::Instance()) time->RemoveSource(*uiTimeSource_);
    Manager<UIManager>::onDestroy();
}

void UIManager::update() {
    if (Camera* camera = UICamera()) {
        camera->farClipPlane = maxDepth;
        camera->resetAspect();
    }
}

void UIManager::lateUpdate() {
    if (!disableInputs) routeTouchesToButtons();
}

// ---- Touches ----

// Within one frame only the first touch that begins, ends or is cancelled may fire the press and
// release signals of buttons that obey the per-frame switches.
void UIManager::routeTouchesToButtons() {
    const engine::Input& input = engine::Engine::current().input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& touch = input.touch(i);
        if (touch.fingerId < 0 || touch.fingerId >= kFingerSlots) continue;
        const int finger = touch.fingerId;
        engine::Ref<UIButton>& slot = buttonUnderFinger_[static_cast<std::size_t>(finger)];
        if (UIButton* held = slot.get();
            held && (!held->gameObject().activeInHierarchy() || held->State() == UIButton::StateType::Disabled))
            slot = nullptr;
        switch (touch.phase) {
            case engine::TouchPhase::Canceled: releaseButton(finger, touch.position, true); break;
            case engine::TouchPhase::Ended: releaseButton(finger, touch.position, false); break;
            case engine::TouchPhase::Began: pressButton(finger, touch.position); break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary: continue;  // only the release decides
        }
        UIButton::enablePressSignals = false;
        UIButton::enableReleaseSignals = false;
    }
    UIButton::enablePressSignals = true;
    UIButton::enableReleaseSignals = true;
}

// A release over the button passes through MouseOver (release, then mouse out); one outside it
// or a cancel goes straight back to Normal (release outside).
void UIManager::releaseButton(int finger, engine::Vec2 position, bool cancelled) {
    engine::Ref<UIButton>& slot = buttonUnderFinger_[static_cast<std::size_t>(finger)];
    auto heldButton = [&slot]() -> UIButton* {
        UIButton* button = slot.get();
        return button && button->State() != UIButton::StateType::Disabled ? button : nullptr;
    };
    if (UIButton* button = heldButton()) {
        button->mouseOrTouchPosition = position;
        const bool inside = !cancelled && button->Contains(ScreenToWorld({position.x, position.y, 0}));
        button->SetState(inside ? UIButton::StateType::MouseOver : UIButton::StateType::Normal);
        if (UIButton* stillHeld = heldButton()) stillHeld->SetState(UIButton::StateType::Normal);
    }
    slot = nullptr;
}

void UIManager::pressButton(int finger, engine::Vec2 position) {
    UIButton* button = GetButton(position);
    if (!button) return;
    button->mouseOrTouchPosition = position;
    button->touchFingerId = finger;
    button->SetState(UIButton::StateType::Pressed);
    buttonUnderFinger_[static_cast<std::size_t>(finger)] = button;
}
