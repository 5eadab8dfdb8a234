/*
 * Builds the friends popup: a dimmed screen, a panel with two tabs, a title group, and one
 * scrolling list per tab. A single hidden row serves as the template for the lists, and its sizes
 * are in scroller units, not panel units. The popup receives pointers to the tabs, titles,
 * sections, scrollers and notices, and the tab buttons call back into it by handler name.
 * Positions derive from a few panel constants, so a change to the panel's edges moves the rest
 * along.
 */
#include "content/ui/FriendsPopupObjects.h"

#include <memory>
#include <string_view>

#include "content/ui/IngameArt.h"
#include "content/ui/PopupPanels.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UIFBFriendsPopup.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UINineSlice.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using ui_nodes::Node;
using ui_nodes::Picture;
using namespace popup_panels;

namespace {

// The scrollers work in the units of the rows' spacing (0.822 apart, culled half a unit each
// side); drawn at this scale a row is 0.16 high on the panel.
constexpr float kScrollerScale = 0.2f;
// The panel fills the screen below the top bar (its lower edge at y 0.77), whose home button
// closes the popup; the tabs stand out of the panel's upper edge.
constexpr float kBarBottom = 0.77f;
// The height is 0.62 + 0.97 = 1.59.
constexpr float kPanelTop = 0.62f, kPanelBottom = -0.97f;
constexpr float kPanelWidth = 2.6f, kPanelHeight = kPanelTop - kPanelBottom;
// This gives 0.64 for the tabs, 0.48 for the titles and 0.31 for the lists. A tab 0.2 high then
// ends at 0.74, just short of the bar at 0.77.
constexpr float kTabsY = kPanelTop + 0.02f, kTitlesY = kTabsY - 0.16f, kScrollerY = kTitlesY - 0.17f;
// Over the dimmed screen: the panel, the shown tab one above it (the other one below), the rows.
constexpr int kPanelOrder = kTextOrder - 6, kRowOrder = kPanelOrder + 2;

UINineSlice& Tab(UIFBFriendsPopup& popup, GameObject& content, std::string_view name, float x, const char* handler,
                 engine::Ref<UITextField>& label) {
    // Backdrop and button share this node, so the tap area and the drawn tab have the same size.
    // The label goes out through the reference and the backdrop through the return value; its draw
    // order is not set here.
    GameObject& tab = Node(name, content, {x, kTabsY, kFaceZ});
    UINineSlice& panel = ui_nodes::Backdrop(tab, {0.9f, 0.2f}, Color::white());
    UIButton& button = ui_nodes::Button(tab, {0.9f, 0.2f});
    button.onReleaseEvent.AddTarget(&popup.gameObject(), handler);
    label = &Caption(Node("label", tab, {0, 0, kTextZ - kFaceZ}), 36, 0.85f, Color{0, 0, 0, 1});
    return panel;
}

// A row: the friend's picture and name, the action button with its reward icons, the check.
GameObject& RowTemplate(GameObject& parent) {
    GameObject& row = Node("FriendRow", parent);
    // The template itself must not show, so a copy has to be switched on after it is made.
    row.setActive(false);
    row.transform().setLocalScale({1, 1, 1});
    GameObject& background = Node("bg", row, {0, 0, 0.02f});
    // In scroller units: at scale 0.2 the bar is 2.1 wide and 0.148 high, which fits the panel's
    // 2.6 and leaves a thin gap between rows 0.164 apart.
    ui_nodes::Box(background, {10.5f, 0.74f, 0.01f}, Color{0.08f, 0.12f, 0.25f, 0.9f});
    // Lifts the bar over the panel and the shown tab, yet keeps it below the picture at kTextOrder
    // - 1 and the name at kTextOrder.
    background.getComponent<engine::render::MeshRenderer>()->sortingOrder = kRowOrder;
    GameObject& avatar = Node("frame_avatar_facebook", row, {-4.6f, 0, -0.02f});
    Picture(Node("fb_user", avatar), ingame_art::Glow(0.6f), kTextOrder - 1, Color{0.6f, 0.75f, 1, 1});
    ui_nodes::Label(Node("player_name", row, {-3.9f, 0, -0.02f}), "", 36, 5.0f, TextAnchor::MiddleLeft).sortingOrder =
        kTextOrder;
    GameObject& button = ui_nodes::FacedButton(row, "InviteButton", {3.6f, 0, -0.02f}, {2.6f, 0.6f}, kOkGreen, 0, 36,
                                               kTextOrder);
    // The button helper calls its label "TextField". After this rename only "tfTextfield" finds
    // it, in the template and in its copies.
    button.transform().find("TextField")->gameObject().setName("tfTextfield");
    // Four icons on one spot: gem and tank, each with a grey "_gh" twin. All start active, so a
    // row's user has to choose which one remains.
    Picture(Node("icon_gem", button, {1.0f, 0, -0.03f}), ingame_art::Diamond(0.4f), kTextOrder + 1);
    Picture(Node("icon_gem_gh", button, {1.0f, 0, -0.03f}), ingame_art::Diamond(0.4f), kTextOrder + 1, Color{0.5f, 0.5f, 0.5f, 1});
    Picture(Node("icon_tank", button, {1.0f, 0, -0.03f}), ingame_art::FuelCan(0.4f), kTextOrder + 1);
    Picture(Node("icon_tank_gh", button, {1.0f, 0, -0.03f}), ingame_art::FuelCan(0.4f), kTextOrder + 1, Color{0.5f, 0.5f, 0.5f, 1});
    GameObject& check = Node("iconCheck", row, {3.6f, 0, -0.03f});
    Picture(check, ingame_art::Glow(0.5f), kTextOrder + 1, ui_nodes::palette::kGreen);
    auto clip = std::make_shared<engine::render::AnimationClip>("FBCheckAnim");
    // The check pops in: from 0.2 it grows past full size to 1.2 at 0.2 seconds and settles at 1
    // by 0.3.
    clip->track(engine::render::AnimatedProperty::LocalScale).key(0, Vec3{0.2f, 0.2f, 1}).key(0.2f, Vec3{1.2f, 1.2f, 1}).key(0.3f, Vec3{1, 1, 1});
    auto& animation = check.addComponent<engine::render::Animation>();
    // Turned off so that showing the check does not replay the pop; code has to start the clip
    // itself.
    animation.playAutomatically = false;
    animation.addClip(clip);
    check.setActive(false);
    return row;
}

UIScroller& Scroller(GameObject& section, std::string_view name) {
    GameObject& list = Node(name, section, {0, kScrollerY, 0});
    list.transform().setLocalScale({kScrollerScale, kScrollerScale, 1});
    list.addComponent<engine::HitBox2D>();
    auto& scroller = list.addComponent<UIScroller>();
    scroller.xDragSets = UIScroller::DragActions::Locked;
    // Rows move vertically only; the sideways drag is locked.
    scroller.yDragSets = UIScroller::DragActions::Free;
    // From just below the titles down to the panel's lower edge.
    constexpr float top = 0.4f, bottom = (kPanelBottom + 0.03f - kScrollerY) / kScrollerScale;
    // The area is in scroller units. Its lower edge is (-0.97 + 0.03 - 0.31) / 0.2 = -6.25, so the
    // height is 0.4 + 6.25 = 6.65, room for about eight rows at 0.822 each. The width of 12 is 2.4
    // on the panel.
    scroller.SetScrollArea({-6.0f, bottom, 12.0f, top - bottom});
    return scroller;
}

// The screen dims below the top bar only, so that the home button shows undimmed.
void DimBelowTheTopBar(UIPopup& popup) {
    DimScreen(popup);
    // The node at this path comes from DimScreen, so that call must stay first; the result is used
    // unchecked.
    engine::Transform& dim = popup.transform().find("background/bg_black_gradient")->gameObject().transform();
    // Goes 0.2 past the screen's lower edge so that no undimmed strip is left there.
    const float bottom = -ui_nodes::kHalfHeight - 0.2f;
    const Vec3 at = dim.localPosition(), size = dim.localScale();
    // The sheet is centred between its new edges and scaled to the distance between them. With a
    // half height of 1, the bottom is -1.2, the centre -0.215 and the height 1.97. Width and depth
    // stay as they were.
    dim.setLocalPosition({at.x, (kBarBottom + bottom) / 2, at.z});
    dim.setLocalScale({size.x, kBarBottom - bottom, size.z});
}

}  // namespace

