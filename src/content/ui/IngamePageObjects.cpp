#include "content/ui/IngamePageObjects.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <string_view>

#include "content/ui/IngameArt.h"
#include "content/ui/UINodes.h"
#include "core/ChangeParticleSystemSortingOrder.h"
#include "game/ui/root/UIEnterExitAnimations.h"
#include "game/ui/root/UIIngamePage.h"
#include "game/ui/shared/UIIngameRanks.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UICoinsFlyer.h"
#include "ui/framework/UILayoutAndScaling.h"
#include "ui/framework/UINineSlice.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using ui_nodes::Backdrop;
using ui_nodes::Button;
using ui_nodes::kHalfHeight;
using ui_nodes::kHalfWidth;
using ui_nodes::Label;
using ui_nodes::Node;
using ui_nodes::Picture;
using ui_nodes::Slice;
using namespace ui_nodes::palette;
using enum ui_nodes::Order;

constexpr float kPageDepth = 0.5f;  // between the UI camera's near and far planes

// Keeps a HUD object as far from its nearer side edge as drawn, shrunk on screens narrower than 3:2 so
// that the top row fits side by side.
UILayoutAndScaling& KeepAtSideEdge(GameObject& object) {
    auto& layout = object.addComponent<UILayoutAndScaling>();
    layout.xLayout = UILayoutAndScaling::LayoutType::Outer;
    layout.scalingType = UILayoutAndScaling::ScalingType::KeepScreenSizeMin;
    return layout;
}

// Moves a group's pivot to `pivot` (a screen corner, so that it shrinks toward it) while its children
// stay where they are drawn.
GameObject& PivotAt(GameObject& group, Vec3 pivot) {
    const Vec3 shift = pivot - group.transform().localPosition();
    group.transform().setLocalPosition(pivot);
    for (engine::Transform* child : group.transform().children()) child->setLocalPosition(child->localPosition() - shift);
    return group;
}

// The top left corner: the checkpoint bar with the run's mission below it.
GameObject& TopLeftCorner(GameObject& page) {
    GameObject& corner = Node("TopLeft", page, {-kHalfWidth, kHalfHeight, 0});
    KeepAtSideEdge(corner);
    return corner;
}

// The countdown: clock, seconds and a bar that empties toward the left, red near the end.
void BuildTime(GameObject& page) {
    GameObject& time = Node("Time", page, {0, kHalfHeight - 0.155f, 0});
    Backdrop(Node("bg", time), {0.62f, 0.27f});
    Picture(Node("icon_clock_hud", time, {-0.2f, 0.035f, 0}), ingame_art::Clock(0.12f), kIcon);
    Label(Node("TextField", time, {0.07f, 0.035f, 0}), "00''", 88, 0.42f, TextAnchor::MiddleCenter);
    GameObject& bar = Node("Bar", time, {-0.25f, -0.075f, 0});
    Slice(Node("track", bar), ingame_art::Capsule(), {0.52f, 0.06f}, {0.01f, 0.03f}, kTrackTint, kTrack);
    GameObject& orange = Node("bar_orange_bg", bar, {0.01f, 0, 0});
    Picture(orange, ingame_art::Fill(0.48f, 0.034f), kFill, kOrange);
    GameObject& red = Node("bar_red", orange);
    Picture(red, ingame_art::Fill(0.48f, 0.034f), kFill + 1, kRed);
    red.setActive(false);
    PivotAt(time, {0, kHalfHeight, 0}).addComponent<UILayoutAndScaling>().scalingType =
        UILayoutAndScaling::ScalingType::KeepScreenSizeMin;
}

