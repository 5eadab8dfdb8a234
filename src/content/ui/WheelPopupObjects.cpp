/*
 * Builds the prize wheel popup and the popup that shows what was won. The wheel is a physics body
 * on a hinge that carries slices, lights and pins, and beside it hangs a pointer on a limited
 * hinge of its own, which the pins knock aside as they pass. Slices, pins, dots and the painted
 * face take their angles from the same constants, so they must change together. The popup receives
 * pointers to the parts it drives, handlers bound by name, and a state machine on its own object
 * that starts with the dots.
 */
#include "content/ui/WheelPopupObjects.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/ui/IngameArt.h"
#include "content/ui/PopupParts.h"
#include "content/ui/UINodes.h"
#include "core/FiniteStateMachine.h"
#include "game/ui/popups/UIWheelActiveElement.h"
#include "game/ui/popups/UIWheelArrow.h"
#include "game/ui/popups/UIWheelFeedbackPopup.h"
#include "game/ui/popups/UIWheelItem.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "platform/codec/Image.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using ui_nodes::Label;
using ui_nodes::Node;
using ui_nodes::Picture;

// Local depths under the popup (which stands at z -0.1): panel, wheel face, its lights and
// icons, the pointer and the texts, all inside the UI camera's range.
constexpr float kPanelZ = 0.42f, kFaceZ = 0.4f, kLightZ = 0.39f, kIconZ = 0.38f, kPointerZ = 0.37f, kTextZ = 0.35f;
// A higher order is drawn on top, so these rise as the depths above fall: face, lights, icons,
// pointer, texts.
constexpr int kFaceOrder = 20, kLightOrder = 21, kIconOrder = 22, kPointerOrder = 24, kTextOrder = 30;

constexpr float kRadius = 0.62f;  // the wheel's face
constexpr engine::Vec3 kWheelAt{-0.42f, -0.08f, 0};
// Slice k is under the pointer while the wheel's angle lies within 22.5 degrees of k x 45 + 18:
// its centre sits at 72 - 45 k degrees on the wheel. Dot n sits at 87 - 15 n degrees, so the
// boundary dot 3k + 2 comes under the pointer as slice k does.
constexpr float kSliceCentreDegrees = 72, kFirstDotDegrees = 87;
constexpr float kArrowHinge = kRadius + 0.1f;  // the pointer hangs above the rim
// A pin stands on each slice boundary, inside the ring of dots. The pointer's tip reaches into
// the pins' ring at rest: a passing pin pushes it some 30 degrees aside and slips past before
// the pointer reaches its 40-degree limit, and the pull-back brings it home.
constexpr float kPinRing = 0.92f * kRadius, kPinRadius = 0.02f;
// At rest the tip's lowest point is 0.72 - 0.13 - 0.02 = 0.57 from the wheel's centre, and a pin
// reaches out to 0.5704 + 0.02 = 0.5904. That overlap of about 0.02 is what lets a pin catch the
// pointer; a change to the radius, hinge or lengths must keep it small but above zero.
constexpr float kTipLength = 0.13f, kTipRadius = 0.02f;
constexpr float kPointerSwingDegrees = 40;

const Color kSliceA{0.13f, 0.27f, 0.62f, 1}, kSliceB{0.42f, 0.16f, 0.55f, 1}, kRim{0.95f, 0.78f, 0.2f, 1};

float Radians(float degrees) { return degrees * engine::kDegToRad; }
// Angles run counter-clockwise from the right, so the pointer's place at the top is 90 degrees.
// The depth passes through unchanged and is relative to the parent.
engine::Vec3 OnWheel(float degrees, float radius, float z) {
    return {radius * std::cos(Radians(degrees)), radius * std::sin(Radians(degrees)), z};
}

