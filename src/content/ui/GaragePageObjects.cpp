/*
 * Builds the garage page's object tree in code, names its nodes and wires the buttons to handlers
 * by method name. BuildGaragePage runs the builders in turn: each hangs its part under the page,
 * and several also store references in it, so the page's fields are complete only when it returns.
 * Panels that share a place start inactive, and so does the effect that is copied. Car pictures
 * are drawn from short-lived car models, which are destroyed before their carousel is finished.
 */
#include "content/ui/GaragePageObjects.h"

#include <array>
#include <string>
#include <vector>

#include "content/cars/CarTemplates.h"
#include "content/ui/IngameArt.h"
#include "content/ui/NewMissionsPanelObjects.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "content/ui/UINodes.h"
#include "game/ui/pages/UIGaragePage.h"
#include "game/ui/widgets/UILocationTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/MeshRenderer.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UIToggleButton.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using ui_nodes::Backdrop;
using ui_nodes::Button;
using ui_nodes::FacedButton;
using ui_nodes::Label;
using ui_nodes::Node;
using ui_nodes::Path;
using ui_nodes::Picture;
using namespace ui_nodes::palette;
using enum ui_nodes::Order;

constexpr float kCarouselX = 0.45f;  // the centre slot, at viewport x 0.65 of the design screen
constexpr float kSlotSpacing = 0.62f;
constexpr float kPictureLength = 0.42f;  // a car's length on its picture, clear of the arrows between the slots
constexpr int kBarElements = 22;        // the most upgrade levels any car has
// The UI camera draws nothing in front of z 0: faces and backgrounds stand behind, their texts
// and icons between.
constexpr float kFaceZ = 0.06f, kFrontZ = 0.02f, kBackZ = 0.04f;
// The carousel stands behind the stats panel's backdrop (0.08) and at its order: the cars sliding
// off to the left pass under the panel.
constexpr float kCarouselZ = 0.1f;
const Color kButtonGreen{0.2f, 0.62f, 0.25f, 1}, kButtonGrey{0.35f, 0.36f, 0.4f, 1}, kButtonBlue{0.15f, 0.4f, 0.8f, 1},
    kEmptyCell{0.2f, 0.22f, 0.28f, 1};

// One row per location. The later cars of a location are found by adding 1, 2 and so on to
// firstCar, so they need consecutive CarId values.
struct Location {
    const char* scroller;
    const char* label;
    CarId firstCar;
};
// The index is the location's number throughout: entry 0 labels location1 and fills the first
// reference in BuildGaragePage's scrollers array. Reorder the two lists together.
constexpr std::array<Location, UIGaragePage::maxCarSetsNumber> kLocations{{
    {"Cars_EU_Scroller", "EU", CarId::Car_1_europe},
    {"Cars_JP_Scroller", "ASIA", CarId::Car_1_oriental},
    {"Cars_NY_Scroller", "NY", CarId::Car_1_american},
    {"Cars_USA_Scroller", "USA", CarId::Car_1_muscle},
}};

// A solid rectangle centred on the object.
engine::render::SpriteRenderer& Rectangle(GameObject& object, Vec2 size, Color tint, int order) {
    // ingame_art::Fill puts the pivot at the middle of the left edge; without the new pivot the
    // rectangle would start at the object instead of being centred on it.
    engine::render::Sprite sprite = ingame_art::Fill(size.x, size.y);
    sprite.pivot = {0.5f, 0.5f};
    return Picture(object, sprite, order, tint);
}

// The coin and diamond icons and the price of a price button, on the button's face.
void PriceParts(GameObject& button, Vec2 size) {
    // Both icons take the same spot. On a button 0.4 wide they stand at -0.2 + 0.06 = -0.14 and
    // reach to -0.105, while the price label, 0.26 wide around 0.03, begins at -0.10.
    Picture(Node("coin", button, {-size.x / 2 + 0.06f, 0, kFrontZ}), ingame_art::Coin(0.07f), kIcon);
    Picture(Node("diamond", button, {-size.x / 2 + 0.06f, 0, kFrontZ}), ingame_art::Diamond(0.07f), kIcon);
    Label(Node("tfTextfield", button, {0.03f, 0, kFrontZ}), "", 40, size.x - 0.14f, TextAnchor::MiddleCenter);
}