// The checkpoint bar, drawn small: its fill spans 1.86 units, the pointer rides over it.
void BuildProgressBar(GameObject& corner) {
    constexpr float scale = 0.42f, length = 1.86f;
    const Vec3 centre{0.52f, -0.155f, 0};
    const Vec3 barOffset{-0.37f, -0.085f, 0};
    GameObject& bar = Node("ProgressBarHorizontal", corner, centre + barOffset);
    bar.transform().setLocalScale({scale, scale, 1});
    Backdrop(Node("bg", bar, barOffset * (-1 / scale)), Vec2{1.0f, 0.27f} * (1 / scale), kPanelTint, scale);
    Slice(Node("bar_bg", bar), ingame_art::Capsule(), {length + 0.08f, 0.12f}, {0.04f, 0.06f}, kTrackTint, kTrack, scale);
    Picture(Node("bar_progress", bar), ingame_art::Fill(length, 0.07f), kFill, kGreen);
    Picture(Node("flag", bar, {length + 0.1f, 0.1f, 0}), ingame_art::Flag(0.24f), kIcon);
    GameObject& fx = Node("FxProgressBar", bar, {length, 0, 0});
    Picture(fx, ingame_art::Glow(0.6f), kIcon + 1, kGreen);
    fx.setActive(false);
    // The pointer and its texts are drawn at full size; the texts follow it along the bar.
    GameObject& pointer = Node("pointer", bar, {0, 0.15f, 0});
    pointer.transform().setLocalScale({1 / scale, 1 / scale, 1});
    Picture(Node("marker", pointer), ingame_art::Pointer(0.055f), kIcon);
    Label(Node("CpDistance", pointer, {0.012f, 0.08f, 0}), "", 44, 0.4f, TextAnchor::MiddleRight).dynamic = true;
    Label(Node("CpMeters", pointer, {0.02f, 0.08f, 0}), "m", 36, 0.1f, TextAnchor::MiddleLeft).dynamic = true;
}

// A clip of the object's scale through the (seconds, scale) keys, played when the page asks.
void ScaleClip(GameObject& object, const char* name, std::initializer_list<std::pair<float, float>> keys) {
    auto clip = std::make_shared<engine::render::AnimationClip>(name);
    auto& track = clip->track(engine::render::AnimatedProperty::LocalScale);
    for (const auto& [seconds, scale] : keys) track.key(seconds, Vec3{scale, scale, 1});
    auto& animation = object.addComponent<engine::render::Animation>();
    animation.playAutomatically = false;
    animation.addClip(clip);
}

// Coins, metres and the combo at the top right.
void BuildStatus(GameObject& page) {
    GameObject& status = Node("Status", page);
    const float right = kHalfWidth - 0.4f;
    Backdrop(Node("bg", status, {right - 0.18f, kHalfHeight - 0.155f, 0}), {0.56f, 0.27f});
    Label(Node("Coins", status, {right - 0.06f, kHalfHeight - 0.095f, 0}), "0", 64, 0.4f, TextAnchor::MiddleRight, kGold);
    GameObject& coinIcon = Node("CoinsIcon", status, {right + 0.01f, kHalfHeight - 0.09f, 0});
    Picture(coinIcon, ingame_art::Coin(0.085f), kIcon);
    ScaleClip(coinIcon, "CoinPulse", {{0, 1}, {0.1f, 1.35f}, {0.25f, 1}});  // swells as a coin comes in
    Label(Node("MetersValue", status, {right - 0.06f, kHalfHeight - 0.215f, 0}), "0", 64, 0.4f, TextAnchor::MiddleRight);
    Label(Node("Meters", status, {right - 0.035f, kHalfHeight - 0.215f, 0}), "m", 56, 0.12f, TextAnchor::MiddleLeft);

    // The fill sits at half scale with doubled sizes, as the page sets it to twice its share.
    GameObject& combo = Node("ComboBar", status, {right - 0.44f, kHalfHeight - 0.43f, 0});
    Slice(Node("bar_bg", combo), ingame_art::Capsule(), {0.54f, 0.07f}, {0.01f, 0.035f}, kPanelTint, kPanel);
    Slice(Node("bar_gray_bg", combo), ingame_art::Capsule(), {0.52f, 0.05f}, {0, 0.025f}, kTrackTint, kTrack);
    GameObject& fill = Node("bar_yellow_bg", combo, {0.01f, 0, 0});
    fill.transform().setLocalScale({0.5f, 0.5f, 1});
    Slice(fill, ingame_art::Capsule(), {0, 0.07f}, {0, 0.035f}, kGold, kFill, 0.5f);
    Label(Node("Multiplier", status, {right - 0.17f, kHalfHeight - 0.355f, 0}), "COMBO 1", 56, 0.6f, TextAnchor::MiddleCenter,
          kGold);
    Label(Node("MultiplierStroke", status, {right - 0.165f, kHalfHeight - 0.36f, 0}), "COMBO 1", 56, 0.6f,
          TextAnchor::MiddleCenter, Color{0.2f, 0.1f, 0, 1})
        .sortingOrder = kIcon;

    GameObject& banner = Node("ReverseMultiplier", status, {0, 0.42f, 0});
    Backdrop(Node("bg", banner), {1.1f, 0.2f}, Color{0.8f, 0.08f, 0.06f, 0.88f});
    Label(Node("text", banner), "WRONG WAY!", 80, 1.0f, TextAnchor::MiddleCenter);
    KeepAtSideEdge(PivotAt(status, {kHalfWidth, kHalfHeight, 0}));
}

