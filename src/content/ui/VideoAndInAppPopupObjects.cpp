/*
 * Fills six popups from code: each builder lays a panel, puts texts, pictures and buttons on it,
 * and hands the popup pointers to the parts it keeps. Buttons reach their popup through a handler
 * name looked up on the popup's game object, so those strings are a contract with the popup
 * classes. The small helpers before the builders keep widths, depths and drawing order alike. A
 * part with no stored pointer can be told apart only by its object name and place in the tree, so
 * renaming or moving one is not a cosmetic change.
 */
#include "content/ui/VideoAndInAppPopupObjects.h"

#include <string_view>

#include "content/ui/IngameArt.h"
#include "content/ui/PopupPanels.h"
#include "content/ui/UINodes.h"
#include "game/ui/pages/UIShopItem.h"
#include "game/ui/popups/UIFBFeedbackPopup.h"
#include "game/ui/popups/UIFBGiftPopup.h"
#include "game/ui/popups/UIGameCenterPopup.h"
#include "game/ui/popups/UIInAppFeedbackPopup.h"
#include "game/ui/popups/UIInAppPopup.h"
#include "game/ui/popups/UIVideoFeedbackPopup.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using engine::render::Color;
using ui_nodes::Node;
using ui_nodes::Picture;
using namespace popup_panels;

namespace {

// Only the height varies: the text is centred on the content and 1.6 wide, which leaves 0.1 on
// either side of the 1.8 wide panels that use it.
UITextField& Line(GameObject& content, std::string_view name, float y, int size, Color tint = Color::white()) {
    return Caption(Node(name, content, {0, y, kTextZ}), size, 1.6f, tint);
}

// A text its opener writes while the popup slides in: it follows the popup every frame.
UITextField& Written(UITextField& field) {
    field.dynamic = true;
    return field;
}

UIButton& BoundButton(UIPopup& popup, std::string_view name, engine::Vec3 at, Color color, std::string_view handler) {
    // The button hangs on the content, so it moves with the panel, but its target is the popup's
    // own object. The handler is bound by name, so a misspelt one still compiles.
    UIButton& button = FacedButton(Content(popup), name, at, {0.55f, 0.16f}, color);
    button.onReleaseEvent.AddTarget(&popup.gameObject(), handler);
    return button;
}

// A cell of the grid, drawn above the dimmed screen and below the texts.
UINineSlice& Cell(GameObject& object, engine::Vec2 size, Color tint) {
    return ui_nodes::Slice(object, ingame_art::Panel(), size, {size.x / 2, size.y / 2}, tint, kTextOrder - 5);
}

// The grid's item: a cell of 0.5 x 0.45 with its booster's quantity badge and its price.
void BoosterItemTemplate(UIInAppPopup& popup) {
    // The item hangs on the popup object, not on the content, and already stands at kTextZ. Its
    // children's depths are relative to that, which is why cellZ subtracts kTextZ: the cells end
    // up at kFaceZ + 0.01 under the popup.
    GameObject& item = Node("BoosterItem", popup.gameObject(), {0, 0, kTextZ});
    const engine::Vec2 cell{0.5f, 0.45f};
    const float cellZ = kFaceZ - kTextZ + 0.01f;  // behind the item's texts, in front of the panel
    Cell(Node("Background_normal", item, {0, 0, cellZ}), cell, {0.14f, 0.2f, 0.4f, 1});
    Cell(Node("Background_active", item, {0, 0, cellZ}), cell, {0.1f, 0.35f, 0.15f, 1});
    Cell(Node("bg_selection_prize", item, {0, 0, cellZ + 0.005f}), cell, ui_nodes::palette::kOrange)
        .gameObject()
        .setActive(false);
    Picture(Node("Icon", item, {0, 0.04f, 0}), ingame_art::Bolt(0.16f), kTextOrder);
    // The badge's text is 0.15 wide around x 0.17, so it ends at 0.245, just inside the cell's
    // right edge at 0.25.
    GameObject& badge = Node("Badge", item, {0.17f, 0.15f, 0});
    Caption(Node("BadgeTextfield", badge), 32, 0.15f, ui_nodes::palette::kGold);
    GameObject& price = Node("Price", item, {0, -0.15f, 0});
    Caption(Node("PriceTextField", price, {0.05f, 0, 0}), 32, 0.35f);
    GameObject& currency = Node("Currency", price, {-0.15f, 0, 0});
    Picture(Node("coin", currency), ingame_art::Coin(0.07f), kTextOrder);
    Picture(Node("diamond", currency), ingame_art::Diamond(0.07f), kTextOrder);
    // The popup keeps a plain pointer to the template, which must therefore stay in the tree,
    // switched off, for as long as the popup uses it.
    popup.itemTemplate = &item.addComponent<UIShopItem>();
    item.setActive(false);
}

}  // namespace

