/*
 * Builds the whole UI tree below one object "UI": the bars, arrows, page marks, background, pages,
 * popups, missions panel and message flyer, and then the components that run them. Small helpers
 * make a part and give it an enter and exit slide that remembers where the part stood at that
 * moment, so a part has to be placed before it gets its slide. Handlers and many children are tied
 * together by name. BuildUIRoot keeps the tree inactive while it calls the builders, lets sliding
 * texts follow their objects, and switches the tree on last.
 */
#include "content/ui/UIRootObjects.h"

#include <algorithm>
#include <array>

#include "content/ui/PausePopupObjects.h"
#include "content/ui/QuestionAndHelpPopupObjects.h"
#include "content/ui/RankFeedbackPopupObjects.h"
#include "content/ui/RewardPageObjects.h"
#include "content/ui/SocialPopupObjects.h"
#include "content/ui/VideoAndInAppPopupObjects.h"
#include "content/ui/FriendsPopupObjects.h"
#include "content/ui/RunEndObjects.h"
#include "content/ui/BoostDescriptionPopupObjects.h"
#include "content/ui/BoosterShopObjects.h"
#include "content/ui/StartPageObjects.h"
#include "content/ui/BuyPopupObjects.h"
#include "content/ui/DailyBonusPopupObjects.h"
#include "content/ui/EconomyPopupObjects.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "content/ui/GaragePageObjects.h"
#include "content/ui/IngamePageObjects.h"
#include "content/ui/MissionsPanelObjects.h"
#include "content/ui/LocationRoads.h"
#include "content/ui/UINodes.h"
#include "content/ui/WheelPopupObjects.h"
#include "game/run/UISharedData.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/shared/UIArrowButtons.h"
#include "content/ui/RankingsPageObjects.h"
#include "content/ui/TrucksPageObjects.h"
#include "content/ui/TutorialPopupObjects.h"
#include "content/ui/WebPopupObjects.h"
#include "game/ui/pages/UIInAppPage.h"
#include "game/ui/pages/UIRankingsPage.h"
#include "game/ui/pages/UITrucksPage.h"
#include "game/ui/popups/UIBuyConfirmPopup.h"
#include "game/ui/popups/UIBuyFeedbackPopup.h"
#include "game/ui/popups/UICurrencyPopup.h"
#include "game/ui/popups/UIDailyBonusPopup.h"
#include "game/ui/popups/UIDailyBonusSequencePopup.h"
#include "game/ui/popups/UIFBFeedbackPopup.h"
#include "game/ui/popups/UIFeedbackPopup.h"
#include "game/ui/popups/UIFBFriendsPopup.h"
#include "game/ui/popups/UIFBGiftPopup.h"
#include "game/ui/popups/UIFBRequestLoginPopup.h"
#include "game/ui/popups/UIFacebookLoggedPopup.h"
#include "game/ui/popups/UIFacebookLoginPopup.h"
#include "game/ui/popups/UIFuelGiftPopup.h"
#include "game/ui/popups/UIFuelRefillPopup.h"
#include "game/ui/popups/UIGameCenterPopup.h"
#include "game/ui/popups/UIHighscoresPopup.h"
#include "game/ui/popups/UIInAppFeedbackPopup.h"
#include "game/ui/popups/UIInAppPopup.h"
#include "game/ui/popups/UILoadingPopup.h"
#include "game/ui/popups/UIMsgPopup.h"
#include "game/ui/popups/UINoMoreSpinsPopup.h"
#include "game/ui/popups/UIOptionsPopup.h"
#include "game/ui/popups/UIPlatformsPopup.h"
#include "game/ui/popups/UIPausePopup.h"
#include "game/ui/popups/UIRankFeedbackPopup.h"
#include "game/ui/popups/UIReachRankPopup.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "game/ui/popups/UITrucksAdvisePopup.h"
#include "game/ui/popups/UIVideoFeedbackPopup.h"
#include "game/ui/popups/UISingleButtonPopup.h"
#include "game/ui/popups/UISkipMissionPopup.h"
#include "game/ui/popups/UIWheelFeedbackPopup.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/root/DurvantUITransitionManager.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIRoot.h"
#include "game/ui/shared/SharedUI.h"
#include "game/ui/shared/UIButtonsBar.h"
#include "game/ui/shared/UICurrencyBarItem.h"
#include "game/ui/shared/UIExpAnimation.h"
#include "game/ui/shared/UIHomeButton.h"
#include "game/ui/shared/UILevelBar.h"
#include "game/ui/widgets/UIMark.h"
#include "game/ui/widgets/UIPageMarks.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIFlyer.h"
#include "ui/framework/UILetterbox.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Type = UIEnterExitAnimations::AnimationType;
using Record = UIEnterExitAnimations::AnimationData;
using engine::tween::Ease;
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
using ui_nodes::Slice;
using ui_nodes::Text;
using namespace ui_nodes::palette;
using enum ui_nodes::Order;