// The leaderboard entry the run chases, below the coins: the row in focus and the one that swaps in.
// The chase shows the rows.
void BuildRanks(GameObject& page) {
    GameObject& ranks = Node("Ranks", page, {kHalfWidth - 0.42f, kHalfHeight - 0.62f, 0});
    for (const auto& [name, y] : {std::pair{"focus_rank", 0.0f}, std::pair{"new_rank", -0.16f}}) {
        GameObject& row = Node(name, ranks, {0, y, 0});
        Backdrop(Node("bg", row), {0.8f, 0.14f});
        Label(Node("tfRank", row, {-0.38f, 0, 0}), "", 44, 0.1f, TextAnchor::MiddleLeft, kGold);
        Node("fb_user", row, {-0.22f, 0, 0}).addComponent<engine::render::SpriteRenderer>().sortingOrder = kIcon;
        Node("frame_avatar_facebook", row, {-0.22f, 0, 0}).addComponent<engine::render::SpriteRenderer>().sortingOrder =
            kIcon + 1;
        Label(Node("tfName", row, {-0.15f, 0.025f, 0}), "", 34, 0.5f, TextAnchor::MiddleLeft);
        Label(Node("tfMeters", row, {0.37f, -0.035f, 0}), "", 34, 0.4f, TextAnchor::MiddleRight);
        row.setActive(false);
    }
    // "RankSwap": the row passed rises away while the next one comes up into its place.
    auto swap = std::make_shared<engine::render::AnimationClip>("RankSwap");
    swap->track(engine::render::AnimatedProperty::LocalPosition, "focus_rank").key(0, Vec3{0, 0, 0}).key(0.5f, Vec3{0, 0.16f, 0});
    swap->track(engine::render::AnimatedProperty::LocalPosition, "new_rank").key(0, Vec3{0, -0.16f, 0}).key(0.5f, Vec3{0, 0, 0});
    auto& animation = ranks.addComponent<engine::render::Animation>();
    animation.playAutomatically = false;
    animation.addClip(swap);
    ranks.addComponent<UIIngameRanks>();
    KeepAtSideEdge(ranks);
}

// The passed badge pops in with a spray of gold sparks.
void MissionPassedBadge(GameObject& badge) {
    ScaleClip(badge, "MissionPassed", {{0, 0.5f}, {0.2f, 1.1f}, {0.35f, 1}});
    GameObject& spray = Node("Sparks", badge);
    auto& sparks = spray.addComponent<engine::render::ParticleSystem>();
    spray.addComponent<ChangeParticleSystemSortingOrder>().NewSortingOrder = kIcon;  // over the badge's panel
    sparks.playOnAwake = false;
    sparks.loop = false;
    sparks.duration = 0.2f;
    sparks.emissionRate = 200;
    sparks.startLifetime = 0.7f;
    sparks.startSpeed = 0.5f;
    sparks.startSize = 0.025f;
    sparks.coneAngle = 180;
    sparks.startColor = kGold;
    sparks.colorOverLifeEnd = {1, 0.9f, 0.4f, 0};
    sparks.maxParticles = 40;
}

// The run's mission and its progress, below the checkpoint bar.
void BuildMissionStatus(GameObject& corner, UIIngamePage& component) {
    GameObject& panel = Node("MissionStatus", corner, {0.52f, -0.4f, 0});
    Backdrop(Node("bg", panel), {1.0f, 0.17f});
    component.tfMissionTitle = &Label(Node("tfMissionTitle", panel, {-0.46f, 0.02f, 0}), "", 40, 0.62f, TextAnchor::MiddleLeft);
    component.tfMissionSubTitle =
        &Label(Node("tfMissionSubTitle", panel, {-0.46f, -0.04f, 0}), "", 34, 0.62f, TextAnchor::MiddleLeft);
    component.tfMissionPartial =
        &Label(Node("tfMissionPartial", panel, {0.3f, 0, 0}), "0", 56, 0.3f, TextAnchor::MiddleRight, kGold);
    component.tfMissionTotal = &Label(Node("tfMissionTotal", panel, {0.31f, 0, 0}), "", 44, 0.18f, TextAnchor::MiddleLeft);
    GameObject& passed = Node("MissionPassed", panel);
    Backdrop(Node("bg", passed), {1.0f, 0.17f}, Color{0.1f, 0.55f, 0.2f, 0.92f});
    Label(Node("text", passed), "MISSION PASSED!", 60, 0.9f, TextAnchor::MiddleCenter);
    MissionPassedBadge(passed);
    passed.setActive(false);
    // Once the badge has shown, the panel slides out to the left; a new run puts it back.
    auto& slides = panel.addComponent<UIEnterExitAnimations>();
    slides.objectsToMove = {&panel};
    const float home = panel.transform().localPosition().x;
    using Type = UIEnterExitAnimations::AnimationType;
    slides.animations.push_back({Type::ExitPage, -0.6f, 0.35f, "x", 1.0f, engine::tween::Ease::InBack});
    slides.animations.push_back({Type::EnterPage, home, 0.35f, "x", 0, engine::tween::Ease::OutBack});
    component.missionStatus = &panel;
    component.missionStatusPassed = &passed;
    panel.setActive(false);
}

