#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IntrusiveList.h"
#include "core/Manager.h"
#include "core/TimeSource.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "ui/framework/PoolCollection.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFlyer.h"
#include "ui/framework/UILayoutAndScaling.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace engine {
class HitBox2D;
struct Touch;
}

// Runs the UI: owns the orthographic UI camera, the UI clock, the active page, the popup stack and
// the flyer pools; routes touches to scrollers and buttons; re-lays the UI out when the screen
// changes size and drives the nine-slices, text fields and flyers every frame. Pages, popups and
// flyer templates are addressed by their object names.
class UIManager : public Manager<UIManager> {
public:
    using Base = Manager<UIManager>;

    static constexpr int kExecutionOrder = -900;  // wakes before the pages, popups and buttons of its scene
    static constexpr int kFingerSlots = 4;
    static constexpr int kHitBufferSize = 16;
    static constexpr float kDragThresholdPixels = 10;  // base pixels a finger moves before a scroller drags
    static void describe(auto& c) { c.order(kExecutionOrder); }

    // Scene data.
    engine::LayerMask uiLayers = 0;  // drawn by the UI camera and hit-tested for buttons
    int baseScreenWidth = 960;
    int baseScreenHeight = 640;
    float pixelsPerUnit = 320;
    float maxDepth = 1;
    bool dontDestroyOnLoad = false;
    bool disableEngineMouseEvents = true;  // pointer events off on every camera, not only the UI camera
    bool disableInputs = false;  // touches reach no button while set (scrollers still get them)
    // While set and shown, only its buttons take touches: a cover over every page and popup (an ad).
    engine::Ref<engine::GameObject> touchOverlay;

    static UIManager* Instance() { return Get(); }
    engine::render::Camera* UICamera() const { return uiCamera_.get(); }
    const std::shared_ptr<QRT::Core::TimeSource>& UITimeSource() const { return uiTimeSource_; }

    UIPage* ActivePage() const { return activePage_.get(); }
    std::string ActivePageName() const;
    UIPage* GetPage(std::string_view name) const;
    UIPopup* GetPopup(std::string_view name) const;
    int PopupsInStack() const { return static_cast<int>(popupsStack_.size()); }
    UIPopup* FrontPopup() const;
    bool IsPopupInStack(const UIPopup& popup) const;
    bool IsPopupInStack(std::string_view name) const;
    // Whether a popup in the stack holds the master time source paused.
    bool PausingPopupInStack() const;
    // The front-most stacked popup that keeps touches to itself, or none (then the page and the
    // bars beside it take them).
    UIPopup* TouchHoldingPopup() const;
    // Whether a touch at the world point reaches the object: it lies in the front-most popup, or
    // outside every page and popup (a bar) where the popup's content is not drawn (or, while the
    // touch overlay is shown, in that overlay).
    bool TakesTouches(const engine::GameObject& object, engine::Vec3 world) const;
    static bool Covers(const UIPopup& popup, engine::Vec3 world);
    UIButton* GetButton(engine::Vec2 screenPos);
    UIScroller* GetScroller(engine::Vec3 localPos, engine::Vec2 screenPos);
    engine::Vec3 ScreenToWorld(engine::Vec3 screenPos) const;
    // A world point or direction in the UI camera's frame: its rotation and scale, not its position.
    engine::Vec3 ToCameraFrame(engine::Vec3 world) const;
    engine::Vec3 FromCameraFrame(engine::Vec3 local) const;
    // The two layout factors for the UI camera's pixel size now.
    float HeightScale() const;
    float AspectScale() const;