constexpr float kBarTravel = 0.6f;     // how far a bar item slides off the screen
constexpr float kSlideSeconds = 0.3f;  // one slide in or out
constexpr float kFlyerSeconds = 1.0f;  // how long "SimpleFlyer" shows its text

// A slide of the object itself on one axis, out to `out` and back in to where it stands.
void Slides(GameObject& object, std::string_view axis, float out, Type enter, Type exit, float enterDelay = 0.1f) {
    // The present place becomes the target of the enter slide, so an object moved along this axis
    // afterwards would be pulled back to the old place. Any axis other than "x" is read as y.
    const Vec3 at = object.transform().localPosition();
    const float home = axis == "x" ? at.x : at.y;
    auto& animations = object.addComponent<UIEnterExitAnimations>();
    animations.objectsToMove = {&object};
    // The enter record waits for `enterDelay` while the exit record starts at once, so with the
    // default delay leaving parts get a start of 0.1 seconds over arriving ones.
    animations.animations = {
        Record{enter, home, kSlideSeconds, std::string(axis), enterDelay, Ease::OutBack},
        Record{exit, out, kSlideSeconds, std::string(axis), 0, Ease::InQuad},
    };
}

// An item at y = 0.9 leaves for 1.5, well above the design screen's top edge at 1.
void TopBarItem(GameObject& item) {
    Slides(item, "y", item.transform().localPosition().y + kBarTravel, Type::EnterNavBar, Type::ExitNavBar);
}

// The mirror of TopBarItem: a button at y = -0.88 leaves for -1.48, below the bottom edge at -1.
void BottomBarItem(GameObject& item) {
    Slides(item, "y", item.transform().localPosition().y - kBarTravel, Type::EnterNavBar, Type::ExitNavBar);
}

// A start page part: it slides in as the page enters, and out and back with the bar moves.
void StartPagePart(GameObject& part) {
    Slides(part, "y", part.transform().localPosition().y - kBarTravel, Type::EnterNavBar, Type::ExitNavBar);
    // Slides returns nothing, so the component it added is fetched again to take a third record.
    auto& animations = *part.getComponent<UIEnterExitAnimations>();
    // Brings the part to the same home as the bar slide, 0.2 seconds after the page starts to
    // enter. There is no matching exit record, as the page's own slide carries its parts away.
    animations.animations.push_back(Record{Type::EnterPage, part.transform().localPosition().y, kSlideSeconds, "y", 0.2f,
                                           Ease::OutQuad});
}

// A top-bar item: a dark panel, the item's icon at its left, its value and its plus button.
GameObject& CurrencyItem(GameObject& bar, std::string_view name, float x, std::string_view iconPath,
                         engine::render::Sprite icon, std::string_view released, bool withValue = true) {
    // Placed before TopBarItem is called at the end, which takes this y of 0.9 as the item's home.
    GameObject& item = Node(name, bar, {x, kHalfHeight - 0.1f, 0});
    Backdrop(Node("bg", item), {0.52f, 0.13f});
    // The icon may sit several levels deep, as with "GreenButtonSquare/Normal/diamond". The levels
    // between are made at the origin, so the offset given to the last node holds for the whole
    // item.
    Picture(Path(item, iconPath), std::move(icon), kIcon).transform().setLocalPosition({-0.19f, 0, 0});
    if (withValue) Label(Node("ValueTextField", item, {0.16f, 0, 0}), "0", 56, 0.3f, TextAnchor::MiddleRight, kGold);
    GameObject& plus = Node("btPlus", item, {0.3f, 0, 0});
    UIButton& button = Button(plus, {0.12f, 0.12f});
    button.besideAnyPopup = true;  // a shop opens over any popup
    Picture(Node("icon_more", plus), ingame_art::Plus(0.09f), kIcon);
    // The event goes to the bar, not to the item, so the bar's component has to provide the
    // handler named in `released`.
    button.onReleaseEvent.AddTarget(&bar, released);
    TopBarItem(item);
    return item;
}