// A release calls the method named by handler on the page's object, so a misspelt name is not
// caught by the compiler. The children coin, diamond and tfTextfield come from PriceParts.
GameObject& PriceButton(GameObject& parent, std::string_view name, Vec3 at, Vec2 size, UIGaragePage& page,
                        std::string_view handler, Color color = kButtonGreen) {
    GameObject& object = FacedButton(parent, name, at, size, color, kFaceZ, 36, kLabel);
    PriceParts(object, size);
    auto& button = *object.getComponent<UIButton>();
    button.onReleaseEvent.AddTarget(&page.gameObject(), std::string(handler));
    button.SetState(UIButton::StateType::Normal);
    return object;
}

// The car drawn from the boxes of its model, seen from its left and a little from the front and
// above, its length kPictureLength.
void DrawCarPicture(GameObject& picture, CarId id) {
    // The model is needed only for its measurements. Its parent is switched off before the model
    // is built, so the model doesn't show in the scene.
    GameObject& scratch = engine::createObject("CarPictureModel");
    scratch.setActive(false);
    GameObject& model = BuildCarTemplate(id, &scratch.transform());
    std::vector<ingame_art::ModelBox> boxes;
    float front = 0, back = 0;
    for (const auto* renderer : model.getComponentsInChildren<engine::render::MeshRenderer>(true)) {
        Vec3 centre;
        // Sums the local positions from the part up to, but not including, the model's root. Only
        // offsets are added: a rotation or scale on a parent in between does not count.
        for (const engine::Transform* t = &renderer->transform(); t && t != &model.transform(); t = t->parent())
            centre += t->localPosition();
        const Vec3 size = renderer->transform().localScale();
        const auto material = renderer->sharedMaterial();
        if (material && material->isTransparent()) continue;  // the shadow and the slipstream, not the car
        boxes.push_back({centre, size, material ? material->color : Color::white()});
        front = std::max(front, centre.z + size.z / 2);
        back = std::min(back, centre.z - size.z / 2);
    }
    // The boxes hold plain values by now, so the model can go. It has to stay until the loop is
    // done, since the loop reads its transforms and materials.
    engine::Engine::current().destroyImmediate(scratch);
    // With the front at 2.0 and the back at -1.6 each box moves by -0.2, giving 1.8 and -1.8.
    // ModelView pivots on the model's origin, so this shift is what centres the car on its slot.
    for (ingame_art::ModelBox& box : boxes) box.centre.z -= (front + back) / 2;  // the car's middle at the slot's
    Picture(Node("view", picture, {0, -0.11f, 0}), ingame_art::ModelView(boxes, kPictureLength), kPanel);
}

// One carousel: five slots a snap apart, the first at the centre, each with its car's picture
// on a turntable's floor.
GameObject& BuildCarousel(GameObject& center, const Location& location) {
    GameObject& object = Node(location.scroller, center, {kCarouselX, -0.02f, kCarouselZ});
    // Kept inactive until the scroller has its limits and all its slots, then switched on at the
    // end.
    object.setActive(false);
    object.addComponent<engine::HitBox2D>(Vec2{1.8f, 0.6f});
    auto& scroller = object.addComponent<UIScroller>();
    scroller.xDragSets = UIScroller::DragActions::Snap;
    scroller.yDragSets = UIScroller::DragActions::Locked;
    // The row moves to the left to bring later cars in, hence the negative start: with five cars
    // it runs from 0, the first car, to -4, the last.
    scroller.snapStartXInterval = -(UIGaragePage::carsPerSet - 1);
    scroller.snapEndXInterval = 0;
    scroller.SetScrollArea({-kSlotSpacing / 2, -0.3f, kSlotSpacing, 0.6f});
    scroller.SetSnapSpace({kSlotSpacing, 0});
    scroller.BeginAddElements();
    for (int slot = 0; slot < UIGaragePage::carsPerSet; ++slot) {
        GameObject& node = Node("Slot" + std::to_string(slot + 1), object, {kSlotSpacing * static_cast<float>(slot), 0, 0});
        Rectangle(Node("Floor", node, {0, -0.12f, 0}), {0.56f, 0.03f}, kTrackTint, kPanel);  // under the car: made first
        const auto id = static_cast<CarId>(static_cast<int>(location.firstCar) + slot);
        DrawCarPicture(Node(carIdName(id), node), id);
        scroller.AddElement(node.transform());
    }
    scroller.EndAddElements();
    scroller.SetTotalArea({-kSlotSpacing / 2, -0.3f, kSlotSpacing * (UIGaragePage::carsPerSet - 0.5f), 0.3f});
    object.setActive(true);
    return object;
}