void BuildVideoFeedbackContent(UIVideoFeedbackPopup& popup) {
    GameObject& content = Panel(popup, {1.8f, 1.2f});
    popup.tfTitle = &Written(Line(content, "tfTitle", 0.42f, 56, ui_nodes::palette::kGold));
    popup.tfDescr = &Written(Line(content, "tfDescr", 0.2f, 36));
    popup.tfCoinsAmount = &Line(content, "tfCoinsAmount", 0, 64, ui_nodes::palette::kGold);
    Picture(Node("coin", content, {0.4f, 0, kTextZ}), ingame_art::Coin(0.12f), kTextOrder);
    UIButton& cancel = BoundButton(popup, "CancelButton", {-0.45f, -0.42f, 0}, kCancelRed, "Signal_OnCancelRelease");
    UIButton& watch = BoundButton(popup, "WatchButton", {0.45f, -0.42f, 0}, kOkGreen, "Signal_OnWatchNowRelease");
    UIButton& ok = BoundButton(popup, "OkButton", {0, -0.42f, 0}, kOkGreen, "Signal_OnOkRelease");
    // OK spans x -0.275 to 0.275, while Cancel ends at -0.175 and Watch begins at 0.175 on the
    // same row. It would cover both, so it starts hidden and must not show together with them.
    ok.gameObject().setActive(false);
    popup.cancelButton = &cancel;
    popup.watchButton = &watch;
    popup.okButton = &ok;
    popup.tfCancel = &CaptionOf(cancel);
    popup.tfWatch = &CaptionOf(watch);
    popup.tfOk = &CaptionOf(ok);
    Fireworks(content);
}

void BuildInAppFeedbackContent(UIInAppFeedbackPopup& popup) {
    // The returned content is not used: the text, icon and button hang on the popup's own object,
    // and no field of the popup is set. Moving them under the content would change their paths.
    Panel(popup, {1.6f, 0.9f});
    GameObject& object = popup.gameObject();
    Written(Caption(Node("popupTextField", object, {0, 0.2f, kTextZ}), 40, 1.4f));
    Picture(Node("icon_purchase", object, {0, -0.05f, kTextZ}), ingame_art::Star(0.16f), kTextOrder);
    UIButton& ok = FacedButton(object, "OkButton", {0, -0.3f, 0}, {0.5f, 0.16f}, kOkGreen);
    ok.onReleaseEvent.AddTarget(&object, "Signal_OkButtonRelease");
}

void BuildInAppPopupContent(UIInAppPopup& popup) {
    Panel(popup, {2.8f, 1.9f});
    BoundButton(popup, "PlayButton", {0, -0.8f, 0}, kOkGreen, "Signal_OnPlayPressed");
    BoosterItemTemplate(popup);
}

void BuildGameCenterContent(UIGameCenterPopup& popup) {
    Panel(popup, {1.4f, 1.0f});
    // The two choices are 0.22 apart and 0.16 high, which leaves a gap of 0.06; the close button
    // stands a little further down.
    BoundButton(popup, "LeaderboardButton", {0, 0.1f, 0}, kSocialBlue, "Signal_OnLeaderboardRelease");
    BoundButton(popup, "AchievementsButton", {0, -0.12f, 0}, kSocialBlue, "Signal_OnAchievementsRelease");
    BoundButton(popup, "CloseButton", {0, -0.36f, 0}, kCancelRed, "Signal_OnCloseRelease");
}

void BuildFBGiftContent(UIFBGiftPopup& popup) {
    GameObject& content = Panel(popup, {1.8f, 1.2f});
    popup.tfTitle = &Written(Line(content, "tfTitle", 0.42f, 56, ui_nodes::palette::kGold));
    GameObject& user = Node("UserGroup", content, {-0.6f, 0.12f, kTextZ});
    Picture(Node("fb_user", user), ingame_art::Glow(0.2f), kTextOrder);
    // Both texts are 1.3 wide around x 0.15, so they start at -0.5, where the user's picture ends.
    popup.tfYellowText =
        &Written(Caption(Node("tfYellowText", content, {0.15f, 0.18f, kTextZ}), 36, 1.3f, ui_nodes::palette::kGold));
    popup.tfWhiteText = &Written(Caption(Node("tfWhiteText", content, {0.15f, 0.02f, kTextZ}), 32, 1.3f));
    popup.icon = &Picture(Node("icon", content, {0, -0.15f, kTextZ}), ingame_art::FuelCan(0.14f), kTextOrder);
    popup.icon->gameObject().setActive(false);
    UIButton& accept = BoundButton(popup, "AcceptButton", {0, -0.42f, 0}, kOkGreen, "Signal_OnAcceptGiftRelease");
    popup.tfAcceptButtonText = &Written(CaptionOf(accept));
    // The dimmed background must exist, with its animations, before this runs: the path is
    // followed and dereferenced without a check.
    popup.blackAlphaBG = popup.transform().find("background/bg_black_gradient")->gameObject().getComponent<UIEnterExitAnimations>();
}

void BuildFBFeedbackContent(UIFBFeedbackPopup& popup) {
    GameObject& content = Panel(popup, {1.8f, 1.0f});
    // The object names differ from the fields that hold them: "tfThanks" is friendNameText, and
    // "tfComeBack" is rewardText.
    popup.friendNameText = &Line(content, "tfThanks", 0.25f, 44, ui_nodes::palette::kGold);
    popup.rewardText = &Line(content, "tfComeBack", 0.02f, 36);
    UIButton& collect = BoundButton(popup, "CollectButton", {0, -0.32f, 0}, kOkGreen, "Signal_OnCollectRelease");
    popup.okButtonText = &CaptionOf(collect);
}