// One fuel unit of the bar: its empty track and its full fill. The template itself is shown, below
// a hidden holder, so that its copies are.
GameObject& FuelUnit(GameObject& bar) {
    GameObject& holder = Node("Templates", bar);
    // The holder is switched off, not the unit: a copy placed elsewhere takes over the unit's own
    // active flag and so shows without further steps.
    holder.setActive(false);
    GameObject& unit = Node("FuelUnit", holder);
    Picture(Node("empty", unit), ingame_art::Fill(0.1f, 0.05f), kTrack, kTrackTint);
    // Same size and place as the track but one drawing order higher, so an active fill hides the
    // track behind it.
    Picture(Node("full", unit), ingame_art::Fill(0.1f, 0.05f), kFill, kGreen);
    return unit;
}

void FuelItem(GameObject& bar, UICurrencyBarItem& currencies) {
    GameObject& item = CurrencyItem(bar, "FuelItem", 1.0f, "FuelNormal/fuel", ingame_art::FuelCan(0.09f),
                                    "Signal_OnFuelReleased", false);  // fuel shows as units
    // This child exists because the icon path "FuelNormal/fuel" passed above made it; a change to
    // that path has to be repeated here and where "fuel" is looked up below.
    GameObject& normal = *SharedUI::Child(item, "FuelNormal");
    Node("FuelBar", normal, {0.06f, 0, 0});  // its units run leftwards from here
    Label(Node("tfFuelValue", normal, {0.22f, 0, 0}), "", 40, 0.1f, TextAnchor::MiddleRight, kGreen);
    Label(Node("tfFuelTime", normal, {0, -0.1f, 0}), "", 30, 0.4f, TextAnchor::MiddleCenter);
    GameObject& freeze = Node("FuelFreeze", item);
    Picture(Node("fuel_freeze", freeze, {-0.19f, 0, 0}), ingame_art::FuelCan(0.09f), kIcon, Color{0.5f, 0.85f, 1, 1});
    Label(Node("tfFuelFreezeText", freeze, {0.02f, 0.02f, 0}), "", 36, 0.3f, TextAnchor::MiddleCenter, Color{0.5f, 0.85f, 1, 1});
    GameObject& timer = Node("tfFreezeTimer", freeze, {0.02f, -0.035f, 0});
    Label(timer, "", 30, 0.3f, TextAnchor::MiddleCenter);
    // The frozen display lies over the same spot as the normal one, so it starts hidden and the
    // normal one shows.
    freeze.setActive(false);
    currencies.normalBar = &normal;
    currencies.freezeBar = &freeze;
    currencies.saveFuelTimer = &timer;
    currencies.fuelsIcons[0] = SharedUI::Child(normal, "fuel");
    currencies.fuelsFreezeIcons[0] = SharedUI::Child(freeze, "fuel_freeze");
}

void BuildCurrencyBar(GameObject& ui) {
    GameObject& bar = Node("CurrencyBar", ui);
    // Added before the items because FuelItem writes its parts straight into this component.
    auto& currencies = bar.addComponent<UICurrencyBarItem>();
    CurrencyItem(bar, "CoinsItem", -0.25f, "coin", ingame_art::Coin(0.09f), "Signal_OnCoinsReleased");
    CurrencyItem(bar, "DiamondsItem", 0.38f, "GreenButtonSquare/Normal/diamond", ingame_art::Diamond(0.09f),
                 "Signal_OnDiamondsReleased");
    FuelItem(bar, currencies);
    GameObject& links = Node("linksBar", bar, {1.3f, kHalfHeight - 0.3f, 0});
    // It stands at y = 0.7 and so slides out to 1.3 together with the rest of the top bar.
    TopBarItem(links);
    currencies.LinksBarItem = &links;
    currencies.barElementPrefab = &FuelUnit(bar);
    currencies.totalBarWidth = 22;  // the six units in about a fifth of a unit
}

