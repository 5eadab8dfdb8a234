#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "ui/framework/UIPopup.h"

class UIButton;
class UIGaragePage;

// The web build's highscores popup: four location buttons, each asking the hosting page to show
// that location's highscore board. A location still coming soon shows its mark and takes no touch.
class UIHighscoresPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("OnShow", &UIHighscoresPopup::OnShow);
        c.message("OnTier1Click", &UIHighscoresPopup::OnTier1Click);
        c.message("OnTier2Click", &UIHighscoresPopup::OnTier2Click);
        c.message("OnTier3Click", &UIHighscoresPopup::OnTier3Click);
        c.message("OnTier4Click", &UIHighscoresPopup::OnTier4Click);
        c.message("Signal_OnOkButtonRelease", &UIHighscoresPopup::Signal_OnOkButtonRelease);
    }

    std::vector<engine::Ref<engine::GameObject>> comingSoonObjects;  // scene data, in location order

    void awake() override;
    void onEnable() override;

    void OnShow(UIPopup* popup);
    // The back button closes the popup.
    void Signal_OnOkButtonRelease(UIButton* button);
    void OnTier1Click(UIButton*) { ShowLocation(1); }
    void OnTier2Click(UIButton*) { ShowLocation(2); }
    void OnTier3Click(UIButton*) { ShowLocation(3); }
    void OnTier4Click(UIButton*) { ShowLocation(4); }

private:
    void ShowLocation(unsigned level);

    engine::Ref<UIGaragePage> garagePage;
};
