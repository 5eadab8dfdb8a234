/*
 * Registers a scene builder that makes the clock, the 3D scenery, the UI root, a page and a popup,
 * in that order. The root carries the manager, the coin counter and the popup switch; page and
 * popup reach the switch through messages sent by name. UI objects share one layer, which the main
 * camera leaves out. Page, list, buttons and popup are built inactive and turned on when complete,
 * so their components wake with fields and children in place. Helpers take world positions, even
 * for children.
 */
#include "UIDemoScene.h"

#include <memory>
#include <string>

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "ui/framework/UICoinsFlyer.h"
#include "ui/framework/UIGameLink.h"
#include "ui/framework/UIManager.h"

namespace {

namespace render = engine::render;
using engine::Vec3;
using render::Color;

constexpr int kUILayer = 5;
constexpr float kUIDepth = 0.5f;  // between the UI camera's near and far planes
constexpr int kFramePixels = 32;
constexpr int kBorderPixels = 8;

const Color kBorder{1.0f, 0.6f, 0.1f, 1};
const Color kFill{0.1f, 0.15f, 0.3f, 1};
const Color kBackground{0.12f, 0.12f, 0.14f, 1};

// A square frame: a solid border around a plain middle, tinted by the nine-slice's colour.
std::shared_ptr<render::Texture> frameTexture(Color border, Color fill) {
    engine::codec::Image image{kFramePixels, kFramePixels, engine::codec::Bytes(kFramePixels * kFramePixels * 4)};
    for (int y = 0; y < kFramePixels; ++y)
        for (int x = 0; x < kFramePixels; ++x) {
            // With 32 pixels and a border of 8, columns and rows 0 to 7 and 24 to 31 are border, 8
            // to 23 fill.
            const bool edge = x < kBorderPixels || y < kBorderPixels || x >= kFramePixels - kBorderPixels ||
                              y >= kFramePixels - kBorderPixels;
            const Color c = edge ? border : fill;
            auto* pixel = &image.rgba[static_cast<std::size_t>(y * kFramePixels + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(c.r * 255);
            pixel[1] = static_cast<std::uint8_t>(c.g * 255);
            pixel[2] = static_cast<std::uint8_t>(c.b * 255);
            pixel[3] = 255;
        }
    auto texture = std::make_shared<render::Texture>(std::move(image));
    texture->filter = render::TextureFilter::Nearest;
    return texture;
}

// The z of `at` is ignored: kUIDepth replaces it, so callers pass 0. The position is set after
// parenting and in world space, so a child's coordinates do not depend on where its parent stands.
engine::GameObject& uiObject(std::string name, engine::Transform* parent, Vec3 at) {
    engine::GameObject& object = engine::createObject(std::move(name), parent);
    object.setLayer(kUILayer);
    object.transform().setPosition({at.x, at.y, kUIDepth});
    return object;
}

// A panel whose lower-left corner sits at the object's origin.
UINineSlice& panel(engine::GameObject& object, float width, float height, Color tint, int order) {
    auto& slice = object.addComponent<UINineSlice>();
    // Built on the first call and shared by every later panel; only the tint differs between them.
    static const std::shared_ptr<render::Texture> frame = frameTexture(kBorder, kFill);
    slice.sprite = render::Sprite::of(frame, 320);
    // The middle starts 8 pixels in and is 16 by 16, exactly the fill that frameTexture paints.
    // Both come from the same constants and must stay in step.
    slice.coreRect = {kBorderPixels, kBorderPixels, kFramePixels - 2 * kBorderPixels, kFramePixels - 2 * kBorderPixels};
    slice.width = width;
    slice.height = height;
    slice.color = tint;
    slice.sortingOrder = order;
    return slice;
}

// Returns the field so that callers can add alignment, pivot, wrapping or colour. A pivot is given
// in the units of width and height, from the box's lower-left corner.
UITextField& label(engine::GameObject& object, std::string text, int size, float width, float height, int order) {
    auto& field = object.addComponent<UITextField>();
    field.font = render::defaultFont();
    field.text = std::move(text);
    field.size = size;
    field.width = width;
    field.height = height;
    field.sortingOrder = order;
    return field;
}

// A button of width x 0.16 centred on `at`: a frame per state and a caption.
UIButton& button(engine::Transform& parent, const char* name, Vec3 at, float width, int order) {
    engine::GameObject& object = uiObject(name, &parent, at);
    object.setActive(false);
    object.addComponent<engine::HitBox2D>(engine::Vec2{width, 0.16f});
    auto& result = object.addComponent<UIButton>();
    // Pairs one of the button's picture references with its tint, so a single loop can build and
    // assign all three.
    struct Look {
        engine::Ref<engine::GameObject> UIButton::*picture;
        Color tint;
    };
    for (Look look : {Look{&UIButton::normal, {1, 1, 1, 1}}, Look{&UIButton::onPressed, {0.5f, 1, 0.5f, 1}},
                      Look{&UIButton::disabled, {0.4f, 0.4f, 0.4f, 1}}}) {
        // A panel grows from its lower-left corner, so the centre is shifted by half the size:
        // "Play" at (-0.9, -0.25), 0.8 wide, gets its frame at (-1.3, -0.33).
        engine::GameObject& picture = uiObject("frame", &object.transform(), {at.x - width / 2, at.y - 0.08f, 0});
        panel(picture, width, 0.16f, look.tint, order);
        result.*look.picture = &picture;
    }
    engine::GameObject& caption = uiObject(std::string(name) + "Caption", &object.transform(), at);
    UITextField& text = label(caption, name, 40, width, 0.16f, order + 1);
    // Alignment and pivot both name the middle of the box, which puts the caption's centre on
    // `at`. Its order is one above the frames, so no state's picture covers it.
    text.alignment = render::TextAnchor::MiddleCenter;
    text.pivot = {width / 2, 0.08f};
    object.setActive(true);
    return result;
}

// Counts the coins the flyers land on the counter, standing in for the run.
class DemoCoins : public engine::Component, public UIGameLink {
public:
    void AddCoinsCollected(int coins) override {
        total_ += coins;
        // The total grows even when the counter is gone; only the read-out is skipped.
        if (UITextField* field = counter.get()) {
            field->text = "coins " + std::to_string(total_);
            field->ApplyParameters();
        }
    }
    void AddScore(int) override {}
    bool ButtonsCantWork() const override { return false; }

    // Install receives a reference to this component, so the handle is kept for as long as it
    // lives and reset in onDestroy.
    void awake() override { hook_ = UIGameLink::Install(*this); }
    void onDestroy() override { hook_.Reset(); }
    // A new flyer every second and a half of the master clock.
    void update() override {
        const TimeManager* time = TimeManager::Instance();
        if (!time || time->MasterSource()->TotalTime() < nextFlyer_) return;
        // Advances from the due time, not from now, so the rhythm does not drift: 0.5, 2.0, 3.5.
        // After a stall, one flyer starts per frame until caught up: at 5.1 with 2.0 due, three
        // frames launch those of 2.0, 3.5 and 5.0.
        nextFlyer_ += 1.5f;
        launch();
    }

    engine::Ref<UITextField> counter;

private:
    QRT::Core::HookHandle hook_;
    void launch() {
        engine::GameObject& flyer = uiObject("CoinsFlyer", nullptr, {0, 0, 0});
        engine::GameObject& text = uiObject("Text", &flyer.transform(), {0, 0, 0});
        UITextField& field = label(text, "+10", 48, 0.4f, 0.2f, 30);
        field.color = {1, 0.85f, 0.2f, 1};
        field.dynamic = true;
        flyer.addComponent<UICoinsFlyer>();
        UICoinsFlyer::CoinsFlyerData data;
        data.text = "+10";
        data.initPosition = {0.1f, -0.3f, kUIDepth};
        // The place where buildPage puts the "Coins" counter; move the two together.
        data.goalPosition = {1.05f, 0.85f, kUIDepth};
        data.scaleSpeed = 4;
        data.timeInIdle = 0.3f;
        data.timeToExit = 1;
        // The amount is separate from the "+10" shown, which is written twice above; all three
        // must agree.
        data.coinsGained = 10;
        // Sent by name to the flyer's components, so UICoinsFlyer has to be added first.
        engine::send(flyer, "Initialize", data);
    }

    int total_ = 0;
    float nextFlyer_ = 0.5f;
};

// Turns on the scaled clock, so it stands still while a popup pauses the game.
class SpinningBox : public engine::Component {
public:
    void update() override { transform().rotate({0, 90 * engine::time().deltaTime, 30 * engine::time().deltaTime}); }
};

// Shows only the list rows that lie wholly inside the scroller's window (the scroller does not clip).
class ClipToWindow : public engine::Component {
public:
    // Runs late, so rows are judged where this frame's updates left them.
    void lateUpdate() override {
        const UIScroller* list = getComponent<UIScroller>();
        engine::GameObject* content = list ? list->offsetNode.get() : nullptr;
        if (!content) return;
        // With the list at y -0.85 and an area of 0 to 1.5, the window runs from -0.85 to 0.65.
        const float bottom = transform().position().y + list->ScrollArea().y;
        const float top = bottom + list->ScrollArea().height;
        // Walks the content's children, not just the active ones, since a hidden row must be found
        // again to be shown.
        for (engine::Transform* row : content->transform().children()) {
            const float y = row->position().y;
            // A row's position is its lower edge. Unscrolled, item 7 at -0.73 shows and item 8 at
            // -0.93 is hidden. The small tolerance keeps a row that rests exactly on an edge from
            // vanishing through rounding.
            row->gameObject().setActive(y >= bottom - 1e-4f && y + kRowHeight <= top + 1e-4f);
        }
    }
    // buildPage draws the rows with this same height, so the test matches the picture.
    static constexpr float kRowHeight = 0.16f;
};

// Pushes or pops the popup when its button is released.
class PopupSwitch : public engine::Component {
public:
    // The buttons name these messages as strings, so a renamed message must also change in the
    // AddTarget calls.
    static void describe(auto& c) {
        c.message("OpenPopup", &PopupSwitch::OpenPopup);
        c.message("ClosePopup", &PopupSwitch::ClosePopup);
    }

private:
    void OpenPopup() {
        // The name must match the object made in buildPopup. Without a manager the release does
        // nothing.
        if (UIManager* manager = UIManager::Get()) manager->PushPopup("PausePopup", false);
    }
    void ClosePopup() {
        if (UIManager* manager = UIManager::Get()) manager->PopPopup();
    }
};

void buildScenery() {
    auto& view = engine::createObject("MainCamera");
    view.setTag("MainCamera");
    auto& camera = view.addComponent<render::Camera>();
    // Everything but the UI layer, so the main camera does not draw the page a second time.
    camera.cullingMask = ~render::layerMask(kUILayer);
    camera.backgroundColor = kBackground;
    auto box = std::make_shared<render::Material>();
    box->color = {0.85f, 0.1f, 0.1f, 1};
    box->lit = true;
    auto& cube = engine::createObject("SpinningBox");
    cube.transform().setPosition({0.2f, -0.3f, 6});
    cube.addComponent<render::MeshRenderer>(render::Mesh::box(), box);
    cube.addComponent<SpinningBox>();
}

void buildPage(engine::Transform& root, DemoCoins& coins, PopupSwitch& switcher) {
    engine::GameObject& page = uiObject("DemoPage", &root, {0, 0, 0});
    page.setActive(false);
    // Set while the page is inactive, so the flag is in place when the page wakes.
    page.addComponent<UIPage>().showOnAwake = true;

    engine::GameObject& title = uiObject("Title", &page.transform(), {0, 0.97f, 0});
    label(title, "UI <color=#ffa020>framework</color> <b>demo</b> <i>(italic)</i>", 44, 2, 0.2f, 5).alignment =
        render::TextAnchor::UpperCenter;
    // The top middle of a box 2 wide and 0.2 high: the title spans x -1 to 1 and hangs down from y
    // 0.97.
    title.getComponent<UITextField>()->pivot = {1, 0.2f};

    engine::GameObject& counter = uiObject("Coins", &page.transform(), {1.05f, 0.85f, 0});
    UITextField& counterText = label(counter, "coins 0", 40, 0.5f, 0.15f, 5);
    counterText.alignment = render::TextAnchor::MiddleCenter;
    counterText.pivot = {0.25f, 0.075f};
    coins.counter = &counterText;

    engine::GameObject& frame = uiObject("Panel", &page.transform(), {-1.45f, -0.85f, 0});
    panel(frame, 1.1f, 1.6f, {1, 1, 1, 1}, 0);
    engine::GameObject& wrapped = uiObject("Wrapped", &frame.transform(), {-1.38f, 0.68f, 0});
    UITextField& story = label(wrapped,
                               "Words wrap at spaces, dots, commas and hyphens to the width of their box, "
                               "and a word longer than the box stands alone.",
                               40, 0.96f, 0.5f, 2);
    story.wordWrap = true;
    // The box's top left, so the text runs down from y 0.68. Its width of 0.96 leaves 0.07 to the
    // panel's edge on both sides.
    story.pivot = {0, 0.5f};
    engine::GameObject& shrunk = uiObject("Shrunk", &frame.transform(), {-1.38f, 0.02f, 0});
    UITextField& squeezed = label(shrunk, "This line is far too long for its box, so it shrinks", 48, 0.96f, 0.1f, 2);
    squeezed.scaleToFit = true;
    squeezed.color = {0.7f, 1, 0.7f, 1};

    // Centres 0.22 apart leave gaps of 0.06 between buttons 0.16 high.
    button(page.transform(), "Play", {-0.9f, -0.25f, 0}, 0.8f, 3);
    button(page.transform(), "Shop", {-0.9f, -0.47f, 0}, 0.8f, 3);
    UIButton& pause = button(page.transform(), "Pause", {-0.9f, -0.69f, 0}, 0.8f, 3);
    // The target is the switch's object, the UI root, which answers to the message that
    // PopupSwitch describes.
    pause.onReleaseEvent.AddTarget(&switcher.gameObject(), "OpenPopup");

    engine::GameObject& listObject = uiObject("List", &page.transform(), {0.45f, -0.85f, 0});
    listObject.setActive(false);
    listObject.addComponent<engine::HitBox2D>();
    auto& list = listObject.addComponent<UIScroller>();
    list.xDragSets = UIScroller::DragActions::Locked;
    list.yDragSets = UIScroller::DragActions::Free;
    list.SetScrollArea({0, 0, 1.0f, 1.5f});
    listObject.addComponent<ClipToWindow>();
    // A child of the page, not of the list, so scrolling does not move it and ClipToWindow does
    // not hide it. It stands out 0.02 beyond the scroll area on all four sides.
    engine::GameObject& listFrame = uiObject("ListFrame", &page.transform(), {0.43f, -0.87f, 0});
    panel(listFrame, 1.04f, 1.54f, {0.6f, 0.6f, 0.6f, 1}, 0);
    for (int i = 0; i < 20; ++i) {
        // The first row's top is at 0.63, just under the window's 0.65. A pitch of 0.2 leaves 0.04
        // between rows.
        const float y = 0.47f - 0.2f * static_cast<float>(i);
        engine::GameObject& row = uiObject("Item", &listObject.transform(), {0.5f, y, 0});
        panel(row, 0.9f, ClipToWindow::kRowHeight, {0.8f, 0.9f, 1, 1}, 1);
        // A child of its row, so it scrolls and hides with it; the position is the middle of the
        // row's height, matching the pivot below.
        engine::GameObject& caption = uiObject("ItemCaption", &row.transform(), {0.6f, y + 0.08f, 0});
        label(caption, "Item " + std::to_string(i + 1), 36, 0.8f, 0.16f, 2).alignment = render::TextAnchor::MiddleLeft;
        caption.getComponent<UITextField>()->pivot = {0, 0.08f};
    }
    // The list still sleeps here, as its page is inactive; it wakes with the page on the next
    // line, with its rows already in it.
    listObject.setActive(true);
    page.setActive(true);
}

void buildPopup(engine::Transform& root, PopupSwitch& switcher) {
    engine::GameObject& popup = uiObject("PausePopup", &root, {0, 0, 0});
    popup.setActive(false);
    popup.addComponent<UIPopup>();
    engine::GameObject& frame = uiObject("PopupPanel", &popup.transform(), {-0.7f, -0.4f, 0});
    // Orders 20 to 22 lie above the page's, which end at 5, and below the flyers' 30.
    panel(frame, 1.4f, 0.8f, {1, 1, 1, 1}, 20);
    engine::GameObject& text = uiObject("PopupText", &popup.transform(), {-0.6f, 0.0f, 0});
    label(text, "Paused: the box stands still", 44, 1.2f, 0.3f, 21).wordWrap = true;
    UIButton& resume = button(popup.transform(), "Resume", {0, -0.2f, 0}, 0.7f, 21);
    resume.onReleaseEvent.AddTarget(&switcher.gameObject(), "ClosePopup");
    popup.setActive(true);
}

// The UI root's components come before the page and popup, which keep references to them.
void buildUIDemo(engine::Scene&) {
    engine::createObject("Time").addComponent<TimeManager>();
    buildScenery();
    engine::GameObject& ui = engine::createObject("UI");
    ui.addComponent<UIManager>().uiLayers = engine::layerBit(kUILayer);
    auto& coins = ui.addComponent<DemoCoins>();
    auto& switcher = ui.addComponent<PopupSwitch>();
    buildPage(ui.transform(), coins, switcher);
    buildPopup(ui.transform(), switcher);
}

}  // namespace

// Only stores the builder under its name; no object is made here.
void registerUIDemoScene() { engine::registerScene("ui_demo", buildUIDemo); }
