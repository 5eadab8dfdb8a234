#include "content/ui/UINodes.h"

#include <string>

#include "content/ui/UIRootObjects.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/HitBox2D.h"
#include "platform/render/Font.h"

namespace ui_nodes {

engine::GameObject& Node(std::string_view name, engine::GameObject& parent, engine::Vec3 at) {
    engine::GameObject& object = engine::createObject(std::string(name), &parent.transform());
    object.setLayer(kUIRootLayer);
    object.transform().setLocalPosition(at);
    return object;
}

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
    field.pivot = {0.5f, 0.1f};
    return field;
}

UIButton& Button(engine::GameObject& object, engine::Vec2 size) {
    object.addComponent<engine::HitBox2D>(size);
    auto& button = object.addComponent<UIButton>();
    button.normal = &Node("normal", object);
    return button;
}

}  // namespace ui_nodes
