/*
 * Builds the inside of four popups in code. Each builder lays out a panel, stacks centred text
 * lines from the top down, puts two buttons along the bottom, and stores pointers to the pieces in
 * the popup's fields so that the popup can reach them. Presses travel by handler name: a button's
 * release event targets the popup's own game object, so the strings here must match the popup's
 * handler names. The login, request and invite builders share one helper for their button pair,
 * while the feedback builder places its own.
 */
#include "content/ui/SocialPopupObjects.h"

#include <string_view>

#include "content/ui/IngameArt.h"
#include "content/ui/PopupPanels.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UIFBRequestLoginPopup.h"
#include "game/ui/popups/UIFacebookLoggedPopup.h"
#include "game/ui/popups/UIFacebookLoginPopup.h"
#include "game/ui/popups/UIFeedbackPopup.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using engine::render::Color;
using ui_nodes::Node;
using namespace popup_panels;

namespace {

UITextField& Line(GameObject& content, std::string_view name, float y, int size, Color tint = Color::white()) {
    return Caption(Node(name, content, {0, y, kTextZ}), size, 1.6f, tint);
}

// The skip button at the left and the given button at the right, bound to the popup's handlers.
UIButton& Buttons(UIPopup& popup, std::string_view name, std::string_view released) {
    // The buttons go under the popup's content node, where two of the builders below look up
    // "SkipButton" by name, so a rename must be made there too.
    GameObject& content = Content(popup);
    UIButton& skip = FacedButton(content, "SkipButton", {-0.45f, -0.42f, kTextZ}, {0.55f, 0.16f}, kCancelRed);
    skip.onReleaseEvent.AddTarget(&popup.gameObject(), "Signal_OnSkipRelease");
    // Centred at 0.45 and 0.55 wide, this face runs from 0.175 to 0.725, inside the panel's half
    // width of 0.9; the skip button mirrors it, leaving 0.35 between them.
    UIButton& button = FacedButton(content, name, {0.45f, -0.42f, kTextZ}, {0.55f, 0.16f}, kSocialBlue);
    button.onReleaseEvent.AddTarget(&popup.gameObject(), released);
    return button;
}

}  // namespace

void BuildFacebookLoginContent(UIFacebookLoginPopup& popup) {
    GameObject& content = Panel(popup, {1.8f, 1.2f});
    popup.TitleTextfield = &Line(content, "tfTitle", 0.42f, 56, ui_nodes::palette::kGold);
    popup.DescriptionTextfield1 = &Line(content, "tfDescription1", 0.18f, 36);
    popup.DescriptionTextfield2 = &Line(content, "tfDescription2", 0.04f, 36);
    popup.GetTextfield = &Line(content, "tfGet", -0.16f, 40);
    UIButton& login = Buttons(popup, "LoginButton", "Signal_OnLoginRelease");
    popup.loginButton = &login;
    popup.FBIcon = &SocialIcon(login);
}

void BuildLoginRequestContent(UIFBRequestLoginPopup& popup) {
    GameObject& content = Panel(popup, {1.8f, 1.2f});
    popup.TitleTextfield = &Line(content, "tfTitle", 0.42f, 52, ui_nodes::palette::kGold);
    popup.DescriptionTextfield1 = &Line(content, "tfCompete", 0.2f, 36);
    popup.DescriptionTextfield2 = &Line(content, "tfFuel", 0.04f, 36);
    popup.DescriptionTextfield3 = &Line(content, "tfDiamonds", -0.12f, 36);
    // Same height as the tfDiamonds line, near the right end of its box.
    ui_nodes::Picture(Node("diamond", content, {0.7f, -0.12f, kTextZ}), ingame_art::Diamond(0.1f), kTextOrder);
    UIButton& login = Buttons(popup, "LoginButton", "Signal_OnLoginWithRewardRelease");
    popup.loginButton = &login;
    popup.FBIcon = &SocialIcon(login);
    // The popup writes only its login label; the skip label is the scene's own.
    CaptionOf(*content.transform().find("SkipButton")->gameObject().getComponent<UIButton>()).text = "SKIP";
}

void BuildFacebookLoggedContent(UIFacebookLoggedPopup& popup) {
    GameObject& content = Panel(popup, {1.8f, 1.2f});
    popup.title = &Line(content, "tfTitle", 0.42f, 52, ui_nodes::palette::kGold);
    popup.description = &Line(content, "tfDescription", 0.2f, 36);
    popup.gettext = &Line(content, "tfGet", 0, 40);
    popup.quantity = &Line(content, "tfQuantity", -0.16f, 56, ui_nodes::palette::kGold);
    UIButton& invite = Buttons(popup, "InviteButton", "Signal_OnInviteRelease");
    // Runs after Buttons, which creates the skip button; the lookup result is used directly.
    popup.skipButtonText = &CaptionOf(*content.transform().find("SkipButton")->gameObject().getComponent<UIButton>());
    popup.inviteButtonText = &CaptionOf(invite);
    popup.FBIcon = &SocialIcon(invite);
}

void BuildFeedbackContent(UIFeedbackPopup& popup) {
    GameObject& content = Panel(popup, {1.8f, 1.1f});
    popup.titleText = &Line(content, "tfTitle", 0.36f, 52, ui_nodes::palette::kGold);
    popup.descriptionText = &Line(content, "tfDescription", 0.1f, 36);
    // This panel is 1.1 high, not 1.2, so the row stands higher than in Buttons: the faces end at
    // -0.42, above the panel's edge at -0.55.
    UIButton& share = FacedButton(content, "ShareButton", {-0.45f, -0.34f, kTextZ}, {0.55f, 0.16f}, kSocialBlue);
    share.onReleaseEvent.AddTarget(&popup.gameObject(), "Signal_OnShareButtonRelease");
    CaptionOf(share).text = "SHARE";  // the popup writes only its OK label
    popup.facebookIcon = &SocialIcon(share);
    popup.facebookIcon->transform().setLocalPosition({-0.2f, 0, -0.04f});  // either side of the label
    // The second icon gets its own name to tell the two apart under one button.
    popup.shareIcon = &SocialIcon(share, "ShareIcon");
    popup.shareIcon->transform().setLocalPosition({0.2f, 0, -0.04f});
    UIButton& ok = FacedButton(content, "ResumeButton", {0.45f, -0.34f, kTextZ}, {0.55f, 0.16f}, kOkGreen);
    ok.onReleaseEvent.AddTarget(&popup.gameObject(), "Signal_OnResumeButtonRelease");
    popup.okButtonText = &CaptionOf(ok);
}
