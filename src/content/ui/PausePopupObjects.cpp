/*
 * Fills the pause and options popups, whose objects must already hold "content" and the background
 * nodes looked up here. Each builder dims the screen, hangs texts, buttons and icons below
 * "content" and stores the ones the popup works with in its fields. The options' buttons are also
 * wired to the popup's object by handler name, while the pause buttons are only handed over as
 * objects. Depths follow the shared popup constants: a smaller z lies nearer the camera, so icons
 * sit at a negative offset from their buttons.
 */
#include "content/ui/PausePopupObjects.h"

#include <string_view>

#include "content/ui/IngameArt.h"
#include "content/ui/PopupPanels.h"
#include "content/ui/UINodes.h"
#include "game/ui/popups/UIOptionsPopup.h"
#include "game/ui/popups/UIPausePopup.h"
#include "game/ui/shared/UIMissionsPanelPopup.h"
#include "platform/physics2d/HitBox2D.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScroller.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::render::Color;
using engine::render::TextAnchor;
using ui_nodes::Label;
using ui_nodes::Node;
using namespace popup_panels;

// The buttons' row on a 2-unit-high screen: below the mission, or high up above the tutorial note.
constexpr float kButtonsY = -0.55f, kTutorialButtonsY = 0.3f;

const Color kButtonBlue{0.12f, 0.35f, 0.6f, 1};

// A text with its anchor: labels stand right of their switches' left.
UITextField& Caption(GameObject& object, std::string_view text, int size, float width,
                     TextAnchor anchor = TextAnchor::MiddleCenter, Color tint = Color::white()) {
    // This overload takes a text as its second argument, which keeps it apart from
    // popup_panels::Caption, where the size comes second. The order is raised to the popups' text
    // order so that the label sorts above the dimmed screen.
    UITextField& field = Label(object, text, size, width, anchor, tint);
    field.sortingOrder = kTextOrder;
    return field;
}

// Hands back the object instead of the button component, because callers hang icons below it or
// store it in the popup. The qualified call picks the popup version, which also makes the caption
// dynamic.
GameObject& PopupButton(GameObject& parent, std::string_view name, Vec3 at, engine::Vec2 size, Color color) {
    return popup_panels::FacedButton(parent, name, at, size, color).gameObject();
}

// Builds the mission box of the normal pause layout and fills the references of its
// UIMissionsPanelPopup. The texts stay empty here, and the three progress pieces all start at the
// same point, so the component has to place them once their texts are known.
void MissionPanel(GameObject& layout) {
    GameObject& panel = Node("MissionPanelPopup", layout, {0, 0.05f, kTextZ});
    // The panel node already stands at kTextZ, so the difference of 0.05 puts the box back at
    // kPanelZ, behind the texts.
    ui_nodes::Box(Node("bg", panel, {0, 0, kPanelZ - kTextZ}), {2.0f, 0.5f, 0.01f}, {0.08f, 0.12f, 0.25f, 0.9f});
    auto& mission = panel.addComponent<UIMissionsPanelPopup>();
    mission.titleText = &Caption(Node("tfTitle", panel, {0, 0.15f, 0}), "", 40, 1.8f, TextAnchor::MiddleCenter,
                                 ui_nodes::palette::kGold);
    mission.descriptionText = &Caption(Node("tfDescription", panel, {0, 0.02f, 0}), "", 32, 1.8f);
    // The panel puts the goal after the prefix, the closing bracket 0.13 after the goal and the
    // group back by half the goal's width and 0.16: at this scale 0.13 is a space's width.
    constexpr float kLine = 0.15f;
    // Undoes the line's scale: 32 / 0.15 is cut to 213, which is drawn at about 31.95, level with
    // the description's 32. The widths of 4 below shrink to 0.6 in the same way.
    constexpr int kLineSize = static_cast<int>(32 / kLine);
    GameObject& line = Node("ProgressLine", panel, {0, -0.13f, 0});
    line.transform().setLocalScale({kLine, kLine, 1});
    GameObject& progress = Node("Progress", line);
    mission.progressGroup = &progress;
    mission.progressTextPrefix = &Caption(Node("tfPrefix", progress), "", kLineSize, 4, TextAnchor::MiddleRight);
    mission.progressTextGoal = &Caption(Node("tfGoal", progress), "", kLineSize, 4, TextAnchor::MiddleLeft);
    mission.progressTextPostfix = &Caption(Node("tfPostfix", progress), "", kLineSize, 4, TextAnchor::MiddleLeft);
    // "SPECIAL" beside the diamond it pays, clear of the progress line
    mission.specialText = &Caption(Node("tfSpecial", panel, {0.55f, -0.13f, 0}), "", 32, 0.4f);
    GameObject& done = Node("iconCompleted", panel, {0.85f, 0.15f, 0});
    ui_nodes::Picture(done, ingame_art::Star(0.12f), kTextOrder);
    mission.iconMissionCompleted = &done;
    GameObject& diamond = Node("iconDiamond", panel, {0.85f, -0.13f, 0});
    ui_nodes::Picture(diamond, ingame_art::Diamond(0.1f), kTextOrder);
    mission.iconDiamond = &diamond;
}

