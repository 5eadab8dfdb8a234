#pragma once

#include <array>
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
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPage.h"
#include "ui/framework/UIPopup.h"

namespace engine {
class HitBox2D;
}

// Runs the UI: owns the orthographic UI camera, the UI clock, the active page and the popup
// stack, and routes touches to buttons. Pages and popups are addressed by their object names.
class UIManager : public Manager<UIManager> {
public:
    using Base = Manager<UIManager>;

    static constexpr int kExecutionOrder = -900;  // wakes before the pages, popups and buttons of its scene
    static constexpr int kFingerSlots = 4;
    static constexpr int kHitBufferSize = 16;
    static void describe(auto& c) { c.order(kExecutionOrder); }

    // Scene data.
    engine::LayerMask uiLayers = 0;  // drawn by the UI camera and hit-tested for buttons
    int baseScreenWidth = 960;
    int baseScreenHeight = 640;
    float pixelsPerUnit = 320;
    float maxDepth = 1;
    bool dontDestroyOnLoad = false;
    bool disableInputs = false;  // touches reach no button while set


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
    UIButton* GetButton(engine::Vec2 screenPos);
    engine::Vec3 ScreenToWorld(engine::Vec3 screenPos) const;

    // Registration, called by the components themselves.
    void AddButton(UIButton& button) { buttons_.Add(button); }
    void RemoveButton(UIButton& button) { buttons_.Remove(button); }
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
    void routeTouchesToButtons();
    void releaseButton(int finger, engine::Vec2 position, bool cancelled);
    void pressButton(int finger, engine::Vec2 position);
    void pauseMaster();
    void resumeMaster();
    void removeFromStack(std::size_t index);

    QRT::Core::IntrusiveList<UIButton> buttons_;
    QRT::Core::IntrusiveList<UIPage> pages_;
    QRT::Core::IntrusiveList<UIPopup> popups_;
    std::vector<engine::Ref<UIPopup>> popupsStack_;  // the back is the front popup
    engine::Ref<engine::render::Camera> uiCamera_;
    std::shared_ptr<QRT::Core::TimeSource> uiTimeSource_;
    engine::Ref<UIPage> activePage_;
    std::array<engine::HitBox2D*, kHitBufferSize> buttonsBuffer_{};
    std::array<engine::Ref<UIButton>, kFingerSlots> buttonUnderFinger_;
};
