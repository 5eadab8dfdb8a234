/*
 * Builds two different lay-outs around the same component, UINewMissionsPanel, by creating child
 * nodes and storing references to them in its fields. The reward page's version works under a
 * quarter scale, so its helpers multiply positions, sizes and widths by four; the garage's version
 * uses plain screen units and calls the shared node helpers directly. Both leave the texts empty
 * and the result and the diamond hidden, to be filled and shown later through the component.
 */
#include "content/ui/NewMissionsPanelObjects.h"

#include "content/ui/IngameArt.h"
#include "content/ui/UINodes.h"
#include "game/ui/shared/UINewMissionsPanel.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::render::TextAnchor;
using ui_nodes::Backdrop;
using ui_nodes::Label;
using ui_nodes::Node;
using ui_nodes::Picture;
using namespace ui_nodes::palette;
using enum ui_nodes::Order;

// The two factors cancel: x 0.85 becomes 3.4 in local units and is drawn at 0.85 again. The
// positions below are therefore written in the parent's units and pass through At.
constexpr float kScale = 0.25f, kUnits = 1 / kScale;
constexpr float kLeft = -0.85f, kTopLine = 0.06f, kBottomLine = -0.06f, kIconX = 0.85f;

Vec3 At(float x, float y) { return {x * kUnits, y * kUnits, 0}; }

// Scales the size and width by kUnits but not `at`, so callers convert the position themselves. A
// size of 34 becomes 136 and is drawn as 34 under the quarter scale.
UITextField& Text(GameObject& parent, const char* name, Vec3 at, int size, float width, TextAnchor anchor,
                  engine::render::Color tint = engine::render::Color::white()) {
    UITextField& field = Label(Node(name, parent, at), "", static_cast<int>(static_cast<float>(size) * kUnits),
                               width * kUnits, anchor, tint);
    field.dynamic = true;
    return field;
}

// The reward icons share one spot and start hidden, so at most one should be switched on at a
// time. The sprite's size must already be multiplied by kUnits.
GameObject& Icon(GameObject& parent, const char* name, engine::render::Sprite sprite) {
    GameObject& icon = Node(name, parent, At(kIconX, 0));
    Picture(icon, std::move(sprite), kIcon);
    icon.setActive(false);
    return icon;
}

}  // namespace