// The wheel's face: eight slices in two colours inside a gold rim, drawn once.
engine::render::Sprite WheelFace() {
    // Kept between calls, so a wheel built later shares the same texture and skips the painting.
    static std::shared_ptr<engine::render::Texture> texture;
    constexpr int pixels = 256;
    if (!texture) {
        engine::codec::Image image{pixels, pixels, engine::codec::Bytes(static_cast<std::size_t>(pixels * pixels) * 4)};
        for (int row = 0; row < pixels; ++row)
            for (int x = 0; x < pixels; ++x) {
                const float px = static_cast<float>(x) + 0.5f - pixels / 2.0f;
                // Rows run from the top of the image down while y runs up, hence the flip: row 0
                // gives py = 127.5. The half pixel measures from pixel centres, which keeps the
                // disc symmetric.
                const float py = static_cast<float>(pixels - 1 - row) + 0.5f - pixels / 2.0f;
                const float r = std::hypot(px, py) / (pixels / 2.0f);
                const float degrees = std::atan2(py, px) * engine::kRadToDeg;
                // Counts slices clockwise from the upper edge of slice 0 at 94.5 degrees. At 27
                // degrees, (94.5 - 27) / 45 = 1.5 gives slice 1. Angles above 94.5 give a negative
                // floor, down to -2 near 180, so 16 is added to keep the remainder from going
                // negative: 170 degrees gives -2 + 16 = 14, slice 6.
                const int slice = static_cast<int>(std::floor((kSliceCentreDegrees + 22.5f - degrees) / 45.0f) + 16) % 8;
                Color c = r > 0.94f ? kRim : slice % 2 == 0 ? kSliceA : kSliceB;
                // The hub comes after the slice colours because it overrides them near the centre.
                if (r < 0.12f) c = kRim;
                // The distance to the edge in pixels, clamped to 1: the rim fades out over its
                // last pixel, and the corners outside the disc are fully transparent.
                const float alpha = std::clamp((1.0f - r) * pixels / 2.0f, 0.0f, 1.0f);
                auto* pixel = &image.rgba[static_cast<std::size_t>(row * pixels + x) * 4];
                pixel[0] = static_cast<std::uint8_t>(c.r * 255);
                pixel[1] = static_cast<std::uint8_t>(c.g * 255);
                pixel[2] = static_cast<std::uint8_t>(c.b * 255);
                pixel[3] = static_cast<std::uint8_t>(alpha * 255);
            }
        texture = std::make_shared<engine::render::Texture>(std::move(image));
        texture->wrap = engine::render::TextureWrap::Clamp;
    }
    // Sized so that 256 pixels span the wheel's diameter: 256 / 1.24 is about 206 pixels to a
    // unit. The face therefore follows kRadius without a repaint.
    return engine::render::Sprite::of(texture, pixels / (2 * kRadius));
}

// A light with its unlit and lit looks.
UIWheelActiveElement& Light(GameObject& object, float size, Color lit, Color unlit) {
    // Both looks are built as children, and the element gets pointers to switch between them. It
    // starts unlit, and the lit glow is 1.4 times as large.
    auto& element = object.addComponent<UIWheelActiveElement>();
    GameObject& normal = Node("normal", object);
    Picture(normal, ingame_art::Glow(size), kLightOrder, unlit);
    GameObject& selected = Node("selected", object);
    Picture(selected, ingame_art::Glow(size * 1.4f), kLightOrder, lit);
    selected.setActive(false);
    element.normalGraphic = &normal;
    element.selectedGraphic = &selected;
    return element;
}

void Slice(UIWheelPopup& popup, GameObject& slices, int k) {
    // Slice 0 is centred at 72 degrees and each next one 45 degrees clockwise, so slice 1 is at
    // 27. The slice is only moved there, not rotated, so its icon and text stand upright while the
    // wheel is at angle 0.
    const float degrees = kSliceCentreDegrees - 45.0f * static_cast<float>(k);
    GameObject& slice = Node("slice" + std::to_string(k), slices, OnWheel(degrees, 0.6f * kRadius, kLightZ - kFaceZ));
    // The unlit tint has zero alpha, so a slice's light is invisible until it is selected.
    Light(slice, 0.32f, {1, 0.9f, 0.4f, 0.55f}, {1, 1, 1, 0});
    GameObject& icons = Node("icons", slice, {0, 0.04f, kIconZ - kLightZ});
    struct Icon {
        WheelItemType kind;
        engine::render::Sprite sprite;
        Color tint;
    };
    // Each slice carries all six kinds on one spot, none of them hidden here. The tag in
    // UIWheelItem and the object's name tell them apart; the two fuel kinds share a picture and
    // differ only in tint.
    for (const Icon& icon : {Icon{WheelItemType::Car, ingame_art::Flag(0.12f), Color::white()},
                             Icon{WheelItemType::Coin, ingame_art::Coin(0.12f), Color::white()},
                             Icon{WheelItemType::Diamond, ingame_art::Diamond(0.12f), Color::white()},
                             Icon{WheelItemType::Fuel, ingame_art::FuelCan(0.12f), Color::white()},
                             Icon{WheelItemType::ExtraSpin, ingame_art::Star(0.12f), Color::white()},
                             Icon{WheelItemType::FuelFreeze, ingame_art::FuelCan(0.12f), Color{0.5f, 0.85f, 1, 1}}}) {
        GameObject& object = Node(std::string(enumName(icon.kind)), icons);
        Picture(object, icon.sprite, kIconOrder, icon.tint);
        object.addComponent<UIWheelItem>().item = icon.kind;
    }
    UITextField& text = Label(Node("text", slice, {0, -0.07f, kIconZ - kLightZ}), "", 30, 0.3f, TextAnchor::MiddleCenter);
    text.sortingOrder = kTextOrder;
    text.dynamic = true;  // it turns with the wheel
    popup.slices[static_cast<std::size_t>(k)] = &slice;
}

