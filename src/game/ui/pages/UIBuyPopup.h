#pragma once

#include "data/EconomyRecords.h"
#include "data/TrasformType.h"
#include "data/UnlockingManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class UIButton;
class UITextField;

// The special vehicles page's buy panel ("LeftCenterAnchor/InfoPanel/BuyPopup"): the selected
// vehicle's name and description, for one not yet owned the line that explains its prices, for an
// owned one the duration bar of ten elements with the upgrade button, or the maxed-out text at
// level 10. Its buttons call the page's buy operations, then redraw the panel.
class UIBuyPopup : public engine::Component {
public:
    static void describe(auto& c) {
        c.message("UpdatePopupStatus", &UIBuyPopup::UpdatePopupStatus);
        c.message("Signal_OnBuyReleased", &UIBuyPopup::Signal_OnBuyReleased);
        c.message("Signal_OnBuyAlternativeReleased", &UIBuyPopup::Signal_OnBuyAlternativeReleased);
        c.message("Signal_OnUpdateReleased", &UIBuyPopup::Signal_OnUpdateReleased);
        c.message("Signal_OnInfoReleased", &UIBuyPopup::Signal_OnInfoReleased);
    }

    TrasformType specialCarIndex = TrasformType::Bigfoot;  // set by the page
    engine::Ref<engine::GameObject> truckRef;              // the page's display of that vehicle
    engine::Ref<UITextField> MaxedOutText;                 // scene data; may be absent

    void FillData(bool carChanged);
    void UpdatePopupStatus();
    void FillDurationBar(int value, int minValue, int maxValue, bool forceEmpty);

    void Signal_OnBuyReleased(UIButton* button);
    void Signal_OnBuyAlternativeReleased(UIButton* button);
    void Signal_OnUpdateReleased(UIButton* button);
    void Signal_OnInfoReleased(UIButton* button);

    CurrencyType BuyCarCurrency() const { return buyCarCurrency; }

    void awake() override;
    void start() override;

private:
    std::string PriceLine(const UnlockingManager::SpecialCarData& record) const;

    engine::Ref<engine::GameObject> interfaceSounds;
    engine::Ref<UITextField> nameText, shortDescrText, buyButtonText, upgradeButtonText;
    UnlockingManager::SpecialCarData currSpecialCarData;
    CurrencyType buyCarCurrency = CurrencyType::SecondCurrency;
    CurrencyType upgradeCarCurrency = CurrencyType::FirstCurrency;
};
