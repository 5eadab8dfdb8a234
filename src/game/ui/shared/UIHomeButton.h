#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class UIButton;

// The home button "btHome" of the UI root's top-left group: it works out which page or popup is
// being left and where to return, and makes that change with the page transitions.
class UIHomeButton : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("Signal_OnHomeRelease", &UIHomeButton::Signal_OnHomeRelease);
        c.message("OnBackButtonAction", &UIHomeButton::OnBackButtonAction);
    }

    // Release handler of the home button (scene binding).
    void Signal_OnHomeRelease(UIButton* button);
    // The back key: it stops a friends list still loading, then acts as a release.
    void OnBackButtonAction();

    void awake() override;

private:
    // What the front popup says about the way back.
    enum class Leaving { Wheel, Friends, Options, Currency, Page };
    struct Route {
        Leaving leaving = Leaving::Page;
        std::string current;
        std::string next;
    };

    engine::Routine GoToNextPage();
    static Route ChooseRoute();
    static void ChangePage(const Route& route);

    engine::Ref<engine::GameObject> interfaceSounds;
};
