/*
 * Fills three rank popups with their panels, texts, pictures and buttons, and stores pointers to
 * those parts in the popup's fields so that the popup can write and switch them later. Buttons
 * report to handlers named on the popup's own object, not on the content. Two of the popups share
 * a base with a screen-wide cancel button, while the level-up popup has explicit collect and share
 * buttons instead. A field added to a popup needs its object built and assigned here.
 */
#include "content/ui/RankFeedbackPopupObjects.h"

#include "content/ui/IngameArt.h"
#include "content/ui/PopupPanels.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UIRankFeedbackPopup.h"
#include "game/ui/popups/UIReachRankPopup.h"
#include "game/ui/popups/UITrucksAdvisePopup.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using ui_nodes::Node;
using ui_nodes::palette::kGold;
using namespace popup_panels;

namespace {

// A panel, a tap anywhere on the screen ("BlockButton") that cancels, and the fireworks.
GameObject& AdvicePanel(UIPopup& popup) {
    // The content is returned so that the caller can add its texts to it.
    GameObject& content = Panel(popup, {2.0f, 0.9f});
    GameObject& object = popup.gameObject();
    // The button hangs on the popup's object, beside the content, and spans twice the half width
    // and half height, which is the whole screen.
    GameObject& block = Node("BlockButton", object, {0, 0, kTextZ});
    ui_nodes::Button(block, {2 * ui_nodes::kHalfWidth, 2 * ui_nodes::kHalfHeight})
        .onReleaseEvent.AddTarget(&object, "Signal_OnCancelRelease");
    Fireworks(object);
    return content;
}

}  // namespace

void BuildRankFeedbackContent(UIRankFeedbackPopup& popup) {
    GameObject& object = popup.gameObject();
    GameObject& content = Panel(popup, {1.7f, 1.2f});
    popup.greatText = &Caption(Node("tfGreat", content, {0, 0.45f, kTextZ}), 64, 1.5f, kGold);
    // The normal and bonus groups occupy the same part of the panel, with their first texts both
    // at y 0.22, so they are alternatives. The normal one starts active and the bonus one hidden.
    GameObject& normal = Node("NormalItem", content);
    popup.youWinText = &Caption(Node("tfYouWin", normal, {0, 0.22f, kTextZ}), 44, 1.5f);
    popup.numText = &Caption(Node("tfNum", normal, {-0.08f, 0.02f, kTextZ}), 80, 0.6f, kGold);
    GameObject& diamond = Node("diamond", normal, {0.3f, 0.02f, kTextZ});
    ui_nodes::Picture(diamond, ingame_art::Diamond(0.16f), kTextOrder);
    popup.diamond = &diamond;
    popup.normalItem = &normal;
    GameObject& bonus = Node("BonusItem", content);
    popup.bonusYouWinText = &Caption(Node("tfBonusYouWin", bonus, {0, 0.22f, kTextZ}), 44, 1.5f);
    popup.bonusRewardText = &Caption(Node("tfBonusReward", bonus, {0, -0.15f, kTextZ}), 44, 1.5f);
    // The bonus pictures come at the rank ladder's size: the holder shows them 0.2 across.
    constexpr float kIcon = 0.08f;
    GameObject& holder = Node("bonusPicture", bonus, {0, 0.05f, kTextZ});
    // The scale is 0.2 / 0.08 = 2.5. It sits on the holder, so a sprite put into bonusSprite later
    // is enlarged without touching that object's own transform.
    holder.transform().setLocalScale({0.2f / kIcon, 0.2f / kIcon, 1});
    popup.bonusSprite = &ui_nodes::Picture(Node("bonusSprite", holder), ingame_art::Star(kIcon), kTextOrder);
    bonus.setActive(false);
    popup.bonusItem = &bonus;
    UIButton& collect = FacedButton(content, "CollectButton", {0.35f, -0.4f, kTextZ}, {0.5f, 0.16f}, kOkGreen);
    popup.collectButtonText = &CaptionOf(collect);
    collect.onReleaseEvent.AddTarget(&object, "Signal_OnCollectRelease");
    UIButton& share = FacedButton(content, "ShareButton", {-0.35f, -0.4f, kTextZ}, {0.5f, 0.16f}, kSocialBlue);
    popup.shareButtonText = &CaptionOf(share);
    share.onReleaseEvent.AddTarget(&object, "Signal_OnShareRelease");
    popup.FBIcon = &SocialIcon(share);
    // The second mark goes on the same button under its own name, and the popup holds both.
    popup.FBIconGhost = &SocialIcon(share, "FBIconGhost", true);
    Fireworks(object);
}

void BuildReachRankContent(UIReachRankPopup& popup) {
    GameObject& content = AdvicePanel(popup);
    // The popup moves the first line's right end by its length and puts the star 0.4 after it:
    // drawn at 0.3 scale from the left of the panel's middle, the line and its star stay together
    // and inside the panel for any line up to 30 characters.
    constexpr float kLine = 0.3f;
    // Everything under this node shrinks to 0.3, so sizes below are divided by kLine to come out
    // as meant: the text is about 160 for an apparent 48, and its width about 5.33 for 1.6.
    GameObject& line = Node("Line", content, {-0.15f, 0.25f, kTextZ});
    line.transform().setLocalScale({kLine, kLine, 1});
    popup.tfText1 = &ui_nodes::Label(Node("tfText1", line), "", static_cast<int>(48 / kLine), 1.6f / kLine,
                                     engine::render::TextAnchor::MiddleRight, kGold);
    popup.tfText1->sortingOrder = kTextOrder;
    popup.tfText1->dynamic = true;
    // The offset is not divided: 0.4 here is 0.12 on the panel. The star's art is, so it still
    // shows 0.12 across.
    GameObject& stars = Node("Stars", line, {0.4f, 0, 0});
    ui_nodes::Picture(stars, ingame_art::Star(0.12f / kLine), kTextOrder);
    popup.starsGo = &stars;
    popup.tfLevelText = &Caption(Node("tfLevelText", content, {0, 0.05f, kTextZ}), 72, 1.6f, kGold);
    popup.tfText2 = &Caption(Node("tfText2", content, {0, -0.15f, kTextZ}), 40, 1.8f);
    popup.tfTap = &Caption(Node("tfTap", content, {0, -0.35f, kTextZ}), 32, 1.8f);
}

// All three texts are 1.8 wide in a panel of 2.0, leaving 0.1 free on each side.
void BuildTrucksAdviseContent(UITrucksAdvisePopup& popup) {
    GameObject& content = AdvicePanel(popup);
    popup.tfTextBig = &Caption(Node("tfTextBig", content, {0, 0.2f, kTextZ}), 64, 1.8f, kGold);
    popup.tfTextSmall = &Caption(Node("tfTextSmall", content, {0, -0.02f, kTextZ}), 40, 1.8f);
    popup.tfTap = &Caption(Node("tfTap", content, {0, -0.3f, kTextZ}), 32, 1.8f);
}
