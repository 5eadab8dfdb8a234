/*
 * Runs the UI: it keeps at most one active page under a stack of popups, owns the UI camera and
 * routes touches. Each update gives touches to scrollers and checks the screen size; lateUpdate
 * then lays out, routes touches to buttons and refreshes texts and flyers. Scrollers must go
 * first, because a drag takes the pressed button out of the finger's slot before the button
 * routing can see a release. The popup stack decides through TakesTouches who may react, both at
 * the press and again at the release.
 */
#include "ui/framework/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/physics2d/HitBoxRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

using engine::render::Camera;

namespace {

void setShown(UIPopup& popup, bool shown) { popup.gameObject().setActive(shown); }

// The render system draws sorting layers one over the other: a popup on `layer` draws over the
// pages (layer 0) and the popups below it in the stack, whatever their depths and orders.
void drawOnLayer(UIPopup& popup, int layer) {
    const engine::GameObject& object = popup.gameObject();
    for (engine::render::Renderer* renderer : object.getComponentsInChildren<engine::render::Renderer>(true))
        renderer->sortingLayer = layer;
    for (UINineSlice* slice : object.getComponentsInChildren<UINineSlice>(true)) slice->sortingLayerID = layer;
    for (UITextField* field : object.getComponentsInChildren<UITextField>(true)) field->SetSortingLayer(layer);
}

// Calls the action with each registered component, first to last; the walk stops at one that has
// been destroyed, and the action may unregister the component it is given.
template <class T, class Action>
void forEachRegistered(const QRT::Core::IntrusiveList<T>& list, Action&& action) {
    for (T* node = list.Head(); node && !node->destroyed();) {
        // The successor is read before the action, which may unlink this node. An action must not
        // unregister the successor itself, or the walk would go on from an unlinked node.
        T* next = node == list.Tail() ? nullptr : node->next();
        action(*node);
        node = next;
    }
}

engine::Vec2 xy(engine::Vec3 v) { return {v.x, v.y}; }
float length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
bool inside(const engine::render::Rect& r, engine::Vec2 p) {
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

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

// Null does not prove an empty stack: an entry whose popup was destroyed while stacked also reads
// as null.
UIPopup* UIManager::FrontPopup() const { return popupsStack_.empty() ? nullptr : popupsStack_.back().get(); }

bool UIManager::IsPopupInStack(const UIPopup& popup) const {
    return std::any_of(popupsStack_.begin(), popupsStack_.end(),
                       [&](const engine::Ref<UIPopup>& entry) { return entry.get() == &popup; });
}

bool UIManager::IsPopupInStack(std::string_view name) const {
    const UIPopup* popup = GetPopup(name);
    return popup && IsPopupInStack(*popup);
}

bool UIManager::PausingPopupInStack() const {
    return std::any_of(popupsStack_.begin(), popupsStack_.end(),
                       [](const engine::Ref<UIPopup>& entry) { return entry && entry->pausesGame; });
}

engine::Vec3 UIManager::ScreenToWorld(engine::Vec3 screenPos) const {
    const Camera* camera = UICamera();
    return camera ? camera->screenToWorldPoint(screenPos) : screenPos;
}

engine::Vec3 UIManager::ToCameraFrame(engine::Vec3 world) const {
    const Camera* camera = UICamera();
    if (!camera) return world;
    // Undoes the camera's rotation and scale but not its position, so the result is relative to
    // the world's origin. The mapping is linear: subtracting two points before or after it gives
    // the same offset, and GetButton and GetScroller each use one of these ways.
    return engine::divide(camera->transform().rotation().inverse() * world, camera->transform().lossyScale());
}

engine::Vec3 UIManager::FromCameraFrame(engine::Vec3 local) const {
    const Camera* camera = UICamera();
    if (!camera) return local;
    const engine::Vec3 scale = camera->transform().lossyScale();
    return camera->transform().rotation() * engine::Vec3{local.x * scale.x, local.y * scale.y, local.z * scale.z};
}

float UIManager::HeightScale() const {
    const Camera* camera = UICamera();
    // With a base height of 640, a screen 1280 pixels high gives 0.5; the casts keep this from
    // being an integer division. Without a camera, 1 leaves sizes unchanged.
    return camera ? static_cast<float>(baseScreenHeight) / static_cast<float>(camera->pixelHeight()) : 1.f;
}

float UIManager::AspectScale() const {
    const Camera* camera = UICamera();
    return camera ? camera->aspect() * static_cast<float>(baseScreenHeight) / static_cast<float>(baseScreenWidth)
                  : 1.f;
}

UIPopup* UIManager::TouchHoldingPopup() const {
    // Searched from the front; popups that pass touches and destroyed entries are skipped, so the
    // holder may lie below the front popup.
    for (auto entry = popupsStack_.rbegin(); entry != popupsStack_.rend(); ++entry)
        if (UIPopup* popup = entry->get(); popup && !popup->passesTouches) return popup;
    return nullptr;
}

bool UIManager::TakesTouches(const engine::GameObject& object, engine::Vec3 world) const {
    // An active overlay takes over completely: only the overlay and objects below it in the
    // hierarchy react, whatever the popup stack holds.
    if (const engine::GameObject* overlay = touchOverlay.get(); overlay && overlay->activeInHierarchy()) {
        for (const engine::Transform* t = &object.transform(); t; t = t->parent())
            if (&t->gameObject() == overlay) return true;
        return false;
    }
    const UIPopup* holder = TouchHoldingPopup();
    if (!holder || object.getComponentInParent<UIPopup>() == holder) return true;
    // The page and the popups under it lie behind the popup; the bars beside the pages answer only
    // beside a popup that lets them (or, for a button that says so, beside any), where its content
    // is not drawn.
    const UIButton* button = object.getComponent<UIButton>();
    return (holder->barsBeside || (button && button->besideAnyPopup)) && !object.getComponentInParent<UIPage>() &&
           !object.getComponentInParent<UIPopup>() && !Covers(*holder, world);
}

// Whether the popup's content (its panel, pictures and texts; not the veil behind) is drawn at the
// world point: there it lies over everything outside it.
bool UIManager::Covers(const UIPopup& popup, engine::Vec3 world) {
    const engine::Transform* content = popup.transform().find("content");
    const engine::GameObject& drawn = content ? content->gameObject() : popup.gameObject();
    for (const engine::render::Renderer* renderer : drawn.getComponentsInChildren<engine::render::Renderer>()) {
        const engine::Aabb box = renderer->worldBounds();
        if (box.min.x <= world.x && world.x <= box.max.x && box.min.y <= world.y && world.y <= box.max.y) return true;
    }
    return false;
}

// The registered hit box under the point that belongs to a button of the front-most popup or
// page, highest input layer first; on equal layers the topmost box wins. A button of the popup
// that holds the touches wins over a bar's beside it (a popup's full-screen veil button too).
// A button inside a scroller counts only inside its window.
UIButton* UIManager::GetButton(engine::Vec2 screenPos) {
    const engine::Vec3 world = ScreenToWorld({screenPos.x, screenPos.y, 0});
    const std::size_t count =
        engine::HitBoxRegistry::instance().overlapPoint({world.x, world.y}, uiLayers, buttonsBuffer_);
    const UIPopup* holder = TouchHoldingPopup();
    UIButton* best = nullptr;
    bool bestInHolder = false;
    for (std::size_t i = 0; i < count; ++i) {
        UIButton* button = buttonsBuffer_[i]->gameObject().getComponent<UIButton>();
        if (!button || !TakesTouches(button->gameObject(), world)) continue;
        // A row scrolled out of its window can still have its hit box under the finger, so the
        // point must also lie in the window, measured from the scroller's position in camera axes.
        if (const UIScroller* scroller = button->gameObject().getComponentInParent<UIScroller>();
            scroller && !inside(scroller->ScrollArea(), xy(ToCameraFrame(world - scroller->transform().position()))))
            continue;
        const bool inHolder = holder && button->gameObject().getComponentInParent<UIPopup>() == holder;
        // Belonging to the holder counts before the layer: a holder's button on layer 0 beats a
        // bar's on layer 5. The layer test is strict, so on a tie the earlier hit stays, which
        // makes the order of overlapPoint's results matter.
        if (!best || inHolder > bestInHolder || (inHolder == bestInHolder && button->inputLayer > best->inputLayer)) {
            best = button;
            bestInHolder = inHolder;
        }
    }
    return best;
}

// The scroller whose window holds the touch, highest input layer first; a button above it keeps the touch.
UIScroller* UIManager::GetScroller(engine::Vec3 localPos, engine::Vec2 screenPos) {
    const UIButton* button = GetButton(screenPos);
    const UIScroller* buttonsScroller = button ? button->gameObject().getComponentInParent<UIScroller>() : nullptr;
    UIScroller* best = nullptr;
    forEachRegistered(scrollers_, [&](UIScroller& scroller) {
        if ((!scroller.ScrollX() && !scroller.ScrollY()) || !TakesTouches(scroller.gameObject(), ScreenToWorld({screenPos.x, screenPos.y, 0}))) return;
        const engine::Vec3 offset = localPos - ToCameraFrame(scroller.transform().position());
        if (!inside(scroller.ScrollArea(), xy(offset))) return;
        // A button inside this scroller does not block it, so one finger can press the button and
        // arm the drag at once. Against a button elsewhere the scroller needs a strictly higher
        // layer: 3 against 3 leaves the touch to the button.
        if (button && buttonsScroller != &scroller && scroller.InputLayer() <= button->inputLayer) return;
        if (!best || scroller.InputLayer() > best->InputLayer()) best = &scroller;
    });
    return best;
}

// ---- Registration ----

void UIManager::AddLayout(UILayoutAndScaling& layout) {
    layouts_.Add(layout);
    // Laid out at once when a camera exists, because the pass in lateUpdate follows a change of
    // screen size and a layout enabled later would miss it.
    if (UICamera()) layout.UpdateLayoutAndScaling(HeightScale(), AspectScale());
}

void UIManager::RemovePage(UIPage& page) {
    pages_.Remove(page);
    // Otherwise the next GoToPage would invoke onExit on, and deactivate, a page that has already
    // unregistered.
    if (activePage_.get() == &page) activePage_ = nullptr;
}

void UIManager::RemovePopup(UIPopup& popup) {
    // The stack goes first: this hides the popup, resumes the game if needed and tells listeners
    // while GetPopup can still find it by name.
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
    // The active page is left before the search, so an unknown name ends with no active page, and
    // asking for the page already shown leaves and reopens it. onExit runs before the page is
    // deactivated.
    if (UIPage* leaving = ActivePage()) {
        leaving->onExit.Invoke(leaving);
        leaving->gameObject().setActive(false);
        activePage_ = nullptr;
    }
    for (UIPage& page : pages_) {
        if (!matches(page)) continue;
        // Set before the activation, so code that runs on enabling already sees this page as the
        // active one.
        activePage_ = &page;
        page.gameObject().setActive(true);
        return;
    }
}

// ---- Popups ----

void UIManager::PushPopup(UIPopup& popup, bool deactivatePrevious) {
    if (UIPopup* top = FrontPopup(); top && deactivatePrevious) setShown(*top, false);
    popupsStack_.emplace_back(&popup);
    // The size is taken after the push, so the first popup draws on layer 1, clear of the pages'
    // 0, and a second on 2.
    drawOnLayer(popup, static_cast<int>(popupsStack_.size()));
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
    // Erased before anything else runs, so listeners see a stack without this popup; the index is
    // not used again, as they may change the stack.
    popupsStack_.erase(popupsStack_.begin() + static_cast<std::ptrdiff_t>(index));
    if (!popup) return;  // destroyed while stacked
    setShown(*popup, false);
    // Pairs with the pause made in PushPopup, so pausesGame must keep its value while the popup is
    // stacked.
    if (popup->pausesGame) resumeMaster();
    popup->onRemoveFromStack.Invoke(popup);
    // The front is looked up after the listeners ran, so if one of them pushed a popup, that popup
    // is the one shown here.
    if (UIPopup* top = FrontPopup(); top && wasFront) setShown(*top, true);
}

bool UIManager::BringPopupToFront(UIPopup& popup) {
    if (!IsPopupInStack(popup)) return false;
    UIPopup* top = FrontPopup();
    if (top == &popup) return true;
    if (top) setShown(*top, false);
    // The popup does not count as removed here: onRemoveFromStack is not invoked and the master's
    // pause is left as it was.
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

// ---- Flyers ----

std::uint32_t UIManager::RegisterFlyerPrefab(UIFlyer& flyerTemplate, int poolSize) {
    return flyers_.RegisterPrefab(flyerTemplate, poolSize);
}

UIFlyer* UIManager::PlayFlyer(std::string_view flyerName, engine::Vec3 position, engine::Quat rotation) {
    UIFlyer* flyer = flyers_.Instantiate(GetFlyerID(flyerName));
    if (!flyer) return nullptr;
    // Position and rotation are given relative to this manager's object. Both are set before Play,
    // so that it finds the flyer already in place.
    flyer->transform().setPosition(transform().transformPoint(position));
    flyer->transform().setRotation(transform().rotation() * rotation);
    flyer->Play();
    return flyer;
}

// ---- Engine callbacks ----

void UIManager::awake() {
    Manager<UIManager>::awake();
    flyers_.Initialize();
    if (dontDestroyOnLoad) engine::Engine::current().keepAcrossLoads(gameObject());
}

void UIManager::start() {
    uiTimeSource_ = std::make_shared<QRT::Core::TimeSource>();
    if (TimeManager* time = TimeManager::Instance()) time->AddSource(uiTimeSource_);
    else engine::logWarning("UIManager: no time manager, the UI clock will not advance");
}

void UIManager::onEnable() {
    setUpCamera();
    // Cameras in a newly loaded scene bring their own event masks, so the masks are cleared again
    // after each load. The listener captures this object, hence onDisable must remove it with the
    // token.
    sceneLoadedToken_ = engine::Engine::current().addSceneLoadedListener([this](engine::Scene&) { switchOffPointerEvents(); });
}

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
        // Clearing depth only keeps the picture drawn by earlier cameras, and the highest depth
        // makes this camera draw last, over them.
        camera.clearFlags = engine::render::ClearFlags::DepthOnly;
        camera.depth = std::numeric_limits<float>::max();
        camera.nearClipPlane = 0;
        uiCamera_ = &camera;
        switchOffPointerEvents();
    }
    uiCamera_->cullingMask = uiLayers;
    // The orthographic size is half the visible height in units: 640 * 0.5 / 100 = 3.2 for a base
    // of 640 at 100 pixels per unit. The real screen plays no part, so the view's height in units
    // stays the same when the window changes.
    uiCamera_->orthographicSize = static_cast<float>(baseScreenHeight) * 0.5f / pixelsPerUnit;
    uiCamera_->farClipPlane = maxDepth;
}

// Pointer presses reach objects through no camera, or through every camera but the UI camera.
void UIManager::switchOffPointerEvents() {
    if (disableEngineMouseEvents)
        for (Camera* camera : Camera::all()) camera->eventMask = 0;
    if (Camera* camera = UICamera()) camera->eventMask = 0;
}

void UIManager::onDisable() {
    engine::Engine::current().removeSceneLoadedListener(sceneLoadedToken_);
    // Destroyed at once, so that a later enable builds a fresh camera instead of finding this one
    // by name.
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
    routeTouchesToScrollers();
    forEachRegistered(nineSlices_, [](UINineSlice& slice) { slice.UpdateSlices(); });
    layOutIfScreenChanged();
}

void UIManager::lateUpdate() {
    if (shouldDoLayout_) {
        const float heightScale = HeightScale(), aspectScale = AspectScale();
        forEachRegistered(layouts_, [&](UILayoutAndScaling& layout) { layout.UpdateLayoutAndScaling(heightScale, aspectScale); });
        shouldDoLayout_ = false;
    }
    // The switch holds back buttons only; scrollers had their touches in update.
    if (!disableInputs) routeTouchesToButtons();
    forEachRegistered(textFields_, [](UITextField& field) { field.UpdateText(); });
    flyers_.ForEachUsed([](UIFlyer& flyer) { flyer.UpdateFlyer(); });
    forEachRegistered(nineSlices_, [](UINineSlice& slice) { slice.LateUpdateSlices(); });
}

// A new pixel size restores every layout's authored placement now and lays them out again in the late update.
void UIManager::layOutIfScreenChanged() {
    const Camera* camera = UICamera();
    if (!camera) return;
    const auto width = static_cast<float>(camera->pixelWidth()), height = static_cast<float>(camera->pixelHeight());
    if (width == prevScreenWidth_ && height == prevScreenHeight_) return;
    forEachRegistered(layouts_, [](UILayoutAndScaling& layout) { layout.ResetLayoutAndScaling(); });
    prevScreenWidth_ = width;
    prevScreenHeight_ = height;
    shouldDoLayout_ = true;
}

// ---- Scrollers ----

void UIManager::routeTouchesToScrollers() {
    const float dt = uiTimeSource_ ? uiTimeSource_->DeltaTime() : 0.f;
    forEachRegistered(scrollers_, [&](UIScroller& scroller) {
        bool held = false;
        // A scroller counts as held only when a finger is on it and the drag has begun; an armed
        // finger below the threshold does not count.
        for (const auto& slot : scrollerUnderFinger_) held = held || (slot.get() == &scroller && scroller.IsDragging());
        scroller.UpdateScroller(dt, held);
    });
    // Touches come after the update, so an offset or velocity they set reaches UpdateScroller in
    // the next frame.
    const engine::Input& input = engine::Engine::current().input();
    for (int i = 0; i < input.touchCount(); ++i) scrollerTouch(input.touch(i));
}

void UIManager::scrollerTouch(const engine::Touch& touch) {
    // The finger's id indexes the per-finger arrays, so ids outside them are ignored; the button
    // routing applies the same limit.
    if (touch.fingerId < 0 || touch.fingerId >= kFingerSlots) return;
    const int finger = touch.fingerId;
    const auto f = static_cast<std::size_t>(finger);
    engine::Ref<UIScroller>& slot = scrollerUnderFinger_[f];
    if (UIScroller* held = slot.get(); held && !held->gameObject().activeInHierarchy()) slot = nullptr;
    UIScroller* scroller = slot.get();
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            const engine::Vec3 localPos = ToCameraFrame(ScreenToWorld({touch.position.x, touch.position.y, 0}));
            UIScroller* found = GetScroller(localPos, touch.position);
            if (!found) return;
            found->SetOffsetVelocity({0, 0});
            slot = found;
            scrollerLastDelta_[f] = scrollerTotalDelta_[f] = {0, 0};
            scrollerPrevPos_[f] = touch.position;
            return;
        }
        case engine::TouchPhase::Moved:
            if (scroller) dragScroller(finger, *scroller, touch.position);
            return;
        case engine::TouchPhase::Stationary:
            if (scroller) scroller->SetOffsetVelocity({0, 0});
            return;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: {
            if (!scroller) return;
            // A release in a frame without time (paused or first) throws nothing.
            const float dt = uiTimeSource_ ? uiTimeSource_->DeltaTime() : 0.f;
            // Turns the last step into a speed: 0.2 units in a frame of 0.02 seconds with a
            // multiplier of 1 adds 10 units per second. The test also avoids a division by zero.
            if (dt > 0)
                scroller->SetOffsetVelocity(scroller->OffsetVelocity() + scrollerLastDelta_[f] * (scroller->inputVelMult / dt));
            // A tap whose scroller a popup has covered since the press clicks nothing.
            if (!scroller->IsDragging() && TakesTouches(scroller->gameObject(), ScreenToWorld({touch.position.x, touch.position.y, 0})))
                scroller->onClickEvent.Invoke(touch.position);
            // Cleared only after the click test, which uses this flag to tell a tap from a drag.
            scroller->SetIsDragging(false);
            slot = nullptr;
            return;
        }
    }
}

