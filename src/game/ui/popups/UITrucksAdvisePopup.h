#pragma once

#include "game/ui/popups/UIAdvicePopup.h"

class UITextField;

// The advice (object "TrucksAdvisePopup") that the special-vehicles page shows after some visits
// while a special vehicle is locked.
class UITrucksAdvisePopup : public UIAdvicePopup {
public:
    using Base = UIAdvicePopup;

    static void describe(auto& c) {
        c.reference(&UITrucksAdvisePopup::tfTextBig);
        c.reference(&UITrucksAdvisePopup::tfTextSmall);
        c.reference(&UITrucksAdvisePopup::tfTap);
    }

    // Scene data.
    engine::Ref<UITextField> tfTextBig, tfTextSmall, tfTap;

protected:
    void ShowTexts() override;
};
