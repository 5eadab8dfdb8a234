/*
 * Builds the reward page, the bar below it and the rank ladder, which a popup uses too. Motion is
 * set up as data: each moving object gets records naming a transition, a target coordinate and a
 * timing, and its resting place is read when the records are made, so objects must be positioned
 * first. The ladder gets templates under an inactive holder, with components that point at the
 * parts to be filled in. Buttons call handlers by name on the bar, page or ladder object. Children
 * are looked up by path, so building order and names matter.
 */
#include "content/ui/RewardPageObjects.h"

#include <string>
#include <string_view>

#include "content/ui/IngameArt.h"
#include "content/ui/NewMissionsPanelObjects.h"
#include "content/ui/PopupParts.h"
#include "content/ui/RunEndObjects.h"
#include "content/ui/UINodes.h"
#include "game/ui/pages/UIRankElements.h"
#include "game/ui/pages/UIRankScroller.h"
#include "game/ui/pages/UIRewardBar.h"
#include "game/ui/pages/UIRewardPage.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UIScroller.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using Type = UIEnterExitAnimations::AnimationType;
using Record = UIEnterExitAnimations::AnimationData;
using engine::tween::Ease;
using namespace ui_nodes;
using namespace ui_nodes::palette;

constexpr float kBarTravel = 0.6f;     // how far the bar slides off the screen
constexpr float kSlideSeconds = 0.3f;
constexpr float kRewardPlayZ = 0.3f;   // the bar's Play face, well inside the UI camera's depth range
constexpr float kCell = 0.3f;          // one level of the ladder
constexpr float kLadderWidth = 2.6f;
constexpr float kLadderHeight = 0.46f;  // its markers' tags stand 0.23 above its line
constexpr float kLadderY = -0.71f;      // just below the figures' panel, whose bottom is at -0.47
constexpr Vec3 kMissionRow{0, -0.32f, 0.5f};  // inside the figures' panel, below the coins
// The inverse of the stretch: art this wide becomes exactly 1 wide once scaled by kRewardBarScale.
constexpr float kMarkerBarArt = 1 / UIRankScroller::kRewardBarScale;  // the marker's bar before its stretch
const Color kBarBlue{0.12f, 0.3f, 0.6f, 1}, kBarGreen{0.1f, 0.5f, 0.15f, 1}, kShareBlue{0.23f, 0.35f, 0.6f, 1};
constexpr int kShareOrder = 30;

// Slides on y between its place and `out`, on each of the types.
void SlidesY(GameObject& object, float out, std::initializer_list<Type> enters, Type exit, float enterDelay) {
    // Taken now as the place to return to, so the object must already stand at its rest position.
    const float home = object.transform().localPosition().y;
    auto& animations = object.addComponent<UIEnterExitAnimations>();
    animations.objectsToMove = {&object};
    // Each entry ends at home and waits for the delay; the exit below starts at once.
    for (Type enter : enters) animations.animations.push_back(Record{enter, home, kSlideSeconds, "y", enterDelay, Ease::OutBack});
    animations.animations.push_back(Record{exit, out, kSlideSeconds, "y", 0, Ease::InQuad});
}

// A bar button at the rest height of the wheel item, with a face, an icon and its label below.
GameObject& BarButton(GameObject& parent, std::string_view name, float x, std::string_view label,
                      engine::render::Sprite icon, std::string_view handler, GameObject& bar) {
    // The caption and icon sit 0.02 nearer than the face, so they are not hidden by it.
    constexpr float y = UIRewardBar::kWheelItemRestY, frontZ = kRewardPlayZ - 0.02f;
    GameObject& object = FacedButton(parent, name, {x, y, 0}, {0.36f, 0.2f}, kBarBlue, kRewardPlayZ, 30, 30);
    GameObject& caption = object.transform().find("TextField")->gameObject();
    // Renamed after the lookup by the default name; callers choose the name the label is later
    // found by.
    caption.setName(std::string(label));
    caption.transform().setLocalPosition({0, -0.055f, frontZ});
    Picture(Node("icon", object, {0, 0.03f, frontZ}), std::move(icon), 31);
    // The target is the bar object, which receives its UIRewardBar component only after its
    // buttons are built.
    object.getComponent<UIButton>()->onReleaseEvent.AddTarget(&bar, handler);
    return object;
}