// Below the threshold a finger only arms the drag; past it the content follows the finger and the
// button the finger pressed lets go.
void UIManager::dragScroller(int finger, UIScroller& scroller, engine::Vec2 position) {
    const auto f = static_cast<std::size_t>(finger);
    const engine::Vec2 moved = position - scrollerPrevPos_[f];
    scrollerPrevPos_[f] = position;
    const engine::Vec3 origin = ScreenToWorld({0, 0, 0});
    // Subtracting the world point of pixel (0, 0) removes the camera's position and leaves pure
    // movement. On a 1280-pixel screen showing 6.4 units in height, 20 pixels become 0.1 units.
    const engine::Vec2 delta = xy(ToCameraFrame(ScreenToWorld({moved.x, moved.y, 0}) - origin));
    scrollerLastDelta_[f] = delta;
    scrollerTotalDelta_[f] = scrollerTotalDelta_[f] + delta;
    const float threshold = kDragThresholdPixels / pixelsPerUnit;
    // The total is the net shift since the press, not the path travelled, so a finger that returns
    // to its start counts as unmoved. The threshold is in reference pixels, turned into units
    // above.
    const bool pastThreshold = length(scrollerTotalDelta_[f]) > threshold;
    if (!scroller.IsDragging()) {
        // The step that crosses the threshold only starts the drag and is not applied to the
        // offset, so the content moves from the next step on without jumping.
        scroller.SetIsDragging(pastThreshold);
        return;
    }
    scroller.SetOffset(scroller.Offset() + delta);
    if (UIButton* button = buttonUnderFinger_[f].get(); button && pastThreshold) {
        // Setting Normal directly skips MouseOver, so this does not pass for a release over the
        // button; with the slot emptied, the later lift of the finger does nothing to it.
        button->SetState(UIButton::StateType::Normal);
        buttonUnderFinger_[f] = nullptr;
    }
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
        // A button hidden or disabled since its press is dropped, so the release changes no state
        // on it.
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
        // Reached even when the touch met no button, so a first touch on empty space still turns
        // the signals off for a second one in this frame.
        UIButton::enablePressSignals = false;
        UIButton::enableReleaseSignals = false;
    }
    // The switches are shared by all buttons and must be on again before the next frame and for
    // state changes made elsewhere.
    UIButton::enablePressSignals = true;
    UIButton::enableReleaseSignals = true;
}

