/*
 * Builds the rankings page from code: two filter groups at the top, location icons on the left, a
 * scrolling list and a login panel. Releases on the filter buttons go to handlers named on the
 * page object, whereas each location icon reports to a trigger component on itself. Rows are not
 * built here; the page receives one inactive row template and the row spacing. Other parts the
 * page needs later are stored in its fields, and the rest are reachable by their names.
 */
#include "content/ui/RankingsPageObjects.h"

#include <array>
#include <string>

#include "content/ui/UINodes.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "game/ui/widgets/UILocationTrigger.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UIToggleButton.h"

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using namespace ui_nodes;

namespace {

// Smaller z is nearer: texts stand in front of button faces, and those in front of the row panels.
constexpr float kPanelZ = 0.4f, kFaceZ = 0.38f, kTextZ = 0.35f;
constexpr int kTextOrder = 30;
constexpr float kRowSpacing = 0.17f;
constexpr float kFirstRowY = 0.36f;

// The button's object name and the page handler its release calls.
struct FilterButton {
    const char* name;
    const char* handler;
};

// A toggle group of three buttons; each names its choice to the page and recolours the group.
void ToggleGroup(UIRankingsPage& page, GameObject& parent, const char* group, float y, const char* recolour,
                 const std::array<FilterButton, 3>& buttons, engine::Ref<UIToggleButton>* field) {
    // The group's parent object carries the UIToggleButton; the three buttons become its children.
    GameObject& object = Path(parent, group);
    object.transform().setLocalPosition({0, y, 0});
    auto& toggle = object.addComponent<UIToggleButton>();
    for (int i = 0; i < 3; ++i) {
        const FilterButton& entry = buttons[static_cast<std::size_t>(i)];
        // The centres fall at -0.5, 0 and 0.5. With a width of 0.46 that leaves 0.04 between
        // neighbours.
        GameObject& button = FacedButton(object, entry.name, {-0.5f + 0.5f * static_cast<float>(i), 0, kTextZ}, {0.46f, 0.13f},
                                         {0.15f, 0.22f, 0.45f, 1}, kFaceZ, 34, kTextOrder);
        button.transform().find("TextField")->gameObject().setName("tfTextfield");
        auto* component = button.getComponent<UIButton>();
        // One release has two targets: first the button's own choice, then the handler shared by
        // the whole group.
        component->onReleaseEvent.AddTarget(&page.gameObject(), entry.handler);
        component->onReleaseEvent.AddTarget(&page.gameObject(), recolour);
        // The first button listed is the one active at the start, so the order of `buttons` sets
        // the default.
        if (i == 0) toggle.firstActive = component;
    }
    // A null field means the page keeps no reference to this group, as with the data group.
    if (field) *field = &toggle;
}

// One row: its background (the player's own or another's), rank, picture, name, level, metres.
GameObject& RowTemplate(GameObject& scroller) {
    GameObject& row = Node("RowTemplate", scroller);
    row.setActive(false);
    // The two backgrounds have the same place and size and differ in colour, so a row is meant to
    // show one of them.
    Box(Node("bg_normal", Path(row, "backgrounds"), {0, 0, kPanelZ}), {2.3f, 0.15f, 0.01f}, {0.08f, 0.12f, 0.25f, 0.9f});
    Box(Node("bg_you", Path(row, "backgrounds"), {0, 0, kPanelZ}), {2.3f, 0.15f, 0.01f}, {0.55f, 0.35f, 0.05f, 0.95f});
    Label(Path(row, "position/best_meters"), "", 40, 0.2f, TextAnchor::MiddleCenter, palette::kGold)
        .transform()
        .setLocalPosition({-1.0f, 0, kTextZ});
    GameObject& avatar = Path(row, "frame_avatar_facebook");
    avatar.transform().setLocalPosition({-0.78f, 0, kTextZ});
    Picture(Node("fb_user", avatar), ingame_art::Glow(0.12f), kTextOrder - 1, Color{0.6f, 0.75f, 1, 1});
    Label(Node("player_name", row, {-0.66f, 0, kTextZ}), "", 36, 1.0f, TextAnchor::MiddleLeft);
    // Drawn from back to front as star at order 29, stroke at 30 and level text at 31. The stroke
    // repeats the level slightly right and down as an outline, so both texts need the same number.
    GameObject& level = Node("player_level", row, {0.45f, 0, kTextZ});
    Picture(Node("star", level, {0, 0, 0.01f}), ingame_art::Star(0.13f), kTextOrder - 1);
    Label(level, "", 28, 0.15f, TextAnchor::MiddleCenter, Color{0.1f, 0.08f, 0.02f, 1}).sortingOrder = kTextOrder + 1;
    Label(Node("stroke", level, {0.003f, -0.003f, 0.005f}), "", 28, 0.15f, TextAnchor::MiddleCenter, Color{1, 1, 1, 0.5f})
        .sortingOrder = kTextOrder;
    Label(Node("best_meters", row, {0.95f, 0, kTextZ}), "", 40, 0.4f, TextAnchor::MiddleRight);
    Label(Node("meters", row, {1.0f, 0, kTextZ}), "", 30, 0.12f, TextAnchor::MiddleLeft);
    return row;
}

void LocationIcons(UIRankingsPage& page) {
    // Both tables are indexed by location. If kLocations grew without new entries, the extra codes
    // would be null pointers.
    constexpr std::array<const char*, UIRankingsPage::kLocations> kCodes{"EU", "AS", "NY", "US"};
    constexpr std::array<Color, UIRankingsPage::kLocations> kTints{
        Color{0.3f, 0.5f, 1, 1}, Color{1, 0.35f, 0.3f, 1}, Color{1, 0.8f, 0.2f, 1}, Color{0.3f, 0.85f, 0.4f, 1}};
    GameObject& row = Node("Locations", page.gameObject(), {-1.32f, 0.3f, 0});
    for (int i = 0; i < UIRankingsPage::kLocations; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // Names count from 1 while the page's arrays count from 0: location1 fills slot 0. The
        // icons step down by 0.26, to -0.78 for the fourth.
        GameObject& location = Node("location" + std::to_string(i + 1), row, {0, -0.26f * static_cast<float>(i), kTextZ});
        auto& button = Button(location, {0.22f, 0.22f});
        auto& trigger = location.addComponent<UILocationTrigger>();
        // The target is the location's own object, so one handler name serves every icon and the
        // object tells which was pressed.
        button.onReleaseEvent.AddTarget(&trigger.gameObject(), "Signal_OnLocationButtonPressed");
        GameObject& icon = Node("icon", location);
        Picture(icon, ingame_art::Glow(0.22f), kTextOrder - 1, kTints[slot]);
        Label(Node("code", icon, {0, 0, -0.01f}), kCodes[slot], 34, 0.2f, TextAnchor::MiddleCenter).sortingOrder = kTextOrder;
        page.locationIcons[slot] = &icon;
        // Stands slightly nearer than the icon and starts hidden; the page holds it to switch it
        // on.
        GameObject& soon = Node("comingSoon", location, {0, -0.09f, -0.02f});
        Label(soon, "soon", 22, 0.2f, TextAnchor::MiddleCenter, palette::kOrange);
        soon.setActive(false);
        page.comingSoonObjects[slot] = &soon;
    }
}

}  // namespace