void Wheel(UIWheelPopup& popup, GameObject& content) {
    GameObject& wheel = Node("wheel", content, kWheelAt);
    // Only "inner" turns. What must stand still, such as the pointer and the anchors, hangs on
    // "wheel" instead. Since inner is at kFaceZ, depths under it are written as differences from
    // kFaceZ.
    GameObject& inner = Node("inner", wheel, {0, 0, kFaceZ});
    Picture(Node("face", inner), WheelFace(), kFaceOrder);
    auto& body = inner.addComponent<engine::Rigidbody2D>();
    body.setGravityScale(0);
    body.setMass(5);
    inner.addComponent<engine::CircleCollider2D>(0.05f);  // gives the body its inertia; touches nothing
    // No limits are set here, so the wheel can go round any number of times, unlike the pointer
    // below.
    inner.addComponent<engine::HingeJoint2D>();
    GameObject& slices = Node("slices", inner);
    for (int k = 0; k < UIWheelPopup::kSlices; ++k) Slice(popup, slices, k);
    GameObject& pins = Node("pins", inner);
    for (int k = 0; k < UIWheelPopup::kSlices; ++k) {
        // Pin k stands on the counter-clockwise edge of slice k: pin 0 at 94.5 degrees, pin 1 at
        // 49.5, between slices 0 and 1.
        const float degrees = kSliceCentreDegrees + 22.5f - 45.0f * static_cast<float>(k);
        GameObject& pin = Node("pin" + std::to_string(k), pins, OnWheel(degrees, kPinRing, kLightZ - kFaceZ));
        Picture(pin, ingame_art::Glow(2.5f * kPinRadius), kLightOrder, kRim);
        pin.addComponent<engine::CircleCollider2D>(kPinRadius);
    }
    GameObject& dots = Node("dots", inner);
    for (int n = 0; n < UIWheelPopup::kDots; ++n) {
        // Three dots fall to a slice, and dot 3k + 1 lies on the centre line of slice k: dot 4 is
        // at 87 - 60 = 27 degrees, like slice 1. The pins fall midway between two dots.
        const float degrees = kFirstDotDegrees - 15.0f * static_cast<float>(n);
        GameObject& dot = Node("dot" + std::to_string(n), dots, OnWheel(degrees, 0.97f * kRadius, kLightZ - kFaceZ));
        Light(dot, 0.06f, {1, 0.95f, 0.5f, 1}, {0.55f, 0.45f, 0.2f, 1});
        popup.dots[static_cast<std::size_t>(n)] = &dot;
    }

    GameObject& arrow = Node("red_arrow", wheel, {0, kArrowHinge, kPointerZ});
    // At rest the pointer leans at its rest angle: its look leans back so that it points down.
    GameObject& look = Node("look", arrow);
    const float lean = -UIWheelPopup::kPointerRestDegrees;
    look.transform().setLocalRotation(engine::Quat::angleAxis(lean, engine::Vec3::forward()));
    // The offset is turned by the same lean as the look, so that at the rest angle the two
    // rotations cancel and the look hangs exactly 0.08 below the hinge.
    look.transform().setLocalPosition(engine::Quat::angleAxis(lean, engine::Vec3::forward()) * Vec3{0, -0.08f, 0});
    Picture(look, ingame_art::Pointer(0.14f), kPointerOrder, {0.9f, 0.12f, 0.1f, 1});
    // Its arm down from the hinge, and the round tip that the pins knock, straight down at rest.
    GameObject& arm = Node("arm", look, {0, 0.08f - kTipLength / 2, 0});
    arm.addComponent<engine::BoxCollider2D>(engine::Vec2{0.03f, kTipLength});
    Node("tip", arm, {0, -kTipLength / 2, 0}).addComponent<engine::CircleCollider2D>(kTipRadius);
    auto& pointer = arrow.addComponent<engine::Rigidbody2D>();
    // Without gravity the pointer's weight does not draw it away from its leaning rest angle.
    pointer.setGravityScale(0);
    pointer.setMass(20);
    auto& hinge = arrow.addComponent<engine::HingeJoint2D>();
    // The pins move right under the pointer, turning it counter-clockwise from its rest.
    hinge.setUseLimits(true);
    // The swing is one-sided: up to 40 degrees from the reference angle one way, and none the
    // other way.
    hinge.setLimits({-kPointerSwingDegrees, 0});
    popup.spinArrow = &arrow.addComponent<UIWheelArrow>();

    Node("centerRef", wheel);
    Node("dragAreaBtn", wheel);
    Node("bg_label", wheel, {kRadius, 0, 0});
    // The anchors mark the two turning points, the wheel's centre first and the pointer's hinge
    // second, on the part that does not turn. The second must move with kArrowHinge.
    popup.physicsAnchorPoints = {&Node("anchorWheel", wheel), &Node("anchorArrow", wheel, {0, kArrowHinge, 0})};
}

