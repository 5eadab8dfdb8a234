#pragma once

#include <string>

#include "ui/framework/UIPopup.h"

class UIButton;

// The web build's promotion of the phone versions: shown every so many plays (the configured
// frequency) and at most the configured number of times. Its counters are stored per game version.
class UIPlatformsPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnOkButtonRelease", &UIPlatformsPopup::Signal_OnOkButtonRelease);
        c.message("ShowPopupCheck", &UIPlatformsPopup::ShowPopupCheck);
        c.message("SaveData", &UIPlatformsPopup::SaveData);
    }

    static UIPlatformsPopup* Instance() { return instance; }

    // Scene data.
    int maxShownPerSession = 1;
    std::string gameVersion = "1.0.0";
    int playsCounter = 0;
    int playsThreshold = 1;
    int shownCounter = 0;
    bool showPopup = false;

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    void Signal_OnOkButtonRelease(UIButton* button);
    bool WillShow() const { return playsCounter + 1 >= playsThreshold && shownCounter < maxShownPerSession; }
    // One more play: opens the popup when the plays have reached the threshold and it may still show.
    void ShowPopupCheck();
    void OnShowPopup();
    void SaveData();

private:
    std::string Key(const char* prefix) const;

    static inline UIPlatformsPopup* instance = nullptr;
    static inline int thresholdIncrement = 5;
};
