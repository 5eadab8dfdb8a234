/*
 * Builds the objects of the booster shop page and hands the ones the page works with to its
 * fields. BuildBoosterShop lays out the title, the grid of rows, the free booster, the mission
 * panel and the Play button; ShopRow assembles one row from its backdrops, icons, buttons and
 * sold-out stamp. Buttons are tied to their handlers by message name: those in a row report to the
 * row, the free booster and Play to the page. Many parts are told apart by their node names alone,
 * so renaming one can break a lookup elsewhere.
 */
#include "content/ui/BoosterShopObjects.h"

#include <array>
#include <memory>
#include <utility>
#include <string>

#include "content/ui/IngameArt.h"
#include "content/ui/NewMissionsPanelObjects.h"
#include "content/ui/UINodes.h"
#include "game/ui/pages/UIInAppPage.h"
#include "game/ui/pages/UIShopItem.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/ParticleSystem.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using ui_nodes::Backdrop;
using ui_nodes::Button;
using ui_nodes::kHalfHeight;
using ui_nodes::kHalfWidth;
using ui_nodes::Label;
using ui_nodes::Node;
using ui_nodes::Path;
using ui_nodes::Picture;
using namespace ui_nodes::palette;
using enum ui_nodes::Order;

constexpr float kFaceZ = 0.3f;  // button faces well inside the UI camera's depth range
constexpr float kOnFaceZ = kFaceZ - 0.02f;  // a button's pictures, as its caption, just in front of its face
constexpr float kRowWidth = 0.8f, kRowHeight = 0.5f;
const Color kPlayGreen{0.1f, 0.5f, 0.15f, 1};
const Color kActiveTint{0.1f, 0.35f, 0.15f, 0.85f};
const Color kPickTint{0.95f, 0.75f, 0.1f, 0.9f};
const Color kShieldBlue{0.45f, 0.75f, 1, 1};

// A Play button with its two arrow looks.
GameObject& PlayButton(GameObject& anchor, std::string_view release, GameObject& target) {
    GameObject& play = ui_nodes::FacedButton(anchor, "PlayButton", {}, {0.6f, 0.2f}, kPlayGreen, kFaceZ, 56, kLabel);
    // Both arrows lie on the same spot and only the bright one starts active. To change the look,
    // one has to be hidden as the other is shown, or they are drawn over each other.
    Picture(Node("Arrow_enable", play, {0.24f, 0, kOnFaceZ}), ingame_art::Resume(0.1f), kIcon);
    Picture(Node("Arrow_disable", play, {0.24f, 0, kOnFaceZ}), ingame_art::Resume(0.1f), kIcon, Color{1, 1, 1, 0.35f})
        .gameObject()
        .setActive(false);
    play.getComponent<UIButton>()->onReleaseEvent.AddTarget(&target, release);
    return play;
}

// The pictures below "Item/Icons", Icon1 to Icon8, all hidden: the page shows its booster's.
void Icons(GameObject& item) {
    GameObject& icons = Node("Icons", item, {0, 0.08f, 0});
    const std::array<engine::render::Sprite, 8> pictures{
        ingame_art::Flag(0.18f),    ingame_art::Plus(0.18f), ingame_art::Coin(0.18f), ingame_art::Clock(0.18f),
        ingame_art::Star(0.18f),    ingame_art::Bolt(0.18f), ingame_art::Star(0.18f), ingame_art::Shield(0.18f)};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // The index counts from 0 and the names from 1. Icon5 and Icon7 use the same star, so the
        // green tint at index 6 is what tells them apart; Icon8 is the blue shield.
        const Color tint = i == 6 ? kGreen : i == 7 ? kShieldBlue : Color::white();
        Picture(Node("Icon" + std::to_string(i + 1), icons), pictures[i], kIcon, tint).gameObject().setActive(false);
    }
}