// A release over the button passes through MouseOver (release, then mouse out); one outside it
// or a cancel goes straight back to Normal (release outside).
void UIManager::releaseButton(int finger, engine::Vec2 position, bool cancelled) {
    engine::Ref<UIButton>& slot = buttonUnderFinger_[static_cast<std::size_t>(finger)];
    // Looked up afresh each time, because SetState may run code that disables or destroys the
    // button or empties the slot.
    auto heldButton = [&slot]() -> UIButton* {
        UIButton* button = slot.get();
        return button && button->State() != UIButton::StateType::Disabled ? button : nullptr;
    };
    if (UIButton* button = heldButton()) {
        // Stored before SetState, so that code reacting to the change can read where the finger
        // was.
        button->mouseOrTouchPosition = position;
        // A popup that has come over the button since the press leaves it a release outside.
        const engine::Vec3 world = ScreenToWorld({position.x, position.y, 0});
        const bool inside = !cancelled && TakesTouches(button->gameObject(), world) && button->Contains(world);
        button->SetState(inside ? UIButton::StateType::MouseOver : UIButton::StateType::Normal);
        if (UIButton* stillHeld = heldButton()) stillHeld->SetState(UIButton::StateType::Normal);
    }
    slot = nullptr;
}

void UIManager::pressButton(int finger, engine::Vec2 position) {
    UIButton* button = GetButton(position);
    if (!button) return;
    // The scroller may already be dragging through another finger; then it keeps this touch from
    // buttons on lower layers.
    if (const UIScroller* scroller = scrollerUnderFinger_[static_cast<std::size_t>(finger)].get();
        scroller && scroller->IsDragging() && scroller->InputLayer() > button->inputLayer)
        return;
    button->mouseOrTouchPosition = position;
    button->touchFingerId = finger;
    button->SetState(UIButton::StateType::Pressed);
    buttonUnderFinger_[static_cast<std::size_t>(finger)] = button;
}
