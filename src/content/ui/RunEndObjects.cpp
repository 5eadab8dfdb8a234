#include "content/ui/RunEndObjects.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "content/ui/IngameArt.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UISaveMeItem.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Font.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using ui_nodes::Box;
using ui_nodes::Node;
namespace render = engine::render;

// The popup stands at z -0.1 under the UI root: these local depths put the panel at 0.3 and its
// texts and buttons in front of it, all between the UI camera's planes (0 and 1).
constexpr float kPanelZ = 0.4f, kFaceZ = 0.38f, kTextZ = 0.35f;
constexpr int kTextOrder = 30;
constexpr float kIconRoom = 0.12f;  // beside a price, for its currency icon

const render::Color kWhite{1, 1, 1, 1}, kGold{1, 0.82f, 0.2f, 1};

void Picture(GameObject& object, render::Sprite sprite) {
    object.addComponent<render::SpriteRenderer>(std::move(sprite)).sortingOrder = kTextOrder;
}

// A centred text in a box of `width`.
UITextField& Text(GameObject& object, int size, float width = 1.2f, render::Color color = kWhite) {
    auto& field = object.addComponent<UITextField>();
    field.font = render::defaultFont();
    field.size = size;
    field.color = color;
    field.alignment = render::TextAnchor::MiddleCenter;
    field.width = width;
    field.height = 0.2f;
    field.pivot = {width / 2, 0.1f};
    field.sortingOrder = kTextOrder;
    return field;
}

// A button that shows the price with the coin or the diamond beside it. Its faces are
// nine-slices, which the price resizes around itself with room for the icon on the right; the
// row then puts the icon there.
GameObject& PriceButton(GameObject& row, std::string_view name, render::Color face) {
    constexpr engine::Vec2 kSize{0.5f, 0.16f};
    constexpr float kPixelsPerUnit = 320;
    GameObject& object = Node(name, row, {0.35f, -0.38f, kTextZ});
    UIButton& button = ui_nodes::Button(object, kSize);
    button.minSize = {kSize.x * kPixelsPerUnit, kSize.y * kPixelsPerUnit};
    button.resizeOffset.left = button.resizeOffset.right = 20;
    button.resizeOffset.right += kIconRoom * kPixelsPerUnit;
    // The panel art is grey inside: the tint is brightened so that the face shows the colour.
    constexpr float kArtGrey = 0.55f;
    const auto faceAt = [&](GameObject& at, render::Color colour) {
        at.transform().setLocalPosition({0, 0, kFaceZ - kTextZ});
        const render::Color tint{std::min(1.0f, colour.r / kArtGrey), std::min(1.0f, colour.g / kArtGrey),
                                 std::min(1.0f, colour.b / kArtGrey), colour.a};
        ui_nodes::Slice(at, ingame_art::Panel(), kSize, {kSize.x / 2, kSize.y / 2}, tint, kTextOrder - 5);
    };
    faceAt(*button.normal, face);
    GameObject& pressed = Node("pressed", object);
    faceAt(pressed, {face.r * 0.6f, face.g * 0.6f, face.b * 0.6f, face.a});
    pressed.setActive(false);
    button.onHover = button.normal.get();
    button.onPressed = &pressed;
    // Left of the middle by half the icon's room: the button grows around both.
    UITextField& price = Text(Node("TextField", object, {-kIconRoom / 2, 0, kFaceZ - kTextZ - 0.02f}), 44, 0.34f);
    price.resizeButton = true;
    Picture(Node("coinsIcon", object, {0.16f, 0, -0.03f}), ingame_art::Coin(0.11f));
    Picture(Node("diamondIcon", object, {0.16f, 0, -0.03f}), ingame_art::Diamond(0.11f));
    return object;
}

