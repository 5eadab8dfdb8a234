#include "content/ui/RunEndObjects.h"

#include <memory>
#include <string>
#include <string_view>

#include "content/ui/UIRootObjects.h"
#include "game/ui/popups/UISaveMePopup.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UITextField.h"

namespace {

using engine::GameObject;
using engine::Vec3;
namespace render = engine::render;

// The popup stands at z -0.1 under the UI root: these local depths put the panel at 0.3 and its
// texts and buttons in front of it, all between the UI camera's planes.
constexpr float kPanelZ = 0.4f, kFaceZ = 0.38f, kTextZ = 0.35f;

GameObject& Node(std::string_view name, GameObject& parent, Vec3 at) {
    GameObject& object = engine::createObject(std::string(name), &parent.transform());
    object.setLayer(kUIRootLayer);
    object.transform().setLocalPosition(at);
    return object;
}

void Box(GameObject& object, Vec3 size, render::Color color) {
    object.transform().setLocalScale(size);
    auto material = std::make_shared<render::Material>();
    material->color = color;
    object.addComponent<render::MeshRenderer>(render::Mesh::box(), material);
}

UITextField& Text(GameObject& object, int size, std::string text = {}) {
    auto& field = object.addComponent<UITextField>();
    field.font = render::defaultFont();
    field.text = std::move(text);
    field.size = size;
    field.alignment = render::TextAnchor::MiddleCenter;
    field.width = 1.2f;
    field.height = 0.2f;
    field.pivot = {0.6f, 0.1f};
    field.sortingOrder = 30;
    return field;
}

void Button(GameObject& parent, std::string_view name, std::string_view caption, Vec3 at, render::Color color) {
    GameObject& button = Node(name, parent, at);
    button.addComponent<engine::HitBox2D>(engine::Vec2{0.5f, 0.16f});
    GameObject& face = Node("normal", button, {0, 0, kFaceZ - at.z});
    Box(face, {0.5f, 0.16f, 0.01f}, color);
    button.addComponent<UIButton>().normal = &face;
    UITextField& label = Text(Node("TextField", button, {0, 0, kTextZ - at.z - 0.01f}), 32, std::string(caption));
    label.width = 0.5f;
    label.pivot = {0.25f, 0.1f};
}

}  // namespace

// Colours the screenshot test looks for: the panel's blue and the bar's orange.
void BuildSaveMeContent(UISaveMePopup& popup) {
    GameObject& content = popup.transform().find("content")->gameObject();
    GameObject& panel = Node("Panel", content, {0, 0, kPanelZ});
    Box(panel, {1.6f, 1.1f, 0.01f}, {0.12f, 0.22f, 0.45f, 1});
    Text(Node("OfferTitle", content, {0, 0.36f, kTextZ}), 44);
    Text(Node("tfSecs", content, {0, 0.16f, kTextZ}), 40);
    const render::Color pictures[] = {{0.95f, 0.8f, 0.6f, 1}, {1, 0.85f, 0.1f, 1}, {0.85f, 0.85f, 0.9f, 1}};
    const char* names[] = {"hand", "turbo", "crono"};
    for (int i = 0; i < 3; ++i) Box(Node(names[i], content, {-0.55f, 0.16f, kTextZ}), {0.16f, 0.16f, 0.01f}, pictures[i]);
    GameObject& bar = Node("Time", content, {0, -0.16f, kTextZ});
    GameObject& fill = Node("bar_orange_bg", Node("Bar", bar, {}), {});
    Box(fill, {1.2f, 0.05f, 0.01f}, {1, 0.55f, 0.1f, 1});
    Button(content, "BuyButton", "", {0.35f, -0.38f, kTextZ}, {0.1f, 0.5f, 0.15f, 1});
    Button(content, "SkipButton", "", {-0.35f, -0.38f, kTextZ}, {0.45f, 0.12f, 0.12f, 1});
}

void BuildRewardFigures(GameObject& animAnchor) {
    GameObject& meters = Node("Meters", animAnchor, {0, 0.3f, 0.5f});
    Text(Node("LabelTextField", meters, {-0.5f, 0, 0}), 36);
    Text(Node("ValueTextField", meters, {0.5f, 0, 0}), 48);
    Text(Node("BestLabelTextField", meters, {-0.5f, -0.2f, 0}), 32);
    Text(Node("BestValueTextField", meters, {0.5f, -0.2f, 0}), 36);
    Text(Node("NewRecord", meters, {0, 0.22f, 0}), 40);
    GameObject& coins = Node("Coins", animAnchor, {0, -0.2f, 0.5f});
    Text(Node("LabelTextField", coins, {-0.5f, 0, 0}), 36);
    Text(Node("ValueTextField", coins, {0.5f, 0, 0}), 48);
}
