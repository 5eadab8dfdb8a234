#pragma once

#include <string>
#include <string_view>

#include "data/EconomyRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"

class UIButton;
class UITextField;

// One offer row of the save-me popup, built from the popup's row template: its picture, the
// seconds it gives, the price, the buy button or (on the first save-me after Play, while today's
// free videos last) the free-video button, and the skip and back buttons.
//
// Children of the row, by name: "tfKeepRunning", "tfSecs", the pictures "hand", "turbo" and
// "crono", "Time/Bar/bar_orange_bg", "BuyButton" (its "TextField" the price, "coinsIcon" and
// "diamondIcon"), "VideoButton" (its "TextField" the price, "FreeVideoText", "coinsIcon" and
// "diamondIcon"), "SkipButton", "SkipButtonWeb" with "tfSkipWeb", "BackButton" (its "TextField"),
// and "OpponentPopup" (its "Picture", "tfName", "tfScore", "tfMetersMore" and "tfBeat").
class UISaveMeItem : public engine::Component {
public:
    using SaveMeButtonType = ::SaveMeButtonType;

    static void describe(auto& c) {
        c.message("Signal_OnBuySaveMe", &UISaveMeItem::Signal_OnBuySaveMe);
        c.message("Signal_OnWatchVideoForSaveMe", &UISaveMeItem::Signal_OnWatchVideoForSaveMe);
        c.message("SaveMe", &UISaveMeItem::SaveMe);
        c.message("OnResizeDone", &UISaveMeItem::OnResizeDone);
        c.reference(&UISaveMeItem::parent);
    }

    // A free video may be offered: set by the booster shop's Play, cleared by any save-me.
    static inline bool IsFirstTimeInSession = false;

    engine::Ref<engine::GameObject> parent;  // the popup object

    void SetItemValues(int price, SaveMeButtonType type, int seconds, CurrencyType currency);
    // With false the opponent row hides; with true it shows the leaderboard row to beat next:
    // its picture, name, score and the metres still to go, and the challenge line.
    void SetOpponentValues(bool active);
    void SetOpponentValues(bool active, const engine::render::Sprite& picture, const std::string& name,
                           const std::string& score, const std::string& meters);

    // The reward of a watched save-me video: counted as one of today's, then the run resumes
    // for nothing (after the end of the frame).
    void SaveMe();
    // Pays the offer (unless waived) and resumes the run; without enough of the currency, the
    // currency popup opens on its tab and false comes back.
    bool DoSaveMe(bool avoidPaying);
    // The row is active and its popup is in front: a video's reward may still resume the run.
    bool IsOfferShown() const;
    bool VideoOffered() const;
    // A price resized its button: the button's currency icons go to its right, at 0.45 of its
    // width from its middle.
    void OnResizeDone(UITextField* price);

    int Price() const { return price; }
    int Seconds() const { return seconds; }
    SaveMeButtonType ButtonType() const { return buttonType; }
    CurrencyType Currency() const { return currentCurrency; }

    void awake() override;
    void onEnable() override;

private:
    void Signal_OnBuySaveMe(UIButton* button);
    void Signal_OnWatchVideoForSaveMe(UIButton* button);
    engine::Routine SaveMeAtEndOfFrame();
    void OpenCurrencyPopup();
    engine::GameObject* Child(std::string_view path) const;
    void SetText(std::string_view path, const std::string& text) const;
    void Show(std::string_view path, bool shown) const;
    void BindButton(std::string_view path, std::string_view method);

    int price = 0;
    int seconds = 0;
    SaveMeButtonType buttonType = SaveMeButtonType::Time;
    CurrencyType currentCurrency = CurrencyType::FirstCurrency;
};