void BuildLevelBar(GameObject& group) {
    // The centre is at x = -0.88 and the panel is 0.62 wide, so it spans -1.19 to -0.57. That
    // leaves room for the home button, which ends at -1.29, and for the coins panel, which starts
    // at -0.51.
    GameObject& levelBar = Node("LevelBar", group, {-kHalfWidth + 0.62f, kHalfHeight - 0.1f, 0});
    Backdrop(Node("bg", levelBar), {0.62f, 0.13f});
    Picture(Node("star_fb_user", levelBar, {-0.24f, 0, 0}), ingame_art::Star(0.12f), kIcon);
    Label(Node("tfLevelValue", levelBar, {-0.24f, -0.005f, 0}), "1", 36, 0.12f, TextAnchor::MiddleCenter, Color{0.25f, 0.15f, 0, 1})
        .sortingOrder = kLabel + 1;
    // A sprite renderer without a sprite on the star's spot: it draws nothing until it is given a
    // picture.
    Node("fb_user", levelBar, {-0.24f, 0, 0}).addComponent<engine::render::SpriteRenderer>();
    GameObject& track = Node("Bar", levelBar, {-0.16f, 0, 0});
    constexpr float width = 0.44f;
    // The pivot's x of 0 puts the left end at the node for both track and fill, so a fill made
    // narrower still starts at the track's left end. The track runs from -0.16 to 0.28, and the
    // label below is centred on its middle at 0.06.
    Slice(Node("bar_top_bg", track), ingame_art::Capsule(), {width, 0.06f}, {0, 0.03f}, kTrackTint, kTrack);
    Slice(Node("bar_green_bg", track), ingame_art::Capsule(), {width, 0.06f}, {0, 0.03f}, kGreen, kFill);
    Label(Node("tfCompleteLevel", levelBar, {0.06f, 0, 0}), "", 30, width, TextAnchor::MiddleCenter);
    Node("FxStars2D", levelBar).setActive(false);
    // The hit box matches the dark panel, so a tap anywhere on the bar counts.
    UIButton& bar = Button(levelBar, {0.62f, 0.13f});
    bar.onReleaseEvent.AddTarget(&levelBar, "Signal_OnLevelBarClicked");
    levelBar.addComponent<UILevelBar>();
    TopBarItem(levelBar);
}

void BuildTopLeftObjects(GameObject& ui) {
    GameObject& group = Node("TopLeftObjects", ui);
    GameObject& home = Node("btHome", group, {-kHalfWidth + 0.13f, kHalfHeight - 0.1f, 0});
    UIButton& button = Button(home, {0.16f, 0.13f});
    // Panel and icon go on the button's "normal" node, so they belong to its face and not to the
    // bare object.
    Backdrop(*button.normal, {0.16f, 0.13f});
    Picture(Node("icon", *button.normal), ingame_art::Home(0.09f), kIcon);
    button.onReleaseEvent.AddTarget(&home, "Signal_OnHomeRelease");
    home.addComponent<UIHomeButton>();
    TopBarItem(home);
    BuildLevelBar(group);
}

// "Remaining/tfRemaining": a count badge at a bar button's corner, hidden until there is a count.
void CountBadge(GameObject& button) {
    GameObject& badge = Node("Remaining", button, {0.17f, 0.07f, 0});
    // Badge and count use the orders 6 and 7, above the bar button's own caption at 5.
    Picture(badge, ingame_art::Glow(0.07f), kLabel + 1, Color{0.85f, 0.1f, 0.1f, 1});
    Label(Node("tfRemaining", badge), "", 26, 0.1f, TextAnchor::MiddleCenter).sortingOrder = kLabel + 2;
    badge.setActive(false);
}

void BuildButtonsBar(GameObject& ui) {
    GameObject& bar = Node("ButtonsBar", ui);
    struct Entry {
        const char* name;
        const char* label;
    };
    // The five buttons stand at -1.2, -0.75, -0.3, 0.15 and 0.6; being 0.4 wide, they have gaps of
    // 0.05. The loop leaves x at 1.05 for the web buttons that follow.
    float x = -1.2f;
    for (const Entry entry : {Entry{"btRankings", "tfLabel"}, Entry{"SpinWheelButton", "text"},
                              Entry{"btFBFriends", "tfOptionsLabel"}, Entry{"btTrucks", "tfLabel"},
                              Entry{"btTiers", "tfLabel"}}) {
        GameObject& object = Node(entry.name, bar, {x, -kHalfHeight + 0.12f, 0});
        UIButton& button = Button(object, {0.4f, 0.16f});
        Backdrop(*button.normal, {0.4f, 0.16f});
        Label(Node(entry.label, object), "", 40, 0.38f, TextAnchor::MiddleCenter);
        // The five buttons share one handler, so the handler has to tell from the event which of
        // them was released.
        button.onReleaseEvent.AddTarget(&bar, "Signal_OnChangePage");
        button.onMouseOverEvent.AddTarget(&bar, "Signal_OnOver");
        button.onMouseOutEvent.AddTarget(&bar, "Signal_OnOut");
        // Compared as string_view because the entry holds a char pointer, and comparing pointers
        // would test addresses instead of text.
        if (entry.name == std::string_view("SpinWheelButton") || entry.name == std::string_view("btFBFriends"))
            CountBadge(object);
        BottomBarItem(object);
        x += 0.45f;
    }
    // x is raised before each use, so these stand at 1.35 and 1.65. They have a hit box but no
    // picture, caption or handler.
    for (const char* name : {"btOptionsWeb", "btHelpWeb"}) Button(Node(name, bar, {x += 0.3f, -kHalfHeight + 0.12f, 0}));
    auto& buttons = bar.addComponent<UIButtonsBar>();
    buttons.uiLayersGarage = engine::layerBit(kUIRootLayer);
    // Looked up by the name given in the loop above, so it has to come after the loop.
    buttons.FBFriendsItem = SharedUI::Child(bar, "btFBFriends");
}