// A location button's release goes to the button's own object, where UILocationTrigger sits, and
// not to the page as with the other buttons built here.
void BuildLocations(GameObject& center, UIGaragePage& page) {
    GameObject& locations = Node("Locations", center);
    Label(Node("tfGarageTitle", locations, {kCarouselX, 0.78f, 0}), "", 64, 1.6f, TextAnchor::MiddleCenter, kGold);
    GameObject& container = Node("locations_container", locations, {kCarouselX, 0.6f, 0});
    for (int i = 0; i < UIGaragePage::maxCarSetsNumber; ++i) {
        // Centres four buttons on the container: x is -0.51, -0.17, 0.17 and 0.51. The 1.5 is half
        // of 4 - 1 and has to change with the number of sets.
        GameObject& item = Node("location" + std::to_string(i + 1), container, {0.34f * (static_cast<float>(i) - 1.5f), 0, 0});
        UIButton& button = Button(item, {0.3f, 0.12f});
        Rectangle(Node("face", item, {0, 0, kBackZ}), {0.3f, 0.12f}, Color::white(), kPanel);
        Label(Node("label", item, {0, 0, kFrontZ}), kLocations[static_cast<std::size_t>(i)].label, 40, 0.3f,
              TextAnchor::MiddleCenter, {0.05f, 0.05f, 0.1f, 1});
        GameObject& lock = Node("lockGroup", item, {0.11f, 0, kFrontZ});  // inside the button, right of its label
        Picture(Node("star", lock), ingame_art::Star(0.08f), kIcon);
        Label(Node("levelToUnlock", lock, {0, 0, -0.01f}), "", 28, 0.1f, TextAnchor::MiddleCenter, {0, 0, 0, 1});
        item.addComponent<UILocationTrigger>();
        button.onReleaseEvent.AddTarget(&item, "Signal_OnLocationButtonPressed");
        button.SetState(UIButton::StateType::Normal);
    }
    container.addComponent<UIToggleButton>();
    (void)page;
}

