#include "content/boot/MainSceneParts.h"

#include "core/LayerNames.h"
#include "platform/engine/Engine.h"
#include "ui/framework/UIPopup.h"

void AddSubsystemObjects(MainSceneParts& parts) {
    // Until the popups exist: the pause popup that application pause pushes in a run.
    engine::GameObject& pause = engine::createObject("PausePopup", &parts.ui->transform());
    pause.setLayer(LayerNames::NameToLayer("UI"));
    pause.addComponent<UIPopup>();
}
