#include "game/ui/popups/UIWheelActiveElement.h"

#include <cmath>

#include "game/audio/DurvantInterfaceSounds.h"
#include "game/ui/popups/UIWheelArrow.h"
#include "game/ui/popups/UIWheelPopup.h"
#include "game/ui/shared/SharedUI.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/Rigidbody2D.h"

void UIWheelActiveElement::awake() {
    isADot = gameObject().name().find("slice") == std::string::npos;
    engine::Transform* group = transform().parent();
    engine::Transform* inner = group ? group->parent() : nullptr;
    engine::Transform* wheel = inner ? inner->parent() : nullptr;
    if (inner) wheelRb = inner->gameObject().getComponent<engine::Rigidbody2D>();
    if (!wheel) return;
    if (engine::Transform* center = wheel->find("centerRef")) centerTransformRef = &center->gameObject();
    if (engine::Transform* arrow = wheel->find("red_arrow")) wheelArrow = arrow->gameObject().getComponent<UIWheelArrow>();
}

void UIWheelActiveElement::ShowLit(bool lit) {
    if (engine::GameObject* selected = selectedGraphic.get()) selected->setActive(lit);
    if (engine::GameObject* normal = normalGraphic.get()) normal->setActive(!lit);
}

bool UIWheelActiveElement::IsLit() const {
    const engine::GameObject* selected = selectedGraphic.get();
    return selected && selected->activeSelf();
}

void UIWheelActiveElement::fixedUpdate() {
    const engine::Rigidbody2D* wheel = wheelRb.get();
    UIWheelArrow* arrow = wheelArrow.get();
    const engine::GameObject* center = centerTransformRef.get();
    if (!isADot || !UIWheelPopup::ACTIVATE_LIGHTS || !wheel || !arrow || !center) return;
    if (wheel->bodyType() != engine::BodyType2D::Dynamic || arrow->ActualDot() == &gameObject()) return;
    const engine::Vec3 offset = transform().position() - center->transform().position();
    const float degrees = std::atan2(std::abs(offset.x), offset.y) * engine::kRadToDeg;
    if (degrees < kUnderPointerDegrees) {
        Tick();
        arrow->DotCame(gameObject());
        ShowLit(true);
        engine::send(arrow->gameObject(), "OnActiveDotChanged", gameObject().name());
    } else {
        ShowLit(false);
    }
}

// Each dot ticks as it passes, at most once per kTickSeconds of its own.
void UIWheelActiveElement::Tick() {
    const float now = SharedUI::MasterTotalTime();
    if (now - tickTimer <= kTickSeconds) return;
    if (DurvantInterfaceSounds* sounds = DurvantInterfaceSounds::Instance()) sounds->WheelTick();
    tickTimer = now;
}
