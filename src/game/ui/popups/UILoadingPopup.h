#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

// The waiting popup (object "LoadingPopup") shown while a login or a download runs: an empty panel
// whose icon turns clockwise at 150 degrees per second of game time, so it stands still while the
// game clock is paused.
class UILoadingPopup : public UIPopup {
public:
    using Base = UIPopup;

    static constexpr float kDegreesPerSecond = 150;

    static void describe(auto& c) { c.message("SetText", &UILoadingPopup::SetText); }

    // Writes the text into "content/popupTextField" ("" clears it; every opener clears it).
    void SetText(const std::string& text);
    float Rotation() const { return zRotation; }

    void awake() override;
    void onEnable() override;  // asks the ad controller for an interstitial
    void update() override;

private:
    engine::Ref<engine::GameObject> purchaseAnimObj;
    float zRotation = 0;
};