// A switch: its label and its button with the on and off icons.
UIButton& Switch(GameObject& parent, std::string_view name, std::string_view labelName, std::string_view label, float y,
                 std::string_view on, std::string_view off, std::string_view released, GameObject& popup) {
    // The right-aligned label ends at x -0.6, and the button's left edge is at -0.35 - 0.12 =
    // -0.47, which leaves a gap of 0.13 whatever the label's length.
    Caption(Node(labelName, parent, {-0.6f, y, kTextZ}), label, 40, 0.7f, TextAnchor::MiddleRight);
    GameObject& object = PopupButton(parent, name, {-0.35f, y, kTextZ}, {0.24f, 0.16f}, kButtonBlue);
    // Both icons lie on the same spot and both start active, so one has to be hidden by name to
    // show the switch's state. The names passed in must match those the popup looks up.
    ui_nodes::Picture(Node(on, object, {0, 0, -0.04f}), ingame_art::SwitchOn(0.12f), kTextOrder);
    ui_nodes::Picture(Node(off, object, {0, 0, -0.04f}), ingame_art::SwitchOff(0.12f), kTextOrder);
    auto& button = *object.getComponent<UIButton>();
    // The handler is given as a string, so a renamed method is not caught by the compiler.
    button.onReleaseEvent.AddTarget(&popup, released);
    return button;
}

// Builds a window of 1.2 by 0.9 whose node sits at the middle of its top edge. The hit box and the
// scroll area both reach from y 0 down to -0.9 and must stay in step, or drags would be taken
// outside the visible part or missed inside it.
void Credits(UIOptionsPopup& options, GameObject& content) {
    constexpr float width = 1.2f, height = 0.9f, line = 0.16f;
    GameObject& scroller = Node("CreditsScroller", content, {0.65f, 0.35f, kTextZ});
    scroller.addComponent<engine::HitBox2D>(engine::Vec2{width, height}, engine::Vec2{0, -height / 2});
    auto& scrolling = scroller.addComponent<UIScroller>();
    // The list moves up and down only; sideways drags are locked.
    scrolling.xDragSets = UIScroller::DragActions::Locked;
    scrolling.yDragSets = UIScroller::DragActions::Free;
    scrolling.SetScrollArea({-width / 2, -height, width, height});
    GameObject& list = Node("offsetNode", scroller);
    // The scroller shifts this node, not itself, so the rows must hang below it while the hit box
    // stays in place.
    scrolling.offsetNode = &list;
    float y = -line / 2;
    // The order here is the order on screen. The first row's centre is at -0.08 and each next one
    // 0.16 lower, so the ten rows take 1.6 and overflow the 0.9 window. The nodes share one name;
    // the popup tells them apart by these fields.
    for (engine::Ref<UITextField>* field : {&options.tfProduction, &options.tfDesign, &options.tfProgramming,
                                            &options.tf3DArt, &options.tf2DArt, &options.tfSound, &options.tfQa,
                                            &options.tfSpecial, &options.tfLast, &options.tfDevelopedBy}) {
        *field = &Caption(Node("tfCredit", list, {0, y, 0}), "", 36, width);
        y -= line;
    }
    options.creditsScroller = &scrolling;
    options.creditsTopOffset = 0;
}

}  // namespace