// The garage arrows either side of the car carousel: one car left or right.
void BuildArrowsButtons(GameObject& ui) {
    GameObject& arrows = Node("ArrowsButtons", ui);
    for (const bool right : {false, true}) {
        // In the gaps beside the garage's middle car, clear of its neighbours.
        GameObject& object = Node(right ? "ArrowRightButton" : "ArrowLeftButton", arrows, {right ? 0.76f : 0.14f, -0.02f, 0});
        UIButton& button = Button(object, {0.12f, 0.3f});
        // One picture serves both sides: it is used as it is for the left button and mirrored for
        // the right.
        Picture(Node("arrow", *button.normal), ingame_art::Arrow(0.1f), kIcon).flipX = right;
        button.onReleaseEvent.AddTarget(&arrows, right ? "Signal_OnMoveSelectedCarRight" : "Signal_OnMoveSelectedCarLeft");
    }
    arrows.addComponent<UIArrowButtons>();
}

// The page marks' row and its mark template: a dot, lit when its page is shown.
void BuildPagesMarks(GameObject& ui) {
    GameObject& row = Node("PagesMarks", ui, {0, -kHalfHeight + 0.35f, 0});
    GameObject& mark = Node("Mark", row);
    Picture(Node("inactive", mark), ingame_art::Glow(0.05f), kIcon, Color{1, 1, 1, 0.4f});
    // A little larger and one order higher than the inactive dot, so when both are active the lit
    // one covers it.
    Picture(Node("active", mark), ingame_art::Glow(0.06f), kIcon + 1);
    mark.addComponent<UIMark>();
    // The mark is a template handed to the row below, so it stays hidden itself.
    mark.setActive(false);
    auto& marks = row.addComponent<UIPageMarks>();
    marks.markPrefab = &mark;
    marks.markWidth = 0.06f;
}

// Behind every page; dimmed so that the pages read over it.
const Color kBackgroundShade{0.45f, 0.45f, 0.5f, 1};
constexpr float kBackgroundWidth = 7;          // past the widest window's corners, tilted
constexpr engine::Vec2 kBackgroundBand{kBackgroundWidth, 3};  // the sky above, the asphalt below
constexpr float kHorizonY = 0.3f;

void BuildBackground(GameObject& ui) {
    // A depth of 0.4 puts the background behind the pages, which stand at 0, and the popups at
    // -0.1.
    GameObject& offgame = Node("OffgameBG", ui, {0, 0, 0.4f});
    GameObject& picture = Path(offgame, "BgCentral/bg");
    // The three renderers get a colour but no sprite here; the sprites for the locations are kept
    // in the root's lists, which FillBackgrounds fills.
    for (const char* part : {"Center", "Up", "Down"}) {
        auto& renderer = Node(part, picture).addComponent<engine::render::SpriteRenderer>();
        renderer.setColor(kBackgroundShade);
    }
    // Moves "BgCentral", the parent of "bg", so that all three picture parts shift together.
    picture.transform().parent()->setLocalPosition({0, kHorizonY, 0});  // the horizon above the middle
    // Empty nodes above and below that slide along with the top and bottom bars.
    TopBarItem(Node("BGup", offgame, {0, kHalfHeight - 0.15f, 0}));
    BottomBarItem(Node("BgDown", offgame, {0, -kHalfHeight + 0.15f, 0}));
    Node("BGStartPage", offgame);
}

// Each location's off-game background: its road as its run opens, the sky above it and the
// asphalt running on below, in the root's order Europe, NY, Asia, USA.
void FillBackgrounds(UIRoot& root) {
    // The position in this array is the index into the root's three sprite lists, so the order
    // must agree with the code that reads them.
    constexpr std::array<Environments, 4> kOrder{Environments::Europe, Environments::NY, Environments::Asia,
                                                 Environments::USA};
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        const ingame_art::RoadView view = OpeningRoadView(kOrder[i]);
        root.backgroundCenterSprites[i] = ingame_art::RoadBackdrop(view, kBackgroundWidth);
        // The sky's pivot is at its bottom centre and the asphalt's at its top centre, so one
        // extends upwards from its node and the other downwards.
        root.backgroundUpSprites[i] = ingame_art::Swatch(view.sky, kBackgroundBand, {0.5f, 0});
        root.backgroundDownSprites[i] = ingame_art::Swatch(view.asphalt, kBackgroundBand, {0.5f, 1});
    }
}

