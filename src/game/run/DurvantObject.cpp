/*
 * Swaps a hit obstacle for an animated copy borrowed from the manager on "Track" and hands the
 * copy back when "OnPopFromTrack" arrives.
 */
#include "game/run/DurvantObject.h"

#include "game/run/DurvantObjectManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

void DurvantObject::start() {
    if (engine::GameObject* track = engine::findObject("Track")) objectManager_ = track->getComponent<DurvantObjectManager>();
    type = ObjectType::Trash;
}

void DurvantObject::ObstacleHit() {
    if (auto* renderer = getComponent<engine::render::Renderer>(); renderer && renderer->enabled()) renderer->setEnabled(false);
    if (objectManager_) objectManager_->PlaceAnimatedObstacle(*this);
}

void DurvantObject::OnPopFromTrack() {
    animationStarted = false;
    // The copy goes back under type, which must not change while one is out.
    if (animatedInstance && objectManager_) objectManager_->FreeAnimatedObstacle(type, *animatedInstance);
    animatedInstance.reset();
}