// The price button: its coin or diamond and its price text.
GameObject& BuyButton(GameObject& row, GameObject& target, float y) {
    GameObject& buy = ui_nodes::FacedButton(row, "BuyBoosterButton", {0, y, 0}, {0.5f, 0.13f}, kPlayGreen, kFaceZ, 40, kLabel);
    auto& button = *buy.getComponent<UIButton>();
    button.onReleaseEvent.AddTarget(&target, "Signal_OnMoreReleased");
    button.onMouseOverEvent.AddTarget(&target, "Signal_OnMoreOver");
    button.onMouseOutEvent.AddTarget(&target, "Signal_OnMoreOut");
    // Renamed after FacedButton has made it, so from here on a search for "TextField" below this
    // button finds nothing.
    buy.transform().find("TextField")->gameObject().setName("tfTextfield");
    // Coin and diamond share one spot and are both active as built; the price's currency decides
    // which of them belongs there.
    Picture(Node("coin", buy, {-0.18f, 0, kOnFaceZ}), ingame_art::Coin(0.08f), kIcon);
    Picture(Node("diamond", buy, {-0.18f, 0, kOnFaceZ}), ingame_art::Diamond(0.08f), kIcon);
    return buy;
}

// The sold-out stamp slides in from its side and grows into place.
void SoldOutClips(GameObject& soldOut) {
    auto& animation = soldOut.addComponent<engine::render::Animation>();
    // The clips wait to be played by name, so the stamp does not move when the row first appears.
    animation.playAutomatically = false;
    for (const auto& [name, from] : {std::pair{"SoldOutLeft@", -0.3f}, std::pair{"SoldOutRight@", 0.3f}}) {
        auto clip = std::make_shared<engine::render::AnimationClip>(name);
        // The path "SoldOut" is relative to the animated node, so the label below it must keep
        // that name. Both clips bring the label from 0.3 to one side to the middle within a
        // quarter of a second, while its scale goes from 1.6 to 1, and so they end in the same
        // pose.
        clip->track(engine::render::AnimatedProperty::LocalPosition, "SoldOut").key(0, Vec3{from, 0, 0}).key(0.25f, Vec3{});
        clip->track(engine::render::AnimatedProperty::LocalScale, "SoldOut").key(0, Vec3{1.6f, 1.6f, 1}).key(0.25f, Vec3{1, 1, 1});
        animation.addClip(clip);
    }
}

void ShopRow(GameObject& buttons, int index, Vec3 at) {
    GameObject& row = Node("ShopItem" + std::to_string(index + 1), buttons, at);
    const engine::Vec2 size{kRowWidth, kRowHeight};
    // Four backdrops of the same size lie on the same spot, one for each look of the row, and are
    // told apart by name and tint.
    Backdrop(Node("Background_normal", row), size);
    Backdrop(Node("Background_active", row), size, kActiveTint);
    Backdrop(Node("Background_random_selection", row), size, kPickTint);
    Backdrop(Node("bg_selection_prize", row), size, kOrange);
    GameObject& item = Node("Item", row);
    // The tap area covers the full width but only the middle 60 percent of the height, 0.3 of 0.5,
    // which leaves most of the lower edge to the price button.
    UIButton& tap = Button(Node("ItemButton", item), {kRowWidth, kRowHeight * 0.6f});
    tap.onReleaseEvent.AddTarget(&row, "Signal_OnItemPressed");
    tap.onMouseOverEvent.AddTarget(&row, "Signal_OnMoreOver");
    tap.onMouseOutEvent.AddTarget(&row, "Signal_OnMoreOut");
    Icons(item);
    // Placed in the upper right corner: the centre at 0.33 and 0.18 with a side of 0.1 leaves a
    // margin of 0.02 to the row's edges.
    UIButton& info = Button(Node("btMark", row, {kRowWidth / 2 - 0.07f, kRowHeight / 2 - 0.07f, 0}), {0.1f, 0.1f});
    Label(Node("mark", info.gameObject()), "?", 40, 0.1f, TextAnchor::MiddleCenter, kGold);
    info.onReleaseEvent.AddTarget(&row, "Signal_OnInfoReleased");
    // At the same height as the price button, so the stamp comes to rest where the price is
    // otherwise shown.
    GameObject& soldOut = Node("FxSoldOut", row, {0, -0.16f, 0});
    Label(Node("SoldOut", soldOut), "", 40, kRowWidth, TextAnchor::MiddleCenter, kGold);
    SoldOutClips(soldOut);
    auto& stars = Node("FxStars", row).addComponent<engine::render::ParticleSystem>();
    stars.playOnAwake = false;
    BuyButton(row, row, -0.16f);
    // Added last, when all the children it may look for exist. The buttons could name the row as
    // their target earlier because they refer to the object and a message, not to this component.
    row.addComponent<UIShopItem>();
}

}  // namespace