// Three bolts and, while a turbo runs, its bar emptying with a spark at its end.
void BuildTurbo(GameObject& page) {
    GameObject& turbo = Node("Turbo", page, {-0.78f, -kHalfHeight + 0.15f, 0});
    Backdrop(Node("bg", turbo), {0.66f, 0.26f});
    for (int i = 1; i <= UIIngamePage::turboIndicatorsNumber; ++i) {
        GameObject& bolt = Node("BonusTurbo" + std::to_string(i), turbo, {0.2f * static_cast<float>(i - 2), 0.04f, 0});
        Picture(Node("Ghost", bolt), ingame_art::BoltGhost(0.14f), kIcon);
        GameObject& lit = Node("Normal", bolt);
        Picture(lit, ingame_art::Bolt(0.15f), kIcon + 1);
        lit.setActive(false);
    }
    GameObject& bar = Node("TurboBar", turbo, {-0.28f, -0.155f, 0});
    constexpr float width = 0.56f;
    Slice(Node("barBG", bar), ingame_art::Capsule(), {width, 0.06f}, {0, -0.04f}, kTrackTint, kTrack);
    GameObject& fill = Node("bar", bar);
    Slice(fill, ingame_art::Capsule(), {width, 0.06f}, {0, -0.04f}, kOrange, kFill);
    fill.setActive(false);
    GameObject& spark = Node("spark", bar, {width, 0.07f, 0});
    Picture(spark, ingame_art::Glow(0.16f), kIcon, Color{1, 0.95f, 0.6f, 1});
    spark.setActive(false);
    KeepAtSideEdge(PivotAt(turbo, {-kHalfWidth, -kHalfHeight, 0}));
}

// A round-cornered button with an icon; `inputLayer` 1 keeps it above the touch zones.
UIButton& IconButton(GameObject& object, engine::render::Sprite icon, Vec2 size, Color tint) {
    UIButton& button = Button(object, size);
    button.inputLayer = 1;
    GameObject& normal = *button.normal;
    Backdrop(normal, size, tint);
    Picture(Node("icon", normal), std::move(icon), kIcon);
    return button;
}

void BuildButtons(GameObject& page, UIIngamePage& component) {
    GameObject& bar = Node("ButtonsBar", page);
    const Vec3 corner{kHalfWidth - 0.12f, kHalfHeight - 0.12f, 0};
    UIButton& pause = IconButton(Node("PauseButton", bar, corner), ingame_art::Pause(0.11f), {0.18f, 0.18f}, kPanelTint);
    pause.onReleaseEvent.AddTarget(&page, "Signal_OnPauseRelease");
    GameObject& resumeObject = Node("ResumeButton", bar, corner);
    UIButton& resume = IconButton(resumeObject, ingame_art::Resume(0.11f), {0.18f, 0.18f}, Color{0.1f, 0.5f, 0.2f, 0.9f});
    resume.onReleaseEvent.AddTarget(&page, "Signal_OnResumeRelease");
    resumeObject.setActive(false);
    KeepAtSideEdge(PivotAt(bar, {kHalfWidth, kHalfHeight, 0}));

    GameObject& boost = Node("BoostBtn", page, {kHalfWidth - 0.25f, -kHalfHeight + 0.56f, 0});
    UIButton& button = IconButton(boost, ingame_art::Bolt(0.12f), {0.36f, 0.17f}, Color{0.85f, 0.35f, 0.05f, 0.92f});
    button.normal->transform().find("icon")->setLocalPosition({-0.11f, 0, 0});
    Label(Node("text", *button.normal, {0.04f, 0, 0}), "BOOST", 52, 0.24f, TextAnchor::MiddleCenter);
    button.onReleaseEvent.AddTarget(&page, "Signal_TurboButton");
    component.BoostBtn = &boost;
    KeepAtSideEdge(boost);
}