void BuildFriendsPopupContent(UIFBFriendsPopup& popup) {
    DimBelowTheTopBar(popup);
    GameObject& content = Content(popup);
    // The centre is (0.62 - 0.97) / 2 = -0.175, as the panel is not symmetric about the screen's
    // middle.
    popup.popupBG = &ui_nodes::Slice(Node("popupBG", content, {0, (kPanelTop + kPanelBottom) / 2, kPanelZ - 0.01f}),
                                     ingame_art::Panel(), {kPanelWidth, kPanelHeight},
                                     {kPanelWidth / 2, kPanelHeight / 2}, kPanelBlue, kPanelOrder);
    popup.inviteTab = &Tab(popup, content, "InviteTab", -0.5f, "Signal_OnTabInviteRelease", popup.tfInvite);
    popup.friendsTab = &Tab(popup, content, "FriendsTab", 0.5f, "Signal_OnTabFriendsRelease", popup.tfFriends);

    GameObject& titles = Node("TitleGroup", content, {0, kTitlesY, kTextZ});
    popup.TitleGroup = &titles;
    // Both titles occupy the same place in the group and start active; the popup holds a pointer
    // to each to switch between them.
    GameObject& invites = Node("TitleInvites", titles);
    popup.TitleInvites = &invites;
    popup.titleInviteText = &Caption(Node("title", invites), 44, 2.0f, ui_nodes::palette::kGold);
    popup.subtitleInviteText = &Caption(Node("subtitle", invites, {0, -0.09f, 0}), 30, 2.0f);
    GameObject& gifts = Node("TitleGifts", titles);
    popup.TitleGifts = &gifts;
    popup.titleGiftText1 = &Caption(Node("count", gifts, {-0.6f, 0, 0}), 44, 0.3f, ui_nodes::palette::kGold);
    popup.titleGiftText2 = &Caption(Node("text", gifts, {0.2f, 0, 0}), 36, 1.6f);
    // These icons belong to the group, not to either title, so hiding one title leaves them
    // visible.
    Picture(Node("icon_gem", titles, {0.6f, 0, 0}), ingame_art::Diamond(0.08f), kTextOrder);
    Picture(Node("icon_tank", titles, {-0.8f, 0, 0}), ingame_art::FuelCan(0.08f), kTextOrder);

    // One section per tab, on the same spot, so a whole list can be shown or hidden through its
    // section.
    GameObject& inviteSection = Node("InviteSection", content, {0, 0, kTextZ});
    GameObject& friendsSection = Node("FriendsSection", content, {0, 0, kTextZ});
    popup.InviteSection = &inviteSection;
    popup.FriendsSection = &friendsSection;
    popup.inviteScroller = &Scroller(inviteSection, "InviteScroller");
    popup.friendsScroller = &Scroller(friendsSection, "FriendsScroller");
    // Hangs on the content and not in a scroller, so one template can serve both lists; at this
    // level it is not shrunk by the scroller's scale.
    popup.friendRowGO = &RowTemplate(content);

    // Halfway between the lists' origin and the panel's lower edge: (0.31 - 0.97) / 2 = -0.33.
    constexpr float listMiddle = (kScrollerY + kPanelBottom) / 2;
    GameObject& loading = Node("stillLoading", content, {0, listMiddle, kTextZ - 0.02f});
    popup.stillLoading = &loading;
    GameObject& icon = Node("loadingIcon", loading, {0, 0.1f, 0});
    Picture(icon, ingame_art::Glow(0.15f), kTextOrder + 2, ui_nodes::palette::kGold);
    popup.loadingIcon = &icon;
    Caption(Node("popupTextField", loading, {0, -0.1f, 0}), 30, 1.5f);
    GameObject& empty = Node("noScrollerItem", content, {0, listMiddle, kTextZ - 0.02f});
    Caption(empty, 36, 2.2f);
    // The empty-list text starts hidden while the loading notice on the same spot starts visible,
    // so the two do not overlap at first.
    empty.setActive(false);
    popup.noScrollerItem = &empty;
}