// A stat: its label, a bar of cells (each "empty" or "full"), the upgrade button and "maxed".
void BuildInfoBar(GameObject& stats, int bar, UIGaragePage& page) {
    // Rows go down in steps of 0.16: four bars stand at 0.22, 0.06, -0.10 and -0.26, clear of the
    // button that BuildInfoPanel puts at -0.4.
    GameObject& item = Node("CarInfoItem" + std::to_string(bar + 1), stats, {0, 0.22f - 0.16f * static_cast<float>(bar), 0});
    Label(Node("tfDescription", item, {-0.4f, 0.045f, 0}), "", 32, 0.6f, TextAnchor::MiddleLeft);
    GameObject& cells = Node("Bar", item, {-0.4f, -0.03f, 0});
    // 22 cells take 22 * 0.024 = 0.528, so the bar runs from -0.4 to 0.128 and ends left of the
    // upgrade button, whose edge is at 0.23.
    constexpr float cell = 0.024f;
    for (int e = 0; e < kBarElements; ++e) {
        GameObject& element = Node("barElement" + std::to_string(e + 1), cells, {cell * (static_cast<float>(e) + 0.5f), 0, 0});
        Rectangle(Node("empty", element), {cell * 0.8f, 0.05f}, kEmptyCell, kFill);
        Rectangle(Node("full", element), {cell * 0.8f, 0.05f}, kGreen, kFill);
    }
    GameObject& upgrade = FacedButton(item, "GreenButtonSquare", {0.33f, 0, 0}, {0.2f, 0.1f}, kButtonGreen, kFaceZ, 32, kLabel);
    auto& button = *upgrade.getComponent<UIButton>();
    button.disabled = &Node("disabled", upgrade, {0, 0, kFaceZ});
    ui_nodes::Box(*button.disabled, {0.2f, 0.1f, 0.01f}, kButtonGrey);
    // The find must succeed, so this name has to agree with the one FacedButton gives its caption.
    upgrade.transform().find("TextField")->gameObject().setName("tfPrice");  // the caption shows the price
    // The bars share one handler, and the name passed here does not say which bar was pressed.
    button.onReleaseEvent.AddTarget(&page.gameObject(), "Signal_OnStatButtonPressed");
    Label(Node("tfMaxed", item, {0.33f, 0, 0}), "", 32, 0.2f, TextAnchor::MiddleCenter, kGold).gameObject().setActive(false);
}

// A locker over the info panel while the shown location's lot is locked.
void BuildLockers(GameObject& info, UIGaragePage& page) {
    // The lockers are siblings of StatsPanel around the same origin and would overlap one another,
    // so each starts hidden.
    GameObject& comingSoon = Node("ComingSoon", info);
    Label(Node("tfText", comingSoon), "Coming soon", 48, 0.9f, TextAnchor::MiddleCenter, kGold);
    comingSoon.setActive(false);

    GameObject& plain = Node("ParkingLotLocked", info);
    Label(Node("tfGarageTitle", plain, {0, 0.15f, 0}), "", 40, 0.9f, TextAnchor::MiddleCenter);
    PriceButton(plain, "BuyParkingLotButton", {0, -0.05f, 0}, {0.4f, 0.13f}, page, "Signal_OnBuyParkingLotReleased");
    plain.setActive(false);

    Node("ParkingLotLockedWeb", info).setActive(false);

    GameObject& xp = Node("ParkingLotLockedXP", info);
    Label(Node("tfXPTitle", xp, {0, 0.25f, 0}), "", 36, 0.9f, TextAnchor::MiddleCenter);
    Picture(Node("star", xp, {0, 0.1f, kBackZ}), ingame_art::Star(0.18f), kIcon);
    Label(Node("tfXP", xp, {0, 0.1f, kFrontZ}), "", 44, 0.2f, TextAnchor::MiddleCenter, {0, 0, 0, 1});
    Label(Node("tfXPText", xp, {0, -0.05f, 0}), "", 36, 0.9f, TextAnchor::MiddleCenter);
    Label(Node("tfBuyFor", xp, {0, -0.17f, 0}), "", 32, 0.9f, TextAnchor::MiddleCenter);
    // Laid out by hand with the numbers PriceParts gives a button 0.4 wide: icons at -0.14, a
    // label 0.26 wide at 0.03. A change of layout there has to be repeated here.
    GameObject& buyFor = FacedButton(xp, "BuyParkingLotButton", {0, -0.3f, 0}, {0.4f, 0.13f}, kButtonBlue, kFaceZ, 32, kLabel);
    Picture(Node("coin", buyFor, {-0.14f, 0, kFrontZ}), ingame_art::Coin(0.07f), kIcon);
    Picture(Node("diamond", buyFor, {-0.14f, 0, kFrontZ}), ingame_art::Diamond(0.07f), kIcon);
    Label(Node("tfTextfield", buyFor, {0.03f, 0, kFrontZ}), "", 40, 0.26f, TextAnchor::MiddleCenter);
    auto& buyForButton = *buyFor.getComponent<UIButton>();
    buyForButton.onReleaseEvent.AddTarget(&page.gameObject(), "Signal_OnBuyParkingLotForDiamondsReleased");
    buyForButton.SetState(UIButton::StateType::Normal);
    xp.setActive(false);
}

