/*
 * Builds the trucks page's objects in code: hidden display trucks, a scroller with tap areas at
 * its sides, the buy panel, the lock panel, two further price buttons, a title and a play button.
 * Buttons are tied to their handlers by object and method name, and the parts the page works with
 * are handed to it as raw pointers in its fields. The builders run in a set order, because the
 * lock panel and buy buttons send their events to the buy panel's object, which has to exist
 * first. Most captions and prices start empty.
 */
#include "content/ui/TrucksPageObjects.h"

#include <string>

#include "content/environments/Materials.h"
#include "content/traffic/TruckTemplates.h"
#include "content/ui/UINodes.h"
#include "game/ui/pages/UIBuyPopup.h"
#include "game/ui/pages/UITrucksPage.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UIScroller.h"

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using namespace ui_nodes;

namespace {

// Depths within the page, where a smaller z lies nearer the viewer: the panel at 0.4, a button's
// face before it at 0.38, text before both at 0.35.
constexpr float kPanelZ = 0.4f, kFaceZ = 0.38f, kTextZ = 0.35f;
constexpr int kTextOrder = 30;
const Color kBuyGreen{0.1f, 0.5f, 0.15f, 1};
const Color kCoinsBlue{0.15f, 0.3f, 0.6f, 1};

// The handler is given by name, so the compiler does not check its spelling, and renaming a method
// means changing the string here too. `button` must already carry a UIButton.
void Bind(GameObject& button, GameObject& target, const char* method) {
    button.getComponent<UIButton>()->onReleaseEvent.AddTarget(&target, method);
}

// A price button: its price "PriceTextField" (or `priceName`) beside the coin and diamond icons.
GameObject& PriceButton(GameObject& parent, std::string_view name, Vec3 at, Color color, std::string_view priceName,
                        std::string_view iconsPath) {
    GameObject& button = FacedButton(parent, name, at, {0.42f, 0.14f}, color, kFaceZ, 40, kTextOrder);
    button.getComponent<UIButton>()->inputLayer = 1;  // a price wins over the carousel's tap areas
    // The z offset is 0.35 - 0.38 - 0.03 = -0.06, so on a button at depth 0.35 the price stands at
    // 0.29, in front of the face at 0.38. This label is separate from the caption "TextField" that
    // FacedButton makes, which stays empty here.
    Label(Node(priceName, button, {-0.05f, 0, kTextZ - kFaceZ - 0.03f}), "", 40, 0.3f, TextAnchor::MiddleCenter)
        .sortingOrder = kTextOrder;
    // An empty path hangs the icons on the button itself; "Currency" puts them below a child node
    // of that name.
    GameObject& icons = iconsPath.empty() ? button : Path(button, iconsPath);
    // Coin and diamond share one spot and one drawing order, so a price reads clearly while just
    // one of them is active. That choice is not made here.
    Picture(Node("coin", icons, {0.15f, 0, -0.05f}), ingame_art::Coin(0.09f), kTextOrder);
    Picture(Node("diamond", icons, {0.15f, 0, -0.05f}), ingame_art::Diamond(0.09f), kTextOrder);
    return button;
}

void BuildDisplayTemplates(UITrucksPage& page) {
    GameObject& holder = engine::createObject("DisplayTemplates", &page.transform());
    // The inactive holder keeps the trucks below it out of sight, though each truck's own active
    // flag is left alone.
    holder.setActive(false);
    Materials materials;
    for (int i = 0; i < UnlockingManager::specialCarsNumber; ++i) {
        auto kind = TruckKind(DurvantObjectsPool::ObjectType::TruckTransform, holder.transform(), materials);
        // The kind's first prefab is the one used, so TruckKind has to yield at least one.
        GameObject* truck = kind.obj_Prefab.front().get();
        std::string name = "SpecialVehicle";
        name += std::to_string(i);
        truck->setName(name);
        // Names count from 0 in step with the list: with an empty list at the start,
        // "SpecialVehicle2" is entry 2.
        page.specialCarList.push_back(truck);
    }
}

void BuildScroller(UITrucksPage& page) {
    GameObject& center = Node("AnchorCenter", page.gameObject());
    GameObject& scroller = Node("VehiclesScroller", center, {0, 0, 0});
    scroller.addComponent<engine::HitBox2D>();
    auto& component = scroller.addComponent<UIScroller>();
    component.xDragSets = UIScroller::DragActions::Snap;
    component.yDragSets = UIScroller::DragActions::Locked;
    // The first and third values, -1.5 and 3, match the design screen's left edge and full width.
    component.SetScrollArea({-1.5f, -0.7f, 3.0f, 1.2f});
    GameObject& pageObject = page.gameObject();
    // The areas lie around x = (-0.55 + 1.25) / 2 = 0.35 rather than 0, since the buy panel takes
    // up the left of the page. They hang on the page, not the scroller, and their "normal" picture
    // stays empty, so they take taps unseen.
    for (const auto& [name, x, method] :
         {std::tuple{"InvisibleButtonLeft", -0.55f, "Signal_OnInvisibleButtonLeftRelease"},
          std::tuple{"InvisibleButtonRight", 1.25f, "Signal_OnInvisibleButtonRightRelease"}}) {
        GameObject& tap = Node(name, pageObject, {x, -0.1f, 0.45f});
        Button(tap, {0.45f, 0.8f});
        Bind(tap, pageObject, method);
    }
    // Plain named nodes without a hit box or button, so they take no taps.
    for (const char* web : {"InvisibleButtonRightWeb", "InvisibleButtonLeftWeb"}) Node(web, pageObject);
}

// The panel's duration bar: ten elements, each an empty and a full box.
void BuildDurationBar(GameObject& info) {
    GameObject& bar = Node("Bar", info, {-0.36f, 0.0f, kTextZ});
    for (int k = 1; k <= UITrucksPage::kMaxDurationLevel; ++k) {
        std::string name = "barElement";
        name += std::to_string(k);
        // Names count from 1 but places from 0, so "barElement1" stands at the bar's origin. The
        // step of 0.062 leaves a gap of 0.012 between boxes 0.05 wide.
        GameObject& element = Node(name, bar, {0.062f * static_cast<float>(k - 1), 0, 0});
        Box(Node("empty", element), {0.05f, 0.07f, 0.01f}, {0.15f, 0.15f, 0.2f, 1});
        // The full box is 0.005 nearer and of equal size, so it covers the empty one; hiding it
        // lets the empty one show.
        Box(Node("full", element, {0, 0, -0.005f}), {0.05f, 0.07f, 0.01f}, palette::kGold);
    }
}

void BuildBuyPanel(UITrucksPage& page) {
    // Path makes the two anchors above the panel at the origin, so the position set next is in
    // effect relative to the page. BuildLockAndBuyButtons finds the panel by this same path, so
    // both strings must change together.
    GameObject& buyPopup = Path(page.gameObject(), "LeftCenterAnchor/InfoPanel/BuyPopup");
    buyPopup.transform().setLocalPosition({-0.95f, 0.05f, 0});
    Box(Node("Panel", buyPopup, {0, 0, kPanelZ}), {1.0f, 1.15f, 0.01f}, {0.08f, 0.12f, 0.25f, 0.9f});
    Label(Node("nameTextField", buyPopup, {-0.45f, 0.47f, kTextZ}), "", 56, 0.9f, TextAnchor::MiddleLeft, palette::kGold);
    UITextField& descr = Label(Node("descrTextField", buyPopup, {-0.45f, 0.3f, kTextZ}), "", 30, 0.9f, TextAnchor::MiddleLeft);
    descr.wordWrap = true;
    UITextField& prices =
        Label(Node("descrTextField2", buyPopup, {-0.45f, 0.05f, kTextZ}), "", 28, 0.9f, TextAnchor::MiddleLeft);
    prices.wordWrap = true;
    GameObject& buyRow = Node("BuyPanel", buyPopup, {0, -0.3f, 0});
    Label(Node("buyTextField", buyRow, {-0.45f, 0, kTextZ}), "", 30, 0.4f, TextAnchor::MiddleLeft);
    GameObject& buy = PriceButton(buyRow, "BuyButton", {0.2f, 0, kTextZ}, kBuyGreen, "PriceTextField", "Currency");
    // The target is the object, not a component, which is why it can be bound before UIBuyPopup is
    // added further down.
    Bind(buy, buyPopup, "Signal_OnBuyReleased");
    GameObject& upgrade = Node("UpgradePanel", buyPopup, {0, -0.1f, 0});
    Label(Node("tfTextLabel", upgrade, {-0.45f, 0.1f, kTextZ}), "", 32, 0.5f, TextAnchor::MiddleLeft);
    GameObject& info = Node("InfoItem", upgrade, {0, -0.02f, 0});
    BuildDurationBar(info);
    GameObject& upgradeButton =
        PriceButton(info, "UpgradeButton", {0.2f, -0.22f, kTextZ}, kBuyGreen, "tfTextfield", "");
    Bind(upgradeButton, buyPopup, "Signal_OnUpdateReleased");
    auto& panel = buyPopup.addComponent<UIBuyPopup>();
    GameObject& maxed = Node("MaxedOutText", info, {0.2f, -0.22f, kTextZ});
    panel.MaxedOutText = &Label(maxed, "", 40, 0.42f, TextAnchor::MiddleCenter, palette::kGreen);
    maxed.setActive(false);  // shown in place of the upgrade button at the top level
    GameObject& infoButton = FacedButton(buyPopup, "InfoButton", {0.38f, 0.47f, kTextZ}, {0.14f, 0.14f},
                                         {0.2f, 0.35f, 0.7f, 1}, kFaceZ, 40, kTextOrder);
    infoButton.transform().find("TextField")->gameObject().getComponent<UITextField>()->text = std::string(1, 'i');  // not a literal: GCC 12 warns falsely on it
    Bind(infoButton, buyPopup, "Signal_OnInfoReleased");
    page.InfoItem = &info;
}

// The lock panel (level star, main price, alternative price) and the two buy buttons of a
// vehicle the player may buy; both forward to the buy panel's handlers.
void BuildLockAndBuyButtons(UITrucksPage& page) {
    GameObject& pageObject = page.gameObject();
    // Relies on BuildBuyPanel having run: the result of the find is dereferenced at once.
    GameObject& panelObject = pageObject.transform().find("LeftCenterAnchor/InfoPanel/BuyPopup")->gameObject();
    GameObject& lock = Node("LockItem", pageObject);
    GameObject& locked = Node("BuyPanelLocked", lock);
    Box(Node("Panel", locked, {0, 0.05f, kPanelZ}), {0.56f, 0.72f, 0.01f}, {0.08f, 0.12f, 0.25f, 0.9f});
    GameObject& star = Node("Star", locked, {0, 0.26f, kTextZ});
    // One order below the level number, which is thus drawn over the star.
    Picture(star, ingame_art::Star(0.2f), kTextOrder - 1);
    Label(Node("tfLevelValue", star, {0, 0, -0.01f}), "", 44, 0.2f, TextAnchor::MiddleCenter).sortingOrder = kTextOrder;
    Bind(PriceButton(locked, "PurchaseButton", {0, 0.05f, kTextZ}, kBuyGreen, "tfTextfield", ""), panelObject,
         "Signal_OnBuyReleased");
    page.OrText = &Label(Node("OrText", locked, {0, -0.08f, kTextZ}), "", 30, 0.3f, TextAnchor::MiddleCenter);
    Bind(PriceButton(locked, "PurchaseButtonCoins", {0, -0.21f, kTextZ}, kCoinsBlue, "tfTextfield", ""), panelObject,
         "Signal_OnBuyAlternativeReleased");
    GameObject& bump = Node("LockAnimationBump", lock, {0.22f, 0.3f, kTextZ});
    Picture(bump, ingame_art::Glow(0.12f), kTextOrder, palette::kRed);
    GameObject& unlock = Node("LockAnimationUnlock", lock, {0.22f, 0.3f, kTextZ});
    Picture(unlock, ingame_art::Glow(0.18f), kTextOrder, palette::kGreen);
    page.lockItem = &lock;
    page.BuyPanelLocked = &locked;
    page.LockAnimationBump = &bump;
    page.LockAnimationUnlock = &unlock;

    GameObject& buttons = Node("BuyButtons", pageObject);
    // The buttons stand at y = 0.13 and -0.13 and are 0.14 high, which leaves 0.12 between them
    // for the "or" text at 0.
    page.buyNormal = &PriceButton(buttons, "BuyNormal", {0, 0.13f, kTextZ}, kBuyGreen, "PriceTextField", "Currency");
    page.OrTextBuyButtons = &Label(Node("OrText", buttons, {0, 0, kTextZ}), "", 30, 0.3f, TextAnchor::MiddleCenter);
    page.buyAlternative =
        &PriceButton(buttons, "BuyAlternative", {0, -0.13f, kTextZ}, kCoinsBlue, "PriceTextField", "Currency");
    Bind(*page.buyNormal, panelObject, "Signal_OnBuyReleased");
    Bind(*page.buyAlternative, panelObject, "Signal_OnBuyAlternativeReleased");
    page.buyButtons = &buttons;
}

}  // namespace

