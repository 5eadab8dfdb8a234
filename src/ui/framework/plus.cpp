/*
 * Both hooks look their target up and do nothing when the object, its UIManager component or the
 * time manager is absent.
 */
#include "ui/framework/plus.h"

#include "core/TimeManager.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIManager.h"

void plus::awake() {
    if (engine::GameObject* object = engine::findObject("UIManager"))
        if (UIManager* manager = object->getComponent<UIManager>()) manager->setEnabled(true);
}

void plus::update() {
    if (TimeManager* time = TimeManager::Instance()) time->MasterSource()->SetTimeMultiplier(1);
}