void BuildInfoPanel(GameObject& garage, UIGaragePage& page) {
    GameObject& left = Node("LeftCenterAnchor", garage, {-0.95f, -0.05f, 0});
    GameObject& info = Node("InfoPanel", left);
    Backdrop(Node("bg", info, {0, 0, 0.08f}), {1.05f, 0.95f});
    GameObject& stats = Node("StatsPanel", info);
    Label(Node("tfCarName", stats, {0, 0.38f, 0}), "", 52, 0.95f, TextAnchor::MiddleCenter, kGold);
    for (int bar = 0; bar < UIGaragePage::infoBarNum; ++bar) BuildInfoBar(stats, bar, page);
    GameObject& all = PriceButton(stats, "BuyAllUpgrades", {0.22f, -0.4f, 0}, {0.5f, 0.11f}, page,
                                  "Signal_OnBuyAllUpgradesReleased");
    Label(Node("label", stats, {-0.26f, -0.4f, 0}), "All upgrades", 32, 0.4f, TextAnchor::MiddleCenter);
    // This button shows its price in a label of its own. The text and the diamond that PriceButton
    // made are hidden, or they would lie over this label and the coin.
    Label(Node("tfPrice", all, {0.03f, 0, kFrontZ}), "", 36, 0.36f, TextAnchor::MiddleCenter);
    all.transform().find("tfTextfield")->gameObject().setActive(false);
    all.transform().find("diamond")->gameObject().setActive(false);
    BuildLockers(info, page);
}

// Three panels for one place, so all of them start hidden. The button names do not tell the
// action: in purchaseUnlockedCar it is PurchaseButton2 that calls Signal_OnBuyCarButtonPressed,
// while PurchaseButton calls the alternative handler.
void BuildPurchasePanels(GameObject& center, UIGaragePage& page) {
    const Vec3 below{kCarouselX, -0.5f, 0};
    GameObject& purchase = Node("purchaseCar", center, below);
    PriceButton(purchase, "PurchaseButton", {}, {0.44f, 0.14f}, page, "Signal_OnBuyCarButtonPressed");
    purchase.setActive(false);

    GameObject& lockedPanel = Node("LockedPanel", center, below);
    GameObject& locked = Node("purchaseLockedCar", lockedPanel);
    PriceButton(locked, "PurchaseButton", {-0.32f, 0, 0}, {0.4f, 0.13f}, page, "Signal_OnBuyCarButtonPressed", kButtonBlue);
    Label(Node("tfBuyLabel", locked), "", 32, 0.2f, TextAnchor::MiddleCenter);
    PriceButton(locked, "PurchaseButtonCoins", {0.32f, 0, 0}, {0.4f, 0.13f}, page, "Signal_OnBuyCarButtonPressed");
    // The level's star leads the row, clear of the sentence above it.
    constexpr Vec3 kStarAt{-0.62f, 0, 0};
    GameObject& star = Node("Star", locked, {kStarAt.x, kStarAt.y, kBackZ});
    Picture(star, ingame_art::Star(0.16f), kIcon);
    // The label is a child of the star, so its depth is relative: 0.02 - 0.04 = -0.02 brings it to
    // kFrontZ, in front of the star.
    Label(Node("tfLevelValue", star, {0, 0, kFrontZ - kBackZ}), "", 40, 0.16f, TextAnchor::MiddleCenter, {0, 0, 0, 1});
    page.StarObject = &star;
    // The two effect objects hang beside purchaseLockedCar, not in it, so hiding that leaves them
    // alone. It sits at the panel's origin, so kStarAt means the same point for them as for the
    // star.
    page.LockAnimationBump = &Node("LockAnimationBump", lockedPanel, kStarAt);
    page.LockAnimationUnlock = &Node("LockAnimationUnlock", lockedPanel, kStarAt);
    Picture(*page.LockAnimationUnlock, ingame_art::Glow(0.3f), kIcon + 1, kGold);
    page.LockAnimationUnlock->setActive(false);
    lockedPanel.setActive(false);

    GameObject& unlocked = Node("purchaseUnlockedCar", center, below);
    PriceButton(unlocked, "PurchaseButton", {-0.32f, 0, 0}, {0.4f, 0.13f}, page, "Signal_OnBuyAlternativeCarButtonPressed");
    Label(Node("tfOrLabel", unlocked), "", 32, 0.2f, TextAnchor::MiddleCenter);
    PriceButton(unlocked, "PurchaseButton2", {0.32f, 0, 0}, {0.4f, 0.13f}, page, "Signal_OnBuyCarButtonPressed",
                kButtonBlue);
    unlocked.setActive(false);

    Node("CarRentTimer", center).setActive(false);
    GameObject& buyText = Node("buyCarText", center, {kCarouselX, -0.34f, 0});
    Label(buyText, "", 32, 1.4f, TextAnchor::MiddleCenter);
    page.buyCarText = &buyText;
    GameObject& unlockText = Node("unlockCarText", center, {kCarouselX, -0.34f, 0});
    Label(unlockText, "", 28, 1.6f, TextAnchor::MiddleCenter);
    page.unlockCarText = &unlockText;
}

