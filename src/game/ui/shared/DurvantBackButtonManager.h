#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIHomeButton;
class UIManager;

// Watches the device back key and the application's focus every frame. The back key reaches, as
// "OnBackButtonAction", the front popup, the rankings page, the home button or the active page;
// on the start page it asks to quit. Losing the focus during a run pauses it. Its object lives
// for the whole application.
class DurvantBackButtonManager : public engine::Component {
public:
    // Wakes after the UI manager it reads and before the UI root that registers the home button.
    static void describe(auto& c) { c.order(-800); }

    static DurvantBackButtonManager* instance() { return instance_; }

    bool shouldUseBackButton = true;  // scene data: false removes the component when it wakes

    void SetHomeButton(UIHomeButton& homeButton);
    // Saves the profile, then asks the player through a native alert.
    void QuitGame();
    void AndroidQuitGame();

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void OnFocusChanged(bool focused);
    void PauseRunOnFocusLoss();
    void RouteBackKey();
    bool HomeButtonUsable() const;
    static bool AdShowing();
    void onExitPopupClicked(const std::optional<std::string>& pressed);

    static inline DurvantBackButtonManager* instance_ = nullptr;

    engine::Ref<UIHomeButton> uiHomeButton;
    engine::Ref<UIManager> uiManager;
    bool androidHasFocusBackup = true;
};