// The share button in the figures' panel's upper right corner, above the distance, with the
// social network's mark (and its greyed twin, shown once shared) on its left; the page keeps the
// marks beside the button.
void ShareButton(UIRewardPage& reward, GameObject& animAnchor) {
    constexpr Vec3 at{0.68f, 0.53f, 0.5f};
    // An offset from the button's depth: 0.48 - 0.5 = -0.02. The caption is a child of the button
    // and uses it directly; the marks are children of the anchor and add at.z back, giving 0.48.
    constexpr float faceZ = 0.53f, frontZ = 0.48f - at.z;
    GameObject& share = FacedButton(animAnchor, "ShareButton", at, {0.44f, 0.16f}, kShareBlue, faceZ, 32, kShareOrder);
    GameObject& caption = share.transform().find("TextField")->gameObject();
    caption.setName("tfTextfield");
    // Shifted right to leave room for the mark, which stands 0.15 left of the button's centre.
    caption.transform().setLocalPosition({0.05f, 0, frontZ});
    auto& button = *share.getComponent<UIButton>();
    button.onReleaseEvent.AddTarget(&reward.gameObject(), "Signal_SendFBMessage");
    reward.shareButton = &button;
    // Both marks share one place and differ in tint, so one of them has to be hidden.
    for (const bool greyed : {false, true}) {
        GameObject& icon = Node(greyed ? "FBIconGhost" : "FBIcon", animAnchor, {at.x - 0.15f, at.y, at.z + frontZ});
        Picture(icon, ingame_art::SocialMark(0.08f), kShareOrder + 1, greyed ? Color{0.5f, 0.5f, 0.5f, 1} : Color::white());
        (greyed ? reward.FBIconGhost : reward.FBIcon) = &icon;
    }
    // The page starts with the coloured mark showing.
    reward.FBIconGhost->setActive(false);
}

}  // namespace

void BuildRewardBar(GameObject& ui) {
    // The rest height is 0.15 above the screen's bottom edge; SlidesY reads it below.
    GameObject& bar = Node("RewarBottomBar", ui, {0, -kHalfHeight + 0.15f, 0});
    // The anchor is lowered by kWheelItemRestY and the buttons raised by it, so they end up level
    // with the bar while the wheel item keeps the local height that constant describes.
    GameObject& left = Node("BottomLeftAnchor", bar, {-1.05f, -UIRewardBar::kWheelItemRestY, 0});
    BarButton(left, "HallButton", 0, "text", ingame_art::Home(0.08f), "Signal_OnHallRelease", bar);
    GameObject& wheel = BarButton(left, "SpinWheelButton", 0.4f, "text", ingame_art::Star(0.08f), "Singal_SpinButton", bar);
    // A child of the wheel button, so it moves with it. The red disc draws at order 31 over the
    // button's face and the count at 32 over the disc.
    GameObject& badge = Node("Remaining", wheel, {0.15f, 0.08f, kRewardPlayZ - 0.04f});
    Picture(badge, ingame_art::Glow(0.08f), 31, kRed);
    Label(Node("tfRemaining", badge), "", 24, 0.1f, TextAnchor::MiddleCenter).sortingOrder = 32;
    BarButton(left, "btRankings", 0.8f, "tfLabel", ingame_art::Flag(0.08f), "Signal_OnRankingsRelease", bar);
    // The tip stands above the buttons.
    UITextField& tip = Text(Path(bar, "BottomCenterAnchor/BestLabelTextField"), 22);
    tip.width = 2.6f;
    // Half the width as pivot centres the tip on its anchor; the width is therefore set first.
    tip.pivot = {tip.width / 2, 0.1f};
    // The anchor exists because the tip's path has just been built through it.
    bar.transform().find("BottomCenterAnchor")->setLocalPosition({0, 0.2f, 0});
    GameObject& right = Node("BottomRightAnchor", bar, {kHalfWidth - 0.4f, 0.02f, 0});
    GameObject& play = FacedButton(right, "PlayButton", {}, {0.6f, 0.2f}, kBarGreen, kRewardPlayZ, 56, 30);
    play.getComponent<UIButton>()->onReleaseEvent.AddTarget(&bar, "Signal_OnPlayRelease");
    // Play and Continue share the same place and size. Continue starts hidden, and the bar
    // component gets both so it can swap them.
    GameObject& next = FacedButton(right, "ContinueButton", {}, {0.6f, 0.2f}, kBarGreen, kRewardPlayZ, 56, 30);
    next.getComponent<UIButton>()->onReleaseEvent.AddTarget(&bar, "Signal_OnContinueRelease");
    next.setActive(false);
    // The bar travels from 0.15 above the screen's bottom edge to 0.6 below it. Two transitions
    // bring it in, so it returns both on its own entry and on the page's next step.
    SlidesY(bar, -kHalfHeight - kBarTravel, {Type::EnterRewardNavBar, Type::NextPageStepEnter}, Type::ExitRewardNavBar, 0.1f);
    auto& component = bar.addComponent<UIRewardBar>();
    component.playButton = &play;
    component.continueButton = &next;
    component.RewardWheelItem = &wheel;
    bar.setActive(false);  // the reward page's second step shows it
}

