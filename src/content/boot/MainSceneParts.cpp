#include "content/boot/MainSceneParts.h"

#include "core/LayerNames.h"
#include "platform/engine/Engine.h"
#include "platform/render/Font.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UITextField.h"

namespace {

engine::GameObject& Popup(engine::Transform& ui, const char* name) {
    engine::GameObject& popup = engine::createObject(name, &ui);
    popup.setLayer(LayerNames::NameToLayer("UI"));
    popup.addComponent<UIPopup>();
    return popup;
}

void Text(engine::Transform& parent, const char* name, engine::Vec3 at) {
    engine::GameObject& object = engine::createObject(name, &parent);
    object.setLayer(LayerNames::NameToLayer("UI"));
    object.transform().setPosition(at);
    auto& field = object.addComponent<UITextField>();
    field.font = engine::render::defaultFont();
    field.size = 44;
    field.width = 1.6f;
    field.height = 0.3f;
    field.wordWrap = true;
    field.sortingOrder = 20;
}

// A popup with the title and text fields the tutorial fills.
void TextPopup(engine::Transform& ui, const char* name) {
    engine::GameObject& popup = Popup(ui, name);
    engine::GameObject& content = engine::createObject("content", &popup.transform());
    content.setLayer(popup.layer());
    Text(content.transform(), "popupTitle", {-0.8f, 0.5f, 0.5f});
    Text(content.transform(), "popupTextField", {-0.8f, 0.1f, 0.5f});
}

}  // namespace

void AddSubsystemObjects(MainSceneParts& parts) {
    // Until the popups exist: the tutorial's popups.
    TextPopup(parts.ui->transform(), "TutorialPopup");
    TextPopup(parts.ui->transform(), "InitialTutorialPopup");
}