void StateMachine(GameObject& object) {
    auto& machine = object.addComponent<FiniteStateMachine>();
    for (const char* state : {"RotateDots", "Spin", "EndSpin", "CollectReward"}) {
        const std::string name = std::string("On") + state;
        // A state's id is its place in the list, and its three handler names come from its own
        // name: "Spin" gets id 1 with OnSpinEnter, OnSpinExec and OnSpinExit. The list's order
        // must therefore agree with the values of UIWheelPopup::WheelStates, from which the start
        // state is cast.
        machine.states.push_back({static_cast<int>(machine.states.size()), name + "Enter", name + "Exec", name + "Exit"});
    }
    machine.startState = static_cast<int>(UIWheelPopup::WheelStates::RotateDots);
}

}  // namespace

void BuildWheelPopup(UIWheelPopup& popup) {
    GameObject& object = popup.gameObject();
    // The popup must already have its "content" child, since the result of find is dereferenced at
    // once.
    GameObject& content = object.transform().find("content")->gameObject();
    ui_nodes::Box(Node("Panel", content, {0, -0.05f, kPanelZ}), {2.6f, 1.55f, 0.01f}, {0.08f, 0.1f, 0.22f, 0.92f});
    Wheel(popup, content);
    GameObject& texts = Node("texts", content);
    Label(Node("tfTitle", texts, {0, 0.62f, kTextZ}), "", 64, 2.2f, TextAnchor::MiddleCenter, ui_nodes::palette::kGold)
        .sortingOrder = kTextOrder;
    Label(Node("tfStill", texts, {0.75f, 0.38f, kTextZ}), "", 36, 0.8f, TextAnchor::MiddleCenter).sortingOrder = kTextOrder;
    auto& remaining = Label(Node("tfSpinRemaining", texts, {0.75f, 0.2f, kTextZ}), "0", 80, 0.8f, TextAnchor::MiddleCenter,
                            ui_nodes::palette::kGold);
    remaining.sortingOrder = kTextOrder;
    popup.spinRemainingText = &remaining;
    GameObject& spin = ui_nodes::FacedButton(texts, "SpinButton", {0.75f, -0.08f, kTextZ}, {0.6f, 0.2f},
                                             {0.1f, 0.5f, 0.15f, 1}, kPanelZ - 0.01f, 52, kTextOrder);
    popup.spinButton = spin.getComponent<UIButton>();
    popup.spinButton->onReleaseEvent.AddTarget(&object, "Signal_OnSpinWheelRelease");
    Label(Node("tfExtraSpin", texts, {0.75f, -0.32f, kTextZ}), "", 30, 0.8f, TextAnchor::MiddleCenter).sortingOrder =
        kTextOrder;
    GameObject& extra = ui_nodes::FacedButton(content, "ExtraSpinButton", {0.75f, -0.52f, kTextZ}, {0.5f, 0.16f},
                                              {0.12f, 0.35f, 0.6f, 1}, kPanelZ - 0.01f, 40, kTextOrder);
    // The caption is found under the name the button helper gave it and then renamed, so from here
    // on a search for "TextField" no longer finds it.
    extra.transform().find("TextField")->gameObject().setName("tfTextfield");
    Picture(Node("diamond", extra, {0.17f, 0, -0.03f}), ingame_art::Diamond(0.1f), kTextOrder);
    popup.extraSpinButton = extra.getComponent<UIButton>();
    popup.extraSpinButton->onReleaseEvent.AddTarget(&object, "Signal_OnExtraSpinRelease");
    popup_parts::Fireworks(content, "fireworks", {0, 0.3f, kTextZ}, {2.4f, 1.2f}, UIWheelPopup::kFireworks);
    // This is the whole content, with the panel, texts and buttons, not just the turning wheel.
    popup.wheelGO = &content;
    popup.onShow.AddTarget(&object, "Signal_OnEnter");
    popup.onHide.AddTarget(&object, "Signal_OnExit");
    StateMachine(object);
}