UINewMissionsPanel& BuildMissionRewardPanel(GameObject& object) {
    object.transform().setLocalScale({kScale, kScale, 1});
    auto& panel = object.addComponent<UINewMissionsPanel>();
    panel.titleText = &Text(object, "Title", At(kLeft, kTopLine), 34, 1.15f, TextAnchor::MiddleLeft);
    panel.descriptionText = &Text(object, "Description", At(kLeft, kBottomLine), 28, 0.8f, TextAnchor::MiddleLeft, kGold);

    // The panel moves the closing bracket 0.2 after the goal and the group by half the goal's
    // width: drawn at a quarter scale, that is a space's width.
    constexpr float kLine = 0.25f, kLineUnits = 1 / kLine;
    // A second quarter scale inside the first makes one unit here a sixteenth outside. That is why
    // sizes and widths below carry another factor of four: 28 * 4 becomes 448 in Text and is drawn
    // as 28, and the goal's width of 0.2 becomes 3.2 and is drawn as 0.2.
    GameObject& line = Node("ProgressLine", object, At(0.3f, kBottomLine));
    line.transform().setLocalScale({kLine, kLine, 1});
    GameObject& progress = Node("Progress", line);
    panel.progressGroup = &progress;
    panel.progressTextPrefix = &Text(progress, "Prefix", {}, 28 * 4, 0.4f * kLineUnits, TextAnchor::MiddleRight);
    panel.progressTextGoal = &Text(progress, "Goal", {}, 28 * 4, 0.2f * kLineUnits, TextAnchor::MiddleLeft);
    panel.progressTextPostfix =
        &Text(progress, "Postfix", At(0.1f * kLineUnits, 0), 28 * 4, 0.1f * kLineUnits, TextAnchor::MiddleLeft);

    panel.rewardText = &Text(object, "RewardLabel", At(0.6f, kTopLine), 26, 0.3f, TextAnchor::MiddleCenter);
    panel.rewardValue = &Text(object, "RewardValue", At(0.6f, kBottomLine), 34, 0.4f, TextAnchor::MiddleCenter, kGold);
    panel.coinsRewardItem = &Icon(object, "coins", ingame_art::Coin(0.1f * kUnits));
    panel.expRewardItem = &Icon(object, "exp", ingame_art::Star(0.1f * kUnits));
    panel.gemsRewardItem = &Icon(object, "gems", ingame_art::Diamond(0.1f * kUnits));

    panel.missionCompletedSprite = ingame_art::Star(0.14f * kUnits);
    panel.missionFailedSprite = ingame_art::BoltGhost(0.14f * kUnits);
    // The node starts with the failed sprite but is hidden; the panel holds both sprites, so one
    // renderer can serve either result. It shares its place and sorting order with the reward
    // icons.
    GameObject& result = Node("Result", object, At(kIconX, 0));
    result.addComponent<engine::render::SpriteRenderer>(panel.missionFailedSprite).sortingOrder = kIcon;
    result.setActive(false);
    panel.missionCompletedItem = &result;

    // The tape and its text hang below the diamond, so activating or hiding the diamond carries
    // them along. It is sorted one above the other icons, which it stands close to.
    GameObject& diamond = Node("diamond", object, At(kIconX + 0.14f, 0.08f));
    Picture(diamond, ingame_art::Diamond(0.08f * kUnits), kIcon + 1);
    GameObject& tape = Node("tape_new_mission", diamond, At(0, -0.06f));
    Text(tape, "special_text", {}, 18, 0.3f, TextAnchor::MiddleCenter, kGold);
    diamond.setActive(false);
    return panel;
}

// No scale is set here, so the numbers are direct units of `object`. The progress texts, the
// reward icons and the failed sprite are not assigned in this lay-out.
UINewMissionsPanel& BuildMissionPanel(GameObject& object) {
    auto& panel = object.addComponent<UINewMissionsPanel>();
    Backdrop(Node("bg", object, {0, 0, 0.08f}), {1.7f, 0.3f});
    panel.titleText = &Label(Node("Title", object, {-0.78f, 0.07f, 0}), "", 30, 0.8f, TextAnchor::MiddleLeft, kGold);
    panel.descriptionText = &Label(Node("Description", object, {-0.78f, -0.05f, 0}), "", 36, 1.1f, TextAnchor::MiddleLeft);
    panel.rewardText = &Label(Node("RewardLabel", object, {0.55f, 0.07f, 0}), "", 26, 0.4f, TextAnchor::MiddleCenter);
    panel.rewardValue = &Label(Node("RewardValue", object, {0.55f, -0.05f, 0}), "", 36, 0.4f, TextAnchor::MiddleCenter, kGold);
    // These labels come straight from Label, so they need the flag that Text sets in the other
    // lay-out.
    for (UITextField* field : {panel.titleText.get(), panel.descriptionText.get(), panel.rewardText.get(),
                               panel.rewardValue.get()})
        field->dynamic = true;
    // Lies exactly on the reward's value, so showing both at once would overlap them.
    GameObject& result = Node("Result", object, {0.55f, -0.05f, 0});
    result.addComponent<engine::render::SpriteRenderer>(ingame_art::Star(0.12f)).sortingOrder = kIcon;
    result.setActive(false);
    panel.missionCompletedItem = &result;
    panel.missionCompletedSprite = ingame_art::Star(0.12f);
    GameObject& side = Node("RightSide", object, {0.8f, 0.1f, 0});
    GameObject& diamond = Node("diamond", side);
    Picture(diamond, ingame_art::Diamond(0.08f), kIcon + 1);
    Label(Node("special_text", Node("tape_new_mission", diamond, {0, -0.07f, 0})), "", 18, 0.3f, TextAnchor::MiddleCenter,
          kGold);
    diamond.setActive(false);
    object.setActive(false);
    return panel;
}