// Puts what differs between normal play and the tutorial in two sibling layouts, and the title and
// buttons directly under "content", so switching layouts leaves the buttons alive.
void BuildPauseContent(UIPausePopup& popup) {
    DimScreen(popup);
    GameObject& content = popup.transform().find("content")->gameObject();
    Caption(Node("tfTitle", content, {0, 0.62f, kTextZ}), "", 120, 2.0f);
    GameObject& normal = Node("Layout1", content);
    MissionPanel(normal);
    GameObject& tutorial = Node("Layout2", content);
    Caption(Node("tfTutorial", tutorial, {0, -0.2f, kTextZ}), "TUTORIAL", 56, 2.4f, TextAnchor::MiddleCenter,
            ui_nodes::palette::kGold);
    // The layouts overlap, so only the normal one starts active.
    tutorial.setActive(false);
    popup.layout1 = &normal;
    popup.layout2 = &tutorial;
    const engine::Vec2 size{0.4f, 0.18f};
    // The row is tight on the right: Resume ends at 0.6 + 0.2 = 0.8 and Help begins at 0.9 - 0.09
    // = 0.81. Widening either makes them overlap.
    popup.closeButton = &PopupButton(content, "CloseButton", {-0.6f, kButtonsY, kTextZ}, size, kCancelRed);
    popup.replayButton = &PopupButton(content, "ReplayButton", {0, kButtonsY, kTextZ}, size, kButtonBlue);
    popup.resumeButton = &PopupButton(content, "ResumeButton", {0.6f, kButtonsY, kTextZ}, size, kOkGreen);
    popup.helpButton = &PopupButton(content, "HelpButton", {0.9f, kButtonsY, kTextZ}, {0.18f, 0.18f}, kButtonBlue);
    ui_nodes::Picture(Node("icon", *popup.resumeButton, {0, 0, -0.04f}), ingame_art::Resume(0.12f), kTextOrder);
    ui_nodes::Picture(Node("icon", *popup.closeButton, {0, 0, -0.04f}), ingame_art::Home(0.12f), kTextOrder);
    ui_nodes::Picture(Node("icon", *popup.replayButton, {0, 0, -0.04f}), ingame_art::Flag(0.12f), kTextOrder);
    // The buttons are built at the normal height; the popup gets both heights so that it can move
    // the row up for the tutorial note.
    popup.buttonsHeight = kButtonsY;
    popup.tutorialButtonsHeight = kTutorialButtonsY;
}

// Lays the switches on the left and the credits on the right of one panel, in rows 0.25 apart.
// Handlers are addressed to `object`, the popup's own object, not to the nodes built here.
void BuildOptionsContent(UIOptionsPopup& options) {
    GameObject& object = options.gameObject();
    DimScreen(options);
    Node("bg_gradient", object.transform().find("background")->gameObject());
    GameObject& content = object.transform().find("content")->gameObject();
    ui_nodes::Box(Node("Panel", content, {0, 0, kPanelZ}), {2.7f, 1.7f, 0.01f}, kPanelBlue);
    Caption(Node("tfTitle", content, {0, 0.7f, kTextZ}), "OPTIONS", 64, 2.0f, TextAnchor::MiddleCenter,
            ui_nodes::palette::kGold);
    GameObject& switches = ui_nodes::Path(content, "OptionsObjects");
    options.btSounds = &Switch(switches, "btSounds", "tfSoundsLabel", "SOUNDS", 0.35f, "icon_sound_on",
                               "icon_sound_off", "Signal_OnSoundsRelease", object);
    options.btMusics = &Switch(switches, "btMusics", "tfMusicsLabel", "MUSIC", 0.1f, "icon_music_on",
                               "icon_music_off", "Signal_OnMusicsRelease", object);
    // The tutorial switch has its own parent, so its label and button can be hidden together
    // without touching the other two.
    GameObject& tutorial = Node("TutorialObjects", switches);
    options.btTutorial = &Switch(tutorial, "btTutorial", "tfTutorialLabel", "", -0.15f, "icon_check_yes",
                                 "icon_check_no", "Signal_OnTutorialRelease", object);
    Caption(Node("tfVersionNum", content, {-0.55f, -0.45f, kTextZ}), "", 30, 1.2f);
    Credits(options, content);
    GameObject& close = PopupButton(content, "CloseButton", {0, -0.68f, kTextZ}, {0.4f, 0.16f}, kOkGreen);
    close.getComponent<UIButton>()->onReleaseEvent.AddTarget(&object, "Signal_OnCloseRelease");
    ui_nodes::Picture(Node("icon", close, {0, 0, -0.04f}), ingame_art::Close(0.1f), kTextOrder);
}