void BuildPlayButton(GameObject& garage, UIGaragePage& page) {
    GameObject& anchor = Path(garage, "AnchorBottomRight");
    GameObject& play = FacedButton(anchor, "PlayButton", {}, {0.46f, 0.18f}, kOrange, kFaceZ, 56, kLabel);
    auto& button = *play.getComponent<UIButton>();
    button.onReleaseEvent.AddTarget(&page.gameObject(), "Signal_OnPlayRelease");
    button.SetState(UIButton::StateType::Normal);
    GameObject& enabled = Node("Arrow_enable", play, {0.18f, 0, kFrontZ});
    engine::render::Sprite arrow = ingame_art::Arrow(0.08f);
    // ingame_art::Arrow points left; the scale of -1 on x mirrors it to point right.
    Picture(enabled, arrow, kIcon).transform().setLocalScale({-1, 1, 1});
    GameObject& disabled = Node("Arrow_disable", play, {0.18f, 0, kFrontZ});
    Picture(disabled, arrow, kIcon, kButtonGrey).transform().setLocalScale({-1, 1, 1});
    disabled.setActive(false);
}

// The upgrade effect: a glow over the bar's new cell, copied for each upgrade.
void BuildUpgradeEffect(GameObject& garage, UIGaragePage& page) {
    GameObject& effect = Node("BarElementAnimPrefab", garage);
    Picture(effect, ingame_art::Glow(0.09f), kFlyer, kGreen);
    effect.setActive(false);
    page.BarElementAnimPrefab = &effect;
}

}  // namespace

void BuildGaragePage(UIGaragePage& page) {
    GameObject& garage = page.gameObject();
    GameObject& center = Path(garage, "AnchorCenter");
    BuildLocations(center, page);
    // In the order of kLocations. These are pointers to the page's own fields, so the loop below
    // fills the page and not a local copy.
    std::array<engine::Ref<GameObject>*, UIGaragePage::maxCarSetsNumber> scrollers{
        &page.Cars_EU_Scroller, &page.Cars_JP_Scroller, &page.Cars_NY_Scroller, &page.Cars_USA_Scroller};
    for (std::size_t set = 0; set < kLocations.size(); ++set) *scrollers[set] = &BuildCarousel(center, kLocations[set]);
    BuildInfoPanel(garage, page);
    BuildPurchasePanels(center, page);
    BuildPlayButton(garage, page);
    BuildUpgradeEffect(garage, page);
    page.missionPanel = &BuildMissionPanel(Node("MissionPanel", garage, {0.55f, -0.42f, 0})).gameObject();
    Node("InvisibleButtonRightWeb", garage).setActive(false);
    Node("InvisibleButtonLeftWeb", garage).setActive(false);
}