// A page slides out to the left and back in from there.
template <class Page>
Page& AddPage(GameObject& ui, std::string_view name) {
    GameObject& object = Node(name, ui);
    Page& page = object.addComponent<Page>();
    // The page is made at the origin, so its home is x = 0 and it leaves for -3, one full design
    // width. With a delay of 0 it starts moving at once, ahead of parts that wait.
    Slides(object, "x", -2 * kHalfWidth, Type::EnterPage, Type::ExitPage, 0);
    return page;
}

void BuildPages(GameObject& ui) {
    GameObject& start = AddPage<UIPage>(ui, "StartPage").gameObject();
    // Both logo parts share one "Logo" node, which the first of them creates. The parts get their
    // slides at y = 0 before BuildStartPageObjects runs, so a part moved up or down later would
    // return to 0 on its next enter slide.
    for (const char* part : {"AnchorBottomLeft", "AnchorTop", "BgDown", "Logo/dvt_logo_main", "AnchorBottomRight",
                             "CenterAnchor", "Logo/bg_black_alpha"})
        StartPagePart(Path(start, part));
    BuildStartPageObjects(*start.getComponent<UIPage>());
    UIGaragePage& garagePage = AddPage<UIGaragePage>(ui, "GaragePage");
    GameObject& garage = garagePage.gameObject();
    // Slides up and down with the bars in addition to the sideways slide of the page around it.
    BottomBarItem(Node("AnchorBottomRight", garage, {kHalfWidth - 0.3f, -kHalfHeight + 0.2f, 0}));
    BuildGaragePage(garagePage);
    BuildTrucksPage(AddPage<UITrucksPage>(ui, "TrucksPage"));
    // This builder and BuildIngamePage take the UI object instead of a page made by AddPage. A
    // child "IngamePage" must exist once this method is done, as BuildUIRoot looks it up for the
    // letterbox.
    BuildRewardPage(ui);
    BuildBoosterShop(AddPage<UIInAppPage>(ui, "InAppPage"));
    BuildRankingsPage(AddPage<UIRankingsPage>(ui, "RankingsPage"));
    BuildIngamePage(ui);
}

// A popup: its "content" rises from below the screen and sinks back; its background fades.
// The popups that home and the bottom bar lead out of keep the bars beside them.
bool KeepsTheBarsBeside(std::string_view popup) {
    // The names have to match those passed to AddPopup letter for letter; a popup renamed there
    // alone would lose its bars.
    return popup == "WheelPopup" || popup == "FBFriendsPopup" || popup == "OptionsPopup" || popup == "CurrencyPopup" ||
           popup == "LoadingPopup";
}

template <class Popup = UIPopup>
Popup& AddPopup(GameObject& ui, std::string_view name, bool pausesGame = false) {
    // Slightly nearer than the pages at 0, so popups are drawn before them.
    GameObject& object = Node(name, ui, {0, 0, -0.1f});
    Popup& popup = object.addComponent<Popup>();
    popup.pausesGame = pausesGame;
    popup.barsBeside = KeepsTheBarsBeside(name);
    GameObject& background = Path(object, "background/bg_black_gradient");
    // The background has a component of its own because it fades in place while "content" slides;
    // on the shared parent it would be moved along.
    auto& fades = background.addComponent<UIEnterExitAnimations>();
    fades.objectsToMove = {&background};
    fades.animations = {Record{Type::FadeInPopup, 0.6f, 0.2f, "alpha", 0, Ease::Linear},
                        Record{Type::FadeOutPopup, 0.6f, 0.2f, "alpha", 0, Ease::Linear}};
    GameObject& content = Node("content", object);
    // Home is y = 0 and the way out leads to -2, one full design height down.
    Slides(content, "y", -2 * kHalfHeight, Type::EnterPopup, Type::ExitPopup, 0);
    // Both texts are there under these names before the popup's own builder gets to see it.
    Text(Node("popupTextField", content));
    Text(Node("popupTitle", content));
    return popup;
}