namespace {

// The level cell: its bar "grid/horizontal_bar", one level wide, its level in a holder and the
// diamonds reaching it pays.
GameObject& LevelCell(GameObject& templates) {
    // The cell's origin is the start of its level, and the tick, number and diamond stand near its
    // far end at 0.3, where the level is reached.
    GameObject& cell = Node("LevelCell", templates);
    engine::render::Sprite bar = ingame_art::Fill(kCell, 0.04f);
    // With the pivot on the left edge the bar runs from 0 to kCell, so cells placed kCell apart
    // join into one line.
    bar.pivot = {0, 0.5f};
    Picture(Path(cell, "grid/horizontal_bar"), bar, kTrack, kTrackTint);
    Picture(Node("tick", cell, {kCell, 0, 0}), ingame_art::Fill(0.01f, 0.1f), kTrack, Color{1, 1, 1, 0.5f});
    auto& element = cell.addComponent<UIRankElement>();
    element.levelTextfield = &Label(Path(cell, "LevelHolder/tfLevel"), "", 28, kCell, TextAnchor::MiddleCenter);
    element.levelTextfield->transform().setLocalPosition({kCell, -0.1f, 0});
    // The icon is 0.04 left of the tick and its number 0.07 right of the icon, at 0.33, so the
    // pair straddles the tick. As a child, the number hides along with the icon.
    element.diamondIcon = &Node("diamond", cell, {kCell - 0.04f, 0.1f, 0});
    Picture(*element.diamondIcon, ingame_art::Diamond(0.05f), kIcon);
    element.diamondTextfield = &Label(Node("tfDiamonds", *element.diamondIcon, {0.07f, 0, 0}), "", 22, 0.1f,
                                      TextAnchor::MiddleCenter, kGreen);
    return cell;
}

// The origin lies on the ladder's line: the item and its amount stand above, the level below at
// the same -0.1 as in the level cells.
GameObject& BonusMarker(GameObject& templates) {
    GameObject& marker = Node("BonusMarker", templates);
    auto& bonus = marker.addComponent<UIRankBonus>();
    bonus.itemSprite = &Picture(Node("item", marker, {0, 0.1f, 0}), ingame_art::Coin(0.08f), kIcon);
    bonus.numTextfield = &Label(Node("tfNum", marker, {0, 0.19f, 0}), "", 22, 0.2f, TextAnchor::MiddleCenter, kGold);
    bonus.levelTextfield = &Label(Node("tfLevel", marker, {0, -0.1f, 0}), "", 28, kCell, TextAnchor::MiddleCenter, kGold);
    return marker;
}

// The star and the icon share one spot, with the icon one order higher so that it covers the star
// when both show.
GameObject& LockedMarker(GameObject& templates) {
    GameObject& marker = Node("LockedMarker", templates);
    auto& locked = marker.addComponent<UIRankUnlockable>();
    locked.verticalBar = &Node("verticalBar", marker);
    Picture(*locked.verticalBar, ingame_art::Fill(0.01f, 0.16f), kTrack, kOrange);
    // Kept as whole objects, like the bar and the sparkle, so the ladder can switch them; the icon
    // is kept as a picture so its sprite can be changed.
    locked.star = &Node("star", marker, {0, 0.12f, 0});
    Picture(*locked.star, ingame_art::Star(0.05f), kIcon);
    locked.icon = &Picture(Node("icon", marker, {0, 0.12f, 0}), ingame_art::Flag(0.08f), kIcon + 1);
    locked.levelTextfield = &Label(Node("tfLevel", marker, {0, -0.1f, 0}), "", 28, kCell, TextAnchor::MiddleCenter, kOrange);
    locked.fireworksGo = &Node("sparkle", marker, {0, 0.12f, 0});
    Picture(*locked.fireworksGo, ingame_art::Glow(0.14f), kPanel, Color{1, 0.9f, 0.4f, 0.6f});
    return marker;
}

// The player's marker: a star with its tag and its bar "Bar", which the ladder stretches back.
GameObject& PlayerMarker(GameObject& templates) {
    GameObject& marker = Node("PlayerMarker", templates);
    engine::render::Sprite bar = ingame_art::Fill(kMarkerBarArt, 0.04f);
    // Stretching works about the pivot, so the left edge stays put however long the bar becomes.
    bar.pivot = {0, 0.5f};
    Picture(Node("Bar", marker), bar, kFill, kGreen);
    auto& player = marker.addComponent<UIRankPlayer>();
    // Two orders above kIcon, while the other markers reach kIcon + 1 at most, so the player's
    // star stays on top where they overlap.
    player.icon = &Picture(Node("icon", marker), ingame_art::Star(0.1f), kIcon + 2);
    player.rankTagTextfield = &Label(Node("tfTag", marker, {0, 0.12f, 0}), "", 26, 0.4f, TextAnchor::MiddleCenter);
    return marker;
}

// A friend's marker: their picture in a ring, with a stem down to the ladder.
GameObject& FriendMarker(GameObject& templates) {
    GameObject& marker = Node("FriendMarker", templates);
    Picture(Node("stem", marker, {0, -0.06f, 0}), ingame_art::Fill(0.01f, 0.08f), kTrack, kBarBlue);
    Picture(Node("ring", marker, {0, 0.06f, 0}), ingame_art::Glow(0.15f), kIcon, kBarBlue);
    // The same component as the player's marker, but with its icon alone set: this template has no
    // tag and no bar.
    auto& player = marker.addComponent<UIRankPlayer>();
    player.icon = &Picture(Node("fb_user", marker, {0, 0.06f, -0.01f}), ingame_art::Star(0.08f), kIcon + 1);
    return marker;
}

// The ladder below `parent` at `at`, `width` wide: a tap button over it, the scroller, and the
// templates in a hidden holder.
UIRankScroller& BuildRankLadder(GameObject& parent, Vec3 at, float width) {
    GameObject& object = Node("RankPanel", parent, at);
    auto& ladder = object.addComponent<UIRankScroller>();
    GameObject& scroller = Path(object, "Scroller/RankingScroller");
    // The list's origin is one cell in from the left edge: for a width of 2.6, at -1.3 + 0.3 =
    // -1.0.
    scroller.transform().setLocalPosition({-width / 2 + kCell, 0, 0});
    // Undoes that inset. Centred at 1.0 from the scroller, the box spans -0.3 to 2.3 locally,
    // which is -1.3 to 1.3 on the panel. The scroll area below describes the same rectangle by its
    // corner and size.
    scroller.addComponent<engine::HitBox2D>(engine::Vec2{width, 0.5f}, engine::Vec2{width / 2 - kCell, 0});
    auto& scrolling = scroller.addComponent<UIScroller>();
    scrolling.xDragSets = UIScroller::DragActions::Free;
    scrolling.yDragSets = UIScroller::DragActions::Locked;
    scrolling.SetScrollArea({-kCell, -0.25f, width, 0.5f});
    // A separate child for the scroller to offset, so the hit box on the scroller itself need not
    // move with the content.
    scrolling.offsetNode = &Node("offsetNode", scroller);
    // Covers the same rectangle from the panel's own centre. Press and release are both reported,
    // so the ladder can compare them.
    UIButton& tap = Button(Node("TapButton", object), {width, 0.5f});
    tap.onPressedEvent.AddTarget(&object, "Signal_OnTapPress");
    tap.onReleaseEvent.AddTarget(&object, "Signal_OnTapScrollBar");
    GameObject& templates = Node("Templates", object);
    // Hiding the holder hides the templates while they stay active themselves, so a copy placed
    // elsewhere needs no switching on.
    templates.setActive(false);
    ladder.scrollerObject = &scroller;
    ladder.baseElementRef = &LevelCell(templates);
    ladder.bonusConsumableRef = &BonusMarker(templates);
    ladder.unlockableElementRef = &LockedMarker(templates);
    ladder.playerElementRef = &PlayerMarker(templates);
    ladder.friendElementRef = &FriendMarker(templates);
    // Slightly behind the ladder and 0.05 wider on each side.
    Backdrop(Node("bg", object, {0, 0, 0.02f}), {width + 0.1f, kLadderHeight});
    return ladder;
}

}  // namespace

