#pragma once

#include "platform/engine/Ref.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPopup.h"

class UIScroller;
class UITextField;

// The options popup (object "OptionsPopup"), opened from the start page and the bottom bar. It
// switches sounds, music and the tutorial (each switch stored at once by its owner, so it holds
// across restarts), shows the version and a scrolling credits list, which starts from the top each
// time the popup opens.
//
// Each switch button has its on and off icons as children: "icon_sound_on"/"icon_sound_off",
// "icon_music_on"/"icon_music_off", "icon_check_yes"/"icon_check_no".
class UIOptionsPopup : public UIPopup {
public:
    using Base = UIPopup;

    static void describe(auto& c) {
        c.message("Signal_OnPageEnter", &UIOptionsPopup::Signal_OnPageEnter);
        c.message("Signal_OnPageExit", &UIOptionsPopup::Signal_OnPageExit);
        c.message("Signal_OnSoundsRelease", &UIOptionsPopup::Signal_OnSoundsRelease);
        c.message("Signal_OnMusicsRelease", &UIOptionsPopup::Signal_OnMusicsRelease);
        c.message("Signal_OnTutorialRelease", &UIOptionsPopup::Signal_OnTutorialRelease);
        c.message("Signal_OnCloseRelease", &UIOptionsPopup::Signal_OnCloseRelease);
        c.reference(&UIOptionsPopup::btSounds);
        c.reference(&UIOptionsPopup::btMusics);
        c.reference(&UIOptionsPopup::btTutorial);
        c.reference(&UIOptionsPopup::creditsScroller);
        c.reference(&UIOptionsPopup::tfProduction);
        c.reference(&UIOptionsPopup::tfDesign);
        c.reference(&UIOptionsPopup::tfProgramming);
        c.reference(&UIOptionsPopup::tf3DArt);
        c.reference(&UIOptionsPopup::tf2DArt);
        c.reference(&UIOptionsPopup::tfSound);
        c.reference(&UIOptionsPopup::tfQa);
        c.reference(&UIOptionsPopup::tfSpecial);
        c.reference(&UIOptionsPopup::tfLast);
        c.reference(&UIOptionsPopup::tfDevelopedBy);
    }

    // Scene data.
    engine::Ref<UIButton> btSounds, btMusics, btTutorial;
    engine::Ref<UIScroller> creditsScroller;
    float creditsTopOffset = -19;  // the credits scroller's offset on y with the list at its top
    engine::Ref<UITextField> tfProduction, tfDesign, tfProgramming, tf3DArt, tf2DArt, tfSound, tfQa, tfSpecial, tfLast,
        tfDevelopedBy;

    void FillCreditsScroller();

    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    struct Switch {
        engine::Ref<engine::GameObject> on, off;
        void Show(bool active) const;
    };

    void SetUp();
    void ResetCredits();
    // Shows only the credits lines wholly inside the scroller's area, so the list ends at the panel.
    void ClipCredits();
    void Signal_OnPageEnter(UIPopup* popup);
    void Signal_OnPageExit(UIPopup* popup);
    void Signal_OnSoundsRelease(UIButton* button);
    void Signal_OnMusicsRelease(UIButton* button);
    void Signal_OnTutorialRelease(UIButton* button);
    void Signal_OnCloseRelease(UIButton* button);
    static Switch Icons(const engine::Ref<UIButton>& button, std::string_view on, std::string_view off);

    Switch sounds_, musics_, tutorial_;
};