// On each AddPopup line the shell is made first and then passed, with its concrete type, to the
// builder that fills it. The pause and currency popups are the two that stop the game.
// BuildRatePrompt takes the UI object and gets no shell from here.
void BuildPopups(GameObject& ui) {
    BuildPauseContent(AddPopup<UIPausePopup>(ui, "PausePopup", true));
    BuildSaveMeContent(AddPopup<UISaveMePopup>(ui, "SaveMePopup"));  // its countdown runs on the game clock
    BuildAreYouSurePopup(AddPopup(ui, "AreYouSurePopup"));
    BuildWarningPopup(AddPopup<UISingleButtonPopup>(ui, "SinglePopup"));
    BuildSingleButtonPopup(AddPopup<UISingleButtonPopup>(ui, "SingleButtonPopup"));
    BuildBoostDescriptionPopup(AddPopup<UISingleButtonPopup>(ui, "BoostDescriptionPopup"));
    BuildBuyFeedbackContent(AddPopup<UIBuyFeedbackPopup>(ui, "SingleButtonFeedbackPopup"));
    BuildBuyConfirmContent(AddPopup<UIBuyConfirmPopup>(ui, "BuyConfirmPopup"));
    BuildHelpPopup(AddPopup<UISingleButtonPopup>(ui, "HelpPopup"));
    BuildLoginRequestContent(AddPopup<UIFBRequestLoginPopup>(ui, "FBLoginRequest"));
    BuildFacebookLoginContent(AddPopup<UIFacebookLoginPopup>(ui, "FacebookLoginPopup"));
    BuildFacebookLoggedContent(AddPopup<UIFacebookLoggedPopup>(ui, "FacebookLoggedPopup"));
    BuildLoadingPopup(AddPopup<UILoadingPopup>(ui, "LoadingPopup"));
    BuildCurrencyPopup(AddPopup<UICurrencyPopup>(ui, "CurrencyPopup", true));  // the run waits while the player shops
    BuildMsgPopup(AddPopup<UIMsgPopup>(ui, "MsgPopup"));
    BuildNoMoreSpinsPopup(AddPopup<UINoMoreSpinsPopup>(ui, "NoMoreSpinsPopup"));
    BuildRankFeedbackContent(AddPopup<UIRankFeedbackPopup>(ui, "RankFeedbackPopup"));
    BuildReachRankContent(AddPopup<UIReachRankPopup>(ui, "ReachRankPopup"));
    BuildTrucksAdviseContent(AddPopup<UITrucksAdvisePopup>(ui, "TrucksAdvisePopup"));
    BuildWheelPopup(AddPopup<UIWheelPopup>(ui, "WheelPopup"));
    BuildWheelFeedbackPopup(AddPopup<UIWheelFeedbackPopup>(ui, "WheelFeedbackPopup"));
    BuildRankBarPopupContent(AddPopup(ui, "RankBarPopup"));
    BuildFuelGiftPopup(AddPopup<UIFuelGiftPopup>(ui, "FuelGiftPopup"));
    BuildFuelRefillPopup(AddPopup<UIFuelRefillPopup>(ui, "FuelRefillPopup"));
    BuildDailyBonusPopup(AddPopup<UIDailyBonusPopup>(ui, "DailyBonusPopup"));
    BuildDailyBonusSequencePopup(AddPopup<UIDailyBonusSequencePopup>(ui, "DailyBonusSequencePopup"));
    BuildSkipMissionPopup(AddPopup<UISkipMissionPopup>(ui, "SkipMissionPopup"));
    BuildRatePrompt(ui);
    BuildOptionsContent(AddPopup<UIOptionsPopup>(ui, "OptionsPopup"));
    BuildFriendsPopupContent(AddPopup<UIFBFriendsPopup>(ui, "FBFriendsPopup"));
    BuildFBGiftContent(AddPopup<UIFBGiftPopup>(ui, "FBGiftReceivedPopup"));
    BuildFBFeedbackContent(AddPopup<UIFBFeedbackPopup>(ui, "FBFeedbackPopup"));
    BuildFeedbackContent(AddPopup<UIFeedbackPopup>(ui, "FeedbackPopup"));
    BuildVideoFeedbackContent(AddPopup<UIVideoFeedbackPopup>(ui, "VideoFeedbackPopup"));
    BuildInAppFeedbackContent(AddPopup<UIInAppFeedbackPopup>(ui, "InAppFeedbackPopup"));
    BuildInAppPopupContent(AddPopup<UIInAppPopup>(ui, "InAppPopup"));
    BuildGameCenterContent(AddPopup<UIGameCenterPopup>(ui, "GameCenterPopup"));
    BuildTutorialPopup(AddPopup(ui, "TutorialPopup"));
    BuildInitialTutorialPopup(AddPopup<UISingleButtonPopup>(ui, "InitialTutorialPopup"));
    BuildHighscoresPopup(AddPopup<UIHighscoresPopup>(ui, "HighscoresPopup"));
    BuildPlatformsPopup(AddPopup<UIPlatformsPopup>(ui, "PlatformsPopup"));
}

