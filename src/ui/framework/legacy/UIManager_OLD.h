#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Rect.h"

namespace QRT::UI {
class Button;
}

// The manager of the older UI system, as far as its collections rely on it: the screen size it
// lays out on (the screen, or a custom rectangle of it) and the buttons it owns.
class UIManager_OLD : public engine::Component {
public:
    static constexpr int kFingerSlots = 4;

    static UIManager_OLD* Instance() { return instance_; }
    static inline bool useCustomScreenRect = false;
    static inline engine::render::Rect customScreenRect;  // pixels

    static float screenWidth();
    static float screenHeight();
    static bool UsesCustomScreenRect() { return useCustomScreenRect; }
    static engine::render::Rect CustomScreenRect() { return customScreenRect; }

    std::vector<std::shared_ptr<QRT::UI::Button>> buttons;
    std::array<std::shared_ptr<QRT::UI::Button>, kFingerSlots> buttonUnderFinger;

    // Lets go of the button: out of every finger slot, destroyed, off the list.
    void DestroyButton(const std::shared_ptr<QRT::UI::Button>& button);

    void awake() override;
    void onDestroy() override;

private:
    static inline UIManager_OLD* instance_ = nullptr;
};
