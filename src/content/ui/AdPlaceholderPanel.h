#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIButton;

// Stands for the ads of the local ad service: while it holds shown ads (a desktop window), a
// full-screen panel over the game, which stands still meanwhile as it does under a phone's ad,
// and a close button that comes after a few seconds and ends the ad; and a strip across the top
// or the bottom edge while a banner shows.
class AdPlaceholderPanel : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("Signal_OnCloseRelease", &AdPlaceholderPanel::Signal_OnCloseRelease);
        c.reference(&AdPlaceholderPanel::panel);
        c.reference(&AdPlaceholderPanel::closeButton);
        c.reference(&AdPlaceholderPanel::bannerStrip);
    }

    static constexpr double kCloseAfterSeconds = 3;

    engine::Ref<engine::GameObject> panel;        // shown while the ad is
    engine::Ref<engine::GameObject> closeButton;  // below the panel, shown after kCloseAfterSeconds
    engine::Ref<engine::GameObject> bannerStrip;  // at the banner's edge while it shows

    void update() override;
    void onDestroy() override;

private:
    void Signal_OnCloseRelease(UIButton* button);
    void Show(bool shown);
    void ShowBanner();

    bool shown = false;
    bool pausedTheGame = false;
    double shownAt = 0;
};

// The panel below `parent`, in front of every page and popup.
void BuildAdPlaceholder(engine::GameObject& parent);