    // Registration, called by the components themselves.
    void AddButton(UIButton& button) { buttons_.Add(button); }
    void RemoveButton(UIButton& button) { buttons_.Remove(button); }
    void AddNineSlice(UINineSlice& slice) { nineSlices_.Add(slice); }
    void RemoveNineSlice(UINineSlice& slice) { nineSlices_.Remove(slice); }
    void AddTextField(UITextField& field) { textFields_.Add(field); }
    void RemoveTextField(UITextField& field) { textFields_.Remove(field); }
    void AddLayout(UILayoutAndScaling& layout);
    void RemoveLayout(UILayoutAndScaling& layout) { layouts_.Remove(layout); }
    void AddScroller(UIScroller& scroller) { scrollers_.Add(scroller); }
    void RemoveScroller(UIScroller& scroller) { scrollers_.Remove(scroller); }
    void AddPage(UIPage& page) { pages_.Add(page); }
    void RemovePage(UIPage& page);
    void AddPopup(UIPopup& popup) { popups_.Add(popup); }
    void RemovePopup(UIPopup& popup);

    void GoToPage(std::string_view name);
    void GoToPage(UIPage& page);

    void PushPopup(UIPopup& popup, bool deactivatePrevious);
    void PushPopup(std::string_view name, bool deactivatePrevious);
    bool PopPopup();
    bool RemovePopupFromStack(UIPopup& popup);
    bool RemovePopupFromStack(std::string_view name);
    bool BringPopupToFront(UIPopup& popup);
    bool BringPopupToFront(std::string_view name);

    // Flyers: a template registered under its object name gets a pool of poolSize copies.
    std::uint32_t RegisterFlyerPrefab(UIFlyer& flyerTemplate, int poolSize);
    std::uint32_t GetFlyerID(std::string_view flyerName) const { return flyers_.GetOriginalID(flyerName); }
    const QRT::Core::IntrusiveList<UIFlyer>* GetActiveFlyers(std::string_view flyerName) const {
        return flyers_.GetActiveList(flyerName);
    }
    // A copy placed at `position` local to the manager's object and playing; none for an unknown name.
    UIFlyer* PlayFlyer(std::string_view flyerName, engine::Vec3 position, engine::Quat rotation = engine::Quat::identity());

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    template <class Matches>
    void leaveActivePageAndShowFirst(Matches&& matches);
    void setUpCamera();
    void switchOffPointerEvents();
    void layOutIfScreenChanged();
    void routeTouchesToScrollers();
    void scrollerTouch(const engine::Touch& touch);
    void dragScroller(int finger, UIScroller& scroller, engine::Vec2 position);
    void routeTouchesToButtons();
    void releaseButton(int finger, engine::Vec2 position, bool cancelled);
    void pressButton(int finger, engine::Vec2 position);
    void pauseMaster();
    void resumeMaster();
    void removeFromStack(std::size_t index);

    QRT::Core::IntrusiveList<UIButton> buttons_;
    QRT::Core::IntrusiveList<UINineSlice> nineSlices_;
    QRT::Core::IntrusiveList<UITextField> textFields_;
    QRT::Core::IntrusiveList<UILayoutAndScaling> layouts_;
    QRT::Core::IntrusiveList<UIPage> pages_;
    QRT::Core::IntrusiveList<UIPopup> popups_;
    QRT::Core::IntrusiveList<UIScroller> scrollers_;
    std::vector<engine::Ref<UIPopup>> popupsStack_;  // the back is the front popup
    QRT::Pool::PoolCollection<UIFlyer> flyers_;
    engine::Ref<engine::render::Camera> uiCamera_;
    std::shared_ptr<QRT::Core::TimeSource> uiTimeSource_;
    engine::Ref<UIPage> activePage_;
    std::array<engine::HitBox2D*, kHitBufferSize> buttonsBuffer_{};
    std::array<engine::Ref<UIButton>, kFingerSlots> buttonUnderFinger_;
    std::array<engine::Ref<UIScroller>, kFingerSlots> scrollerUnderFinger_;
    std::array<engine::Vec2, kFingerSlots> scrollerLastDelta_{}, scrollerTotalDelta_{}, scrollerPrevPos_{};
    float prevScreenWidth_ = 0, prevScreenHeight_ = 0;
    bool shouldDoLayout_ = false;
    int sceneLoadedToken_ = 0;
};