// The run's message flyer: its text grows in, holds and fades, in engine time.
UIFlyer& BuildSimpleFlyer(GameObject& ui) {
    // The name comes from UIRoot's constant, so both sides agree on it. At a depth of -0.2 the
    // flyer stands before the popups at -0.1.
    GameObject& object = Node(UIRoot::kSimpleFlyer, ui, {0, 0.3f, -0.2f});
    object.setActive(false);
    auto clip = std::make_shared<engine::render::AnimationClip>("simple_flyer");
    // The text grows from 0.2 to 1.1 within 0.15 seconds and settles at 1 by 0.25, which gives a
    // small bounce.
    clip->track(engine::render::AnimatedProperty::LocalScale)
        .key(0, Vec3{0.2f, 0.2f, 1})
        .key(0.15f, Vec3{1.1f, 1.1f, 1})
        .key(0.25f, Vec3{1, 1, 1});
    // With kFlyerSeconds at 1 the fade runs from 0.7 to 1 second. The track addresses the child by
    // the name "Text", which must stay the same as the node made below.
    clip->track(engine::render::AnimatedProperty::Alpha, "Text").key(0.7f * kFlyerSeconds, 1.0f).key(kFlyerSeconds, 0.0f);
    object.addComponent<engine::render::Animation>().addClip(clip);
    UITextField& text = Text(Node("Text", object), 80);
    text.width = 2.5f;
    // Text centres a box of width 1, so the wider box needs its pivot moved to 1.25 to stay
    // centred.
    text.pivot = {text.width / 2, 0.1f};
    text.color = {1, 0.85f, 0.25f, 1};
    text.dynamic = true;  // the text follows the flyer's growth
    text.sortingOrder = 8;
    return object.addComponent<UIFlyer>();
}

// A text field is placed where its object stands only when its text is written, unless it is
// dynamic: every text on a bar, page or panel that slides is, so that it goes with it.
void TextsFollowTheirSlides(GameObject& ui) {
    // The root is still inactive when this runs, so the search has to include inactive objects,
    // which is what the `true` is for.
    for (const UIEnterExitAnimations* slides : ui.getComponentsInChildren<UIEnterExitAnimations>(true)) {
        // Popup backgrounds animate "alpha" alone and do not move, so they are passed over and
        // their texts are left as they are.
        const bool moves = std::ranges::any_of(slides->animations, [](const Record& record) {
            return record.coordinateToMove == "x" || record.coordinateToMove == "y";
        });
        if (!moves) continue;
        // Entries may be null and are skipped. A text below two sliding objects is simply marked
        // twice, to the same effect.
        for (const auto& object : slides->objectsToMove)
            if (object)
                for (UITextField* field : object->getComponentsInChildren<UITextField>(true)) field->dynamic = true;
    }
}

}  // namespace

// Returns the root once the tree stands complete and active below the manager's object. The order
// matters in several places: the pages come before the letterbox, the root component before its
// backgrounds, and all builders before the pass over the texts.
UIRoot& BuildUIRoot(UIManager& manager) {
    GameObject& ui = engine::createObject("UI", &manager.transform());
    // createObject is called directly here, so the layer that Node would set has to be set by
    // hand.
    ui.setLayer(kUIRootLayer);
    // Off until the end, so that no half-built part is shown while the builders are at work.
    ui.setActive(false);
    BuildCurrencyBar(ui);
    BuildTopLeftObjects(ui);
    BuildButtonsBar(ui);
    BuildArrowsButtons(ui);
    BuildPagesMarks(ui);
    BuildBackground(ui);
    BuildRewardBar(ui);
    BuildPages(ui);
    BuildPopups(ui);
    BuildMissionsPanel(ui);
    UIFlyer& flyer = BuildSimpleFlyer(ui);
    UIRoot& root = ui.addComponent<UIRoot>();
    root.flyers = {&flyer};
    // Needs the root component, whose sprite lists it fills.
    FillBackgrounds(root);
    ui.addComponent<DurvantUITransitionManager>();
    ui.addComponent<UISharedData>();
    ui.addComponent<UIExpAnimation>();
    // Finds the page by name, so BuildPages must have run by now.
    ui.addComponent<UILetterbox>().fullScreen = {SharedUI::Child(ui, "IngamePage")};  // it keeps to the edges
    // Comes after the builders because it reaches just the slides and texts that exist at this
    // point; a sliding text added later has to be made dynamic by whoever adds it.
    TextsFollowTheirSlides(ui);
    ui.setActive(true);
    return root;
}