// A big arrow: its shadow ("dn") below and the arrow ("up") that pulses in the tutorial.
void BuildArrow(GameObject& page, std::string_view name, std::string_view side, float x, bool mirrored) {
    GameObject& arrow = Node(name, page, {x, -kHalfHeight + 0.28f, 0});
    auto& shadow = Picture(Node("arrow_big_dn_" + std::string(side), arrow, {0.012f, -0.012f, 0}), ingame_art::Arrow(0.26f),
                           kIcon, Color{0, 0, 0, 0.5f});
    auto& picture = Picture(Node("arrow_big_up_" + std::string(side), arrow), ingame_art::Arrow(0.26f), kIcon + 1);
    shadow.flipX = picture.flipX = mirrored;
    KeepAtSideEdge(arrow);
}

// Each half of the screen steers to its side; a finger sliding off still lets go.
void BuildControls(GameObject& page, UIIngamePage& component) {
    const Vec2 half{kHalfWidth, 2 * kHalfHeight};
    UIButton& left = Button(Node("LeftAllScreenButton", page, {-kHalfWidth / 2, 0, 0}), half);
    left.onPressedEvent.AddTarget(&page, "Signal_OnLeftPressed");
    left.onReleaseEvent.AddTarget(&page, "Signal_OnLeftReleased");
    left.onReleaseOutsideEvent.AddTarget(&page, "Signal_OnLeftReleased");
    UIButton& right = Button(Node("RightAllScreenButton", page, {kHalfWidth / 2, 0, 0}), half);
    right.onPressedEvent.AddTarget(&page, "Signal_OnRightPressed");
    right.onReleaseEvent.AddTarget(&page, "Signal_OnRightReleased");
    right.onReleaseOutsideEvent.AddTarget(&page, "Signal_OnRightReleased");
    component.leftAllScreenButton = &left;
    component.rightAllScreenButton = &right;
    // Each half stays half of the screen, however wide it is.
    for (UIButton* half : {&left, &right}) {
        auto& layout = half->gameObject().addComponent<UILayoutAndScaling>();
        layout.xLayout = UILayoutAndScaling::LayoutType::Inner;
        layout.scalingType = UILayoutAndScaling::ScalingType::Scale;
    }

    BuildArrow(page, "ArrowLeftButton", "left", -kHalfWidth + 0.22f, false);
    BuildArrow(page, "ArrowRightButton", "right", kHalfWidth - 0.22f, true);
    for (const char* web : {"ArrowLeftButtonWeb", "ArrowRightButtonWeb"}) Node(web, page).setActive(false);

    GameObject& all = Node("AllScreenButton", page);
    UIButton& everywhere = Button(all, {2 * kHalfWidth, 2 * kHalfHeight});
    everywhere.inputLayer = 2;
    everywhere.onReleaseEvent.AddTarget(&page, "Signal_OnAllScreenReleased");
    all.setActive(false);
}

// The tutorial's title and tap cue, and the special vehicles' hints.
void BuildHints(GameObject& page) {
    // The title above the tutorial's popup band, the tap cue below the car, over no bar.
    GameObject& title = Node("TutorialHorizontal", page, {0, 0.58f, 0});
    Label(title, "", 84, 2.0f, TextAnchor::MiddleCenter, kGold);
    title.setActive(false);
    GameObject& tap = Node("TapToContinueText", page, {0, -0.62f, 0});
    Backdrop(Node("bg", tap), {1.2f, 0.16f});
    Label(tap, "", 64, 1.2f, TextAnchor::MiddleCenter);
    GameObject& special = Node("SpecialCarText", page, {0, 0.25f, 0});
    Label(special, "", 70, 2.2f, TextAnchor::MiddleCenter, kGold);
    special.setActive(false);
    GameObject& keys = Node("SpecialCarTextWeb", page, {0, 0.25f, 0});
    Label(keys, "", 70, 2.2f, TextAnchor::MiddleCenter, kGold);
    keys.setActive(false);
}