void BuildRewardPage(GameObject& ui) {
    GameObject& page = Node("RewardPage", ui);
    auto& reward = page.addComponent<UIRewardPage>();
    auto& slides = page.addComponent<UIEnterExitAnimations>();
    // The page moves sideways as a whole: entries bring it to x 0, and the exit takes it a full
    // screen width to the left.
    slides.objectsToMove = {&page};
    // A return to the page (from the rankings, say) plays its next-step entry, not EnterPage.
    slides.animations = {Record{Type::EnterPage, 0, kSlideSeconds, "x", 0, Ease::OutBack},
                         Record{Type::NextPageStepEnter, 0, kSlideSeconds, "x", 0, Ease::OutBack},
                         Record{Type::ExitPage, -2 * kHalfWidth, kSlideSeconds, "x", 0, Ease::InQuad}};
    // The mission's result along the bottom of the figures' panel.
    GameObject& mission = Path(page, "CenterScreenAnchor/MissionRewardPanel");
    // Placed before the loop below, where SlidesY records its y of -0.32 as home.
    mission.transform().setLocalPosition(kMissionRow);
    reward.missionRewardPanel = &BuildMissionRewardPanel(mission);
    popup_parts::Fireworks(page, "fireworks_mission", kMissionRow, {2.2f, 0.6f}, 5);  // the mission passed
    for (const char* part : {"CenterScreenAnchor/AnimAnchor", "CenterScreenAnchor/MissionRewardPanel"}) {
        GameObject& anchor = Path(page, part);
        // Both anchors also drop a full screen height on exit, on top of the page's sideways move,
        // and rise again 0.1 seconds after EnterPage begins.
        SlidesY(anchor, -2 * kHalfHeight, {Type::EnterPage}, Type::ExitPage, 0.1f);
    }
    // The loop above has created this path, so the unchecked lookup finds it.
    GameObject& figures = page.transform().find("CenterScreenAnchor/AnimAnchor")->gameObject();
    BuildRewardFigures(figures);
    ShareButton(reward, figures);
    Node("CenterScreenAnchorWeb", page).setActive(false);
    Node("fireworks", page, {0, 0.3f, 0});
    // The ladder hangs beside the two sliding anchors, not inside them, so it moves with the page
    // alone. Its top edge is at -0.71 + 0.23 = -0.48, just under the figures' panel.
    reward.rankPanel = &BuildRankLadder(Path(page, "CenterScreenAnchor"), {0, kLadderY, 0.5f}, kLadderWidth);
}

void BuildRankBarPopupContent(UIPopup& popup) {
    // The content child must exist before this call, as the result is not checked.
    GameObject& content = popup.transform().find("content")->gameObject();
    Backdrop(Node("Panel", content, {0, 0, 0.45f}), {2.8f, 0.9f});
    // The title is optional: one already in the popup is moved above the ladder, and none is
    // created.
    if (engine::Transform* title = content.transform().find("popupTitle")) title->setLocalPosition({0, 0.3f, 0.4f});
    // The ladder spans y -0.28 to 0.18, below the title at 0.3, and its backdrop is 2.7 wide in a
    // panel of 2.8. The returned component is not stored here; it stays reachable on the RankPanel
    // object.
    BuildRankLadder(content, {0, -0.05f, 0.4f}, kLadderWidth);
}
