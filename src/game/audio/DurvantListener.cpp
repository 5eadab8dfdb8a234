/*
 * Chooses between two poses on start and again in every late update, so a race that starts or ends
 * moves the object in the same frame's pass; no choice is stored between calls.
 */
#include "game/audio/DurvantListener.h"

#include "game/run/DurvantGameplay.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "ui/framework/UIManager.h"

bool DurvantListener::RaceRuns() {
    const DurvantGameplay* gameplay = DurvantGameplay::Instance();
    if (!gameplay) return false;
    const GameplayStates state = gameplay->GameState();
    return state != GameplayStates::Offgame && state != GameplayStates::Start;
}

void DurvantListener::Place() {
    engine::Transform& ears = transform();
    const UIManager* ui = UIManager::Instance();
    const engine::render::Camera* uiCamera = ui ? ui->UICamera() : nullptr;
    // A missing UI camera also falls back to the parent's pose.
    if (RaceRuns() || !uiCamera) {
        ears.setLocalPosition(engine::Vec3::zero());
        ears.setLocalRotation(engine::Quat::identity());
        return;
    }
    ears.setPosition(uiCamera->transform().position());
    ears.setRotation(uiCamera->transform().rotation());
}