// BuildBuyPanel has to come before BuildLockAndBuyButtons, which looks up its panel. The page must
// already sit on its object, as the parts are hung below that object and stored in the page's
// fields.
void BuildTrucksPage(UITrucksPage& page) {
    GameObject& pageObject = page.gameObject();
    BuildDisplayTemplates(page);
    BuildScroller(page);
    BuildBuyPanel(page);
    BuildLockAndBuyButtons(page);
    Label(Path(pageObject, "AnchorBottomRight/tfGarageTitle"), "", 30, 1.4f, TextAnchor::MiddleCenter)
        .transform()
        .setLocalPosition({0.4f, -kHalfHeight + 0.42f, kTextZ});
    // With the half sizes 1.5 and 1 the centre is at (1.15, -0.78), so the face ends 0.1 short of
    // the design screen's right edge and 0.13 above its bottom.
    GameObject& play = FacedButton(pageObject, "PlayButton", {kHalfWidth - 0.35f, -kHalfHeight + 0.22f, kTextZ},
                                   {0.5f, 0.18f}, kBuyGreen, kFaceZ, 48, kTextOrder);
    play.transform().find("TextField")->gameObject().getComponent<UITextField>()->text = "Garage";
    Bind(play, pageObject, "Signal_OnPlayRelease");
    GameObject& effect = Node("BarEffect", pageObject);
    Picture(effect, ingame_art::Glow(0.12f), kTextOrder + 1, palette::kGold);
    // Kept inactive because it serves as a template; the page gets a pointer to it below.
    effect.setActive(false);
    page.barEffectTemplate = &effect;
}
