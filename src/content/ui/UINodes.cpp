/*
 * Makes the UI's basic objects: named nodes on the UI layer, texts, buttons, boxes, sprites and
 * nine-slices. Node is the base that Path, Button and FacedButton build on, while the other
 * helpers add a component to an object the caller already has and return it for further settings.
 * Label refines Text, and Backdrop is a preset of Slice.
 */
#include "content/ui/UINodes.h"

#include <memory>
#include <string>
#include <utility>

#include "content/ui/UIRootObjects.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"

namespace ui_nodes {

engine::GameObject& Node(std::string_view name, engine::GameObject& parent, engine::Vec3 at) {
    engine::GameObject& object = engine::createObject(std::string(name), &parent.transform());
    object.setLayer(kUIRootLayer);
    object.transform().setLocalPosition(at);
    return object;
}

// Takes one name per turn: "a/b" first finds or makes "a", then "b" below it. New nodes stand at
// their parent's origin, existing ones keep their place, and an empty path returns `parent`
// itself.
engine::GameObject& Path(engine::GameObject& parent, std::string_view path) {
    engine::GameObject* current = &parent;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        engine::Transform* found = current->transform().find(name);
        current = found ? &found->gameObject() : &Node(name, *current);
    }
    return *current;
}

UITextField& Text(engine::GameObject& object, int size) {
    auto& field = object.addComponent<UITextField>();
    field.font = engine::render::defaultFont();
    field.size = size;
    field.alignment = engine::render::TextAnchor::MiddleCenter;
    field.width = 1;
    field.height = 0.2f;
    // Half the width and half the height, which centres the box on the object; whoever changes the
    // width must change the pivot as well.
    field.pivot = {0.5f, 0.1f};
    return field;
}

UIButton& Button(engine::GameObject& object, engine::Vec2 size) {
    object.addComponent<engine::HitBox2D>(size);
    auto& button = object.addComponent<UIButton>();
    // An empty node for the caller to draw the button's face on; left empty, the button is an
    // unseen tap area.
    button.normal = &Node("normal", object);
    return button;
}

void Box(engine::GameObject& object, engine::Vec3 size, engine::render::Color color) {
    // The size is set as the object's scale and so stretches any children too: use a node of its
    // own for a box. Each call makes its own material, so recolouring one box leaves the others
    // alone.
    object.transform().setLocalScale(size);
    auto material = std::make_shared<engine::render::Material>();
    material->color = color;
    object.addComponent<engine::render::MeshRenderer>(engine::render::Mesh::box(), material);
}

engine::GameObject& FacedButton(engine::GameObject& parent, std::string_view name, engine::Vec3 at, engine::Vec2 size,
                                engine::render::Color color, float faceZ, int captionSize, int captionOrder) {
    engine::GameObject& object = Node(name, parent, at);
    UIButton& button = Button(object, size);
    engine::GameObject& face = *button.normal;
    // Turns the parent's depth into the button's own: for a button at 0.35 with faces at 0.38 this
    // gives 0.03.
    face.transform().setLocalPosition({0, 0, faceZ - at.z});
    Box(face, {size.x, size.y, 0.01f}, color);
    engine::GameObject& pressed = Node("pressed", object, {0, 0, faceZ - at.z});
    Box(pressed, {size.x, size.y, 0.01f}, {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a});
    pressed.setActive(false);
    button.onHover = &face;
    button.onPressed = &pressed;
    UITextField& caption = Text(Node("TextField", object, {0, 0, faceZ - at.z - 0.02f}), captionSize);
    caption.width = size.x;
    caption.pivot = {size.x / 2, 0.1f};
    caption.sortingOrder = captionOrder;
    return object;
}

engine::render::SpriteRenderer& Picture(engine::GameObject& object, engine::render::Sprite sprite, int order,
                                        engine::render::Color tint) {
    auto& renderer = object.addComponent<engine::render::SpriteRenderer>(std::move(sprite));
    renderer.sortingOrder = order;
    renderer.setColor(tint);
    return renderer;
}

UINineSlice& Slice(engine::GameObject& object, const ingame_art::PanelArt& art, engine::Vec2 size, engine::Vec2 pivot,
                   engine::render::Color tint, int order, float scale) {
    auto& slice = object.addComponent<UINineSlice>();
    slice.sprite = art.sprite;
    // More pixels per unit draw the borders smaller: a scale of 2 halves them, while width and
    // height stay as given.
    slice.sprite.pixelsPerUnit *= scale;
    slice.coreRect = art.core;
    slice.width = size.x;
    slice.height = size.y;
    slice.pivot = pivot;
    slice.color = tint;
    slice.sortingOrder = order;
    return slice;
}

UINineSlice& Backdrop(engine::GameObject& object, engine::Vec2 size, engine::render::Color tint, float scale) {
    return Slice(object, ingame_art::Panel(), size, {size.x / 2, size.y / 2}, tint, kPanel, scale);
}

UITextField& Label(engine::GameObject& object, std::string_view text, int size, float width,
                   engine::render::TextAnchor anchor, engine::render::Color tint) {
    using engine::render::TextAnchor;
    UITextField& field = Text(object, size);
    field.text = std::string(text);
    field.width = width;
    field.height = 0.16f;
    field.alignment = anchor;
    // For a width of 0.9 the pivot is 0 on the left, 0.9 on the right and 0.45 in the centre, so
    // the text starts, ends or is centred at the object's origin. Any other anchor counts as
    // centred.
    const float x = anchor == TextAnchor::MiddleLeft ? 0 : anchor == TextAnchor::MiddleRight ? width : width / 2;
    field.pivot = {x, 0.08f};
    field.color = tint;
    field.sortingOrder = kLabel;
    return field;
}

}  // namespace ui_nodes