// One offer row: the panel, the title, the three pictures with the seconds, the countdown bar,
// the buy and the free-video buttons with the price and its currency, and the buttons that skip.
// Colours the screenshot test looks for: the panel's blue, the bar's orange, the buy button's
// green and the skip button's red.
GameObject& SaveMeRowTemplate(UISaveMePopup& popup) {
    GameObject& row = Node("SaveMeRowTemplate", popup.gameObject(), {});
    row.setActive(false);
    Box(Node("Panel", row, {0, 0, kPanelZ}), {1.6f, 1.1f, 0.01f}, {0.12f, 0.22f, 0.45f, 1});
    Text(Node("tfKeepRunning", row, {0, 0.38f, kTextZ}), 56, 1.4f, kGold);
    Text(Node("tfSecs", row, {0.2f, 0.13f, kTextZ}), 72, 0.6f);
    Picture(Node("hand", row, {-0.2f, 0.13f, kTextZ}), ingame_art::Hand(0.26f));
    Picture(Node("turbo", row, {-0.2f, 0.13f, kTextZ}), ingame_art::Bolt(0.26f));
    Picture(Node("crono", row, {-0.2f, 0.13f, kTextZ}), ingame_art::Clock(0.26f));
    GameObject& bar = Node("Time", row, {0, -0.16f, kTextZ});
    Box(Node("bar_orange_bg", Node("Bar", bar, {}), {}), {1.2f, 0.05f, 0.01f}, {1, 0.55f, 0.1f, 1});
    PriceButton(row, "BuyButton", {0.1f, 0.5f, 0.15f, 1});
    GameObject& video = PriceButton(row, "VideoButton", {0.45f, 0.2f, 0.55f, 1});
    Text(Node("FreeVideoText", video, {-0.19f, 0, -0.03f}), 24, 0.1f, kGold);  // on the face, left of the price
    ui_nodes::FacedButton(row, "SkipButton", {-0.35f, -0.38f, kTextZ}, {0.5f, 0.16f}, {0.45f, 0.12f, 0.12f, 1},
                          kFaceZ, 36, kTextOrder);
    Text(Node("tfSkipWeb", Node("SkipButtonWeb", row, {-0.35f, -0.38f, kTextZ})), 36, 0.5f);
    ui_nodes::FacedButton(row, "BackButton", {-0.35f, -0.38f, kTextZ}, {0.5f, 0.16f}, {0.45f, 0.12f, 0.12f, 1},
                          kFaceZ, 36, kTextOrder);
    GameObject& opponent = Node("OpponentPopup", row, {0, 0.72f, 0});
    Box(Node("Panel", opponent, {0, 0, kPanelZ}), {1.6f, 0.3f, 0.01f}, {0.08f, 0.12f, 0.25f, 1});
    Picture(Node("Picture", opponent, {-0.65f, 0, kTextZ}), {});  // the rival's picture
    Text(Node("tfName", opponent, {-0.2f, 0.06f, kTextZ}), 36, 0.7f, kGold);
    Text(Node("tfScore", opponent, {-0.2f, -0.07f, kTextZ}), 32, 0.7f);
    Text(Node("tfMetersMore", opponent, {0.45f, 0.06f, kTextZ}), 28, 0.7f);
    Text(Node("tfBeat", opponent, {0.45f, -0.07f, kTextZ}), 28, 0.7f, kGold);
    row.addComponent<UISaveMeItem>();
    return row;
}

}  // namespace

// A distance flyer: its "TextLabel" slides `inwards` from the screen's edge where it starts.
GameObject& DistanceFlyer(UISaveMePopup& popup, std::string_view name, float inwards) {
    GameObject& flyer = Node(name, popup.gameObject(), {0, 0, kTextZ});
    GameObject& label = Node("TextLabel", flyer);
    Text(label, 44, 1.3f, kGold).dynamic = true;  // it moves with its animation
    auto clip = std::make_shared<engine::render::AnimationClip>(std::string(name));
    clip->track(engine::render::AnimatedProperty::LocalPosition).key(0, Vec3{}).key(0.35f, Vec3{inwards, 0, 0});
    auto& animation = label.addComponent<engine::render::Animation>();
    animation.playAutomatically = false;
    animation.addClip(clip);
    flyer.setActive(false);
    return flyer;
}

void BuildSaveMeContent(UISaveMePopup& popup) {
    popup.rowTemplate = &SaveMeRowTemplate(popup);
    popup.bestObj = &DistanceFlyer(popup, "BestMetersFlyer", 0.8f);
    popup.metersObj = &DistanceFlyer(popup, "YourMetersFlyer", -0.8f);
    popup.onShow.AddTarget(&popup.gameObject(), "OnLaunchBestMetersFlyer");
    popup.onShow.AddTarget(&popup.gameObject(), "OnLaunchYourMetersFlyer");
}

// A dark panel behind the figures keeps them readable over whatever the final camera shows; its
// top leaves room above the record line and the share button.
void BuildRewardFigures(GameObject& animAnchor) {
    Box(Node("Panel", animAnchor, {0, 0.13f, 0.55f}), {1.9f, 1.2f, 0.01f}, {0.08f, 0.12f, 0.25f, 1});
    GameObject& meters = Node("Meters", animAnchor, {0, 0.38f, 0.5f});
    Text(Node("NewRecord", meters, {0, 0.2f, 0}), 56, 1.4f, kGold);
    Text(Node("LabelTextField", meters, {-0.4f, 0, 0}), 44, 0.9f);
    Text(Node("ValueTextField", meters, {0.45f, 0, 0}), 64, 0.8f);
    Text(Node("BestLabelTextField", meters, {-0.4f, -0.22f, 0}), 40, 0.9f);
    Text(Node("BestValueTextField", meters, {0.45f, -0.22f, 0}), 48, 0.8f);
    GameObject& coins = Node("Coins", animAnchor, {0, -0.02f, 0.5f});
    Text(Node("LabelTextField", coins, {-0.4f, 0, 0}), 44, 0.9f);
    Text(Node("ValueTextField", coins, {0.45f, 0, 0}), 64, 0.8f, kGold);
}