void BuildBoosterShop(UIInAppPage& shop) {
    GameObject& page = shop.gameObject();
    GameObject& title = Node("tfTitle", page, {0, kHalfHeight - 0.3f, 0});
    shop.getBoosterText = &Label(title, "", 64, 2.4f, TextAnchor::MiddleCenter, kGold);
    Backdrop(Node("bg", title, {0, 0, 0.01f}), {1.3f, 0.2f});  // over the street behind the page
    GameObject& buttons = Path(page, "CenterAnchor/Buttons");
    for (int i = 0; i < UIInAppPage::kRows; ++i) {
        // Three columns, each a row's width plus 0.1 apart, at -0.9, 0 and 0.9, in two lines.
        // Index 4 lands at 0 and -0.3. The layout holds six rows: an index of 6 would lie on top
        // of index 3.
        const float x = (static_cast<float>(i % 3) - 1) * (kRowWidth + 0.1f);
        const float y = i < 3 ? 0.28f : -0.3f;
        ShopRow(buttons, i, {x, y, 0});
        // ShopRow returns nothing, so the row is taken as the last child of `buttons`. This needs
        // ShopRow to add just one child there, and it keeps pageElements in the order of the
        // indices.
        shop.pageElements.push_back(&buttons.transform().children().back()->gameObject());
    }
    GameObject& free = Node("FreeBooster", page, {-kHalfWidth + 0.45f, -kHalfHeight + 0.22f, 0});
    // Bears the same name as the price button of a row, so a search for it has to start at
    // "FreeBooster" and not at the page.
    GameObject& freeButton =
        ui_nodes::FacedButton(free, "BuyBoosterButton", {}, {0.6f, 0.16f}, {0.15f, 0.3f, 0.6f, 1}, kFaceZ, 40, kLabel);
    freeButton.getComponent<UIButton>()->onReleaseEvent.AddTarget(&page, "Signal_OnFreeBoosterPressed");
    freeButton.addComponent<engine::render::Animation>().playAutomatically = false;
    shop.freeBoosterElement = &free;
    shop.freeBoosterText = freeButton.transform().find("TextField")->gameObject().getComponent<UITextField>();
    // The offsets are taken from half the screen's extents, so Play keeps its distance from the
    // lower right corner.
    GameObject& anchor = Node("BottomRightAnchor", page, {kHalfWidth - 0.4f, -kHalfHeight + 0.22f, 0});
    shop.PlayButton = PlayButton(anchor, "Signal_OnPlayPressed", page).getComponent<UIButton>();
    // The location's mission between the free booster and Play, a little smaller than the garage's.
    GameObject& mission = Node("MissionPanel", page, {0.02f, -kHalfHeight + 0.22f, 0});
    mission.transform().setLocalScale({0.8f, 0.8f, 1});
    shop.missionPanel = &BuildMissionPanel(mission);
    mission.setActive(true);
    // The page object itself receives these messages, so its component must know handlers under
    // exactly these names.
    shop.onEnter.AddTarget(&page, "OnShopEnter");
    shop.onExit.AddTarget(&page, "OnShopExit");
}