void BuildRankingsPage(UIRankingsPage& page) {
    GameObject& pageObject = page.gameObject();
    GameObject& top = Node("TopCenterButtons", pageObject, {0.1f, 0, 0});
    ToggleGroup(page, top, "ToggleArea", 0.7f, "Signal_OnChangeAreaButton",
                {{{"FriendsButton", "Signal_OnFriendsRankRelease"},
                  {"CountryButton", "Signal_OnCountryRankRelease"},
                  {"GlobalButton", "Signal_OnGlobalRankRelease"}}},
                &page.ToggleArea);
    ToggleGroup(page, top, "ToggleData", 0.54f, "Signal_OnChangeDataButton",
                {{{"WeeklyButton", "Signal_OnWeeklyRankRelease"},
                  {"MonthlyButton", "Signal_OnMonthlyRankRelease"},
                  {"AllTimeButton", "Signal_OnAllTimeRankRelease"}}},
                nullptr);
    LocationIcons(page);
    GameObject& list = Path(pageObject, "Scroller/RankingScroller");
    list.transform().setLocalPosition({0.12f, kFirstRowY, 0});
    list.addComponent<engine::HitBox2D>();
    auto& scroller = list.addComponent<UIScroller>();
    // The list moves up and down only.
    scroller.xDragSets = UIScroller::DragActions::Locked;
    scroller.yDragSets = UIScroller::DragActions::Free;
    // Relative to the list, the area runs from y -1.2 to 0.1. With the list at 0.36 that is -0.84
    // to 0.46 on the page, enough for the first row, whose top is 0.075 above its centre.
    scroller.SetScrollArea({-1.2f, -1.2f, 2.4f, 1.3f});
    // The template hangs on the page object instead of the list, so it is not among the scroller's
    // children.
    page.scrollerElement = &RowTemplate(pageObject);
    // Rows are 0.15 high, so a step of 0.17 leaves 0.02 between them.
    page.rowSpacing = kRowSpacing;
    page.scrollerMask = &Node("ScrollerMask", pageObject);
    GameObject& login = Node("LoginPanel", pageObject, {0.1f, -0.8f, 0});
    Label(Node("LabelTextField", login, {0, 0.08f, kTextZ}), "", 30, 1.6f, TextAnchor::MiddleCenter);
    FacedButton(login, "btAccept", {0, -0.08f, kTextZ}, {0.5f, 0.14f}, {0.2f, 0.35f, 0.7f, 1}, kFaceZ, 34, kTextOrder)
        .transform()
        .find("TextField")
        ->gameObject()
        .setName("tfTextfield");
    // Hidden until the page shows it through loginPanel.
    login.setActive(false);
    page.loginPanel = &login;
}