// The advice to race against friends, over its shadow copy: it grows in and shrinks away.
void BuildFBAdvise(GameObject& page) {
    GameObject& advice = Node("FbAdviseText", page, {0, -0.3f, 0});
    Label(Node("FbAdviseText2", advice, {0.006f, -0.006f, 0}), "", 52, 2.2f, TextAnchor::MiddleCenter, Color{0, 0, 0, 0.7f})
        .dynamic = true;
    Label(advice, "", 52, 2.2f, TextAnchor::MiddleCenter).dynamic = true;
    auto& animation = advice.addComponent<engine::render::Animation>();
    animation.playAutomatically = false;
    for (const auto& [name, from, to] : {std::tuple{"FbAdviseTextAnimEnter", 0.6f, 1.0f}, std::tuple{"FbAdviseTextAnimExit", 1.0f, 0.0f}}) {
        auto clip = std::make_shared<engine::render::AnimationClip>(name);
        clip->track(engine::render::AnimatedProperty::LocalScale).key(0, Vec3{from, from, 1}).key(0.3f, Vec3{to, to, 1});
        animation.addClip(clip);
    }
    advice.setActive(false);
}

// A label that follows its flyer as it moves.
UITextField& FlyerLabel(GameObject& object, std::string_view text, int size, float width, Color tint) {
    UITextField& field = Label(object, text, size, width, TextAnchor::MiddleCenter, tint);
    field.sortingOrder = kFlyer;
    field.dynamic = true;
    return field;
}

// A flyer template: a label (with an icon before it) that the coins flyer drives.
GameObject& FlyerTemplate(GameObject& page, std::string_view name, int size, Color tint,
                          const engine::render::Sprite* icon = nullptr) {
    GameObject& flyer = Node(name, page);
    FlyerLabel(Node("Text", flyer), "", size, 1.6f, tint);
    if (icon) Picture(Node("icon", flyer, {-0.16f, 0, 0}), *icon, kFlyer);
    flyer.addComponent<UICoinsFlyer>();
    flyer.setActive(false);
    return flyer;
}

void BuildFlyers(GameObject& page, UIIngamePage& component) {
    const engine::render::Sprite coin = ingame_art::Coin(0.08f);
    component.coinsFlyer = &FlyerTemplate(page, "CoinsFlyer", 64, kGold, &coin);
    component.coinsFlyer->transform().find("Text")->setLocalPosition({0.04f, 0, 0});
    // Its text rises from below the countdown and passes under the top panels as it leaves.
    GameObject& timeSaved = FlyerTemplate(page, "TimeSavedFlyer", 72, kGreen);
    engine::Transform& timeSavedText = *timeSaved.transform().find("Text");
    timeSavedText.setLocalPosition({0, -0.45f, 0});
    timeSavedText.gameObject().getComponent<UITextField>()->sortingOrder = kPanel - 1;
    component.timeSavedFlyer = &timeSaved;
    component.comboPlayerFlyer = &FlyerTemplate(page, "ComboPlayerFlyer", 72, kGold);

    // Its record carries no text: the title is its own.
    GameObject& news = Node("LiveNewsFlyer", page);
    Backdrop(Node("bg", news), {0.56f, 0.14f}, Color{0.75f, 0.06f, 0.06f, 0.9f});
    FlyerLabel(Node("Title", news), "LIVE ON AIR", 52, 0.5f, Color::white());
    news.addComponent<UICoinsFlyer>();
    news.setActive(false);
    component.liveNewsFlyer = &news;

    GameObject& stopped = Node("TimeStoppedFlyer", page, {0, kHalfHeight - 0.42f, 0});
    Backdrop(Node("bg", stopped), {0.66f, 0.13f}, Color{0.1f, 0.3f, 0.7f, 0.9f});
    Picture(Node("icon", stopped, {-0.26f, 0, 0}), ingame_art::Clock(0.085f), kIcon);
    Label(Node("Text", stopped, {0.05f, 0, 0}), "TIME STOPPED", 46, 0.52f, TextAnchor::MiddleCenter);
    stopped.setActive(false);
    component.timeStoppedFlyer = &stopped;
}

}  // namespace

UIIngamePage& BuildIngamePage(GameObject& ui) {
    GameObject& page = Node("IngamePage", ui, {0, 0, kPageDepth});
    auto& component = page.addComponent<UIIngamePage>();
    BuildControls(page, component);
    BuildTime(page);
    GameObject& topLeft = TopLeftCorner(page);
    BuildProgressBar(topLeft);
    BuildStatus(page);
    BuildRanks(page);
    BuildMissionStatus(topLeft, component);
    BuildTurbo(page);
    BuildButtons(page, component);
    BuildHints(page);
    BuildFBAdvise(page);
    BuildFlyers(page, component);
    return component;
}