void BuildWheelFeedbackPopup(UIWheelFeedbackPopup& popup) {
    GameObject& object = popup.gameObject();
    GameObject& content = object.transform().find("content")->gameObject();
    // The depths here are the wheel popup's, each brought 0.1 nearer: the panel at 0.32, the
    // button faces at 0.31 and the texts at 0.25, so their order in front of the panel is kept.
    ui_nodes::Box(Node("Panel", content, {0, 0, kPanelZ - 0.1f}), {1.5f, 1.0f, 0.01f}, {0.1f, 0.2f, 0.42f, 1});
    const auto text = [&](const char* name, Vec3 at, int size, Color tint) -> UITextField& {
        UITextField& field = Label(Node(name, content, at), "", size, 1.3f, TextAnchor::MiddleCenter, tint);
        field.sortingOrder = kTextOrder;
        return field;
    };
    popup.greatText = &text("tfGreat", {0, 0.36f, kTextZ - 0.1f}, 64, ui_nodes::palette::kGold);
    popup.youWinText = &text("tfYouWin", {0, 0.2f, kTextZ - 0.1f}, 40, Color::white());
    popup.numText = &text("tfNum", {-0.1f, 0, kTextZ - 0.1f}, 72, Color::white());
    popup.numText->dynamic = true;  // the wheel sets it before the popup shows
    GameObject& icon = Node("icon", content, {0.3f, 0.02f, kTextZ - 0.1f});
    Picture(icon, ingame_art::Coin(0.2f), kTextOrder);
    popup.icon = &icon;
    GameObject& collect = ui_nodes::FacedButton(content, "CollectButton", {0.3f, -0.32f, kTextZ - 0.1f}, {0.5f, 0.18f},
                                                {0.1f, 0.5f, 0.15f, 1}, kPanelZ - 0.11f, 44, kTextOrder);
    collect.getComponent<UIButton>()->onReleaseEvent.AddTarget(&object, "Signal_OnOkRelease");
    // The captions are looked up by the helper's own name for them, which these two buttons keep.
    popup.collectButtonText = collect.transform().find("TextField")->gameObject().getComponent<UITextField>();
    GameObject& share = ui_nodes::FacedButton(content, "ShareButton", {-0.3f, -0.32f, kTextZ - 0.1f}, {0.5f, 0.18f},
                                              {0.2f, 0.3f, 0.65f, 1}, kPanelZ - 0.11f, 44, kTextOrder);
    share.getComponent<UIButton>()->onReleaseEvent.AddTarget(&object, "Signal_OnShareRelease");
    popup.shareButtonText = share.transform().find("TextField")->gameObject().getComponent<UITextField>();
    GameObject& mark = Node("FBIcon", share, {-0.2f, 0, -0.03f});
    Picture(mark, ingame_art::SocialMark(0.08f), kTextOrder);
    // The grey mark lies exactly over the coloured one, and both are left on here; the popup gets
    // a pointer to each.
    GameObject& ghost = Node("FBIconGhost", share, {-0.2f, 0, -0.03f});
    Picture(ghost, ingame_art::SocialMark(0.08f), kTextOrder, {0.5f, 0.5f, 0.5f, 1});
    popup.FBIcon = &mark;
    popup.FBIconGhost = &ghost;
    popup.onShow.AddTarget(&object, "Signal_OnShow");
}
