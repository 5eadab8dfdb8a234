/*
 * Moves its object on every fixed step to the controller's position plus startOffset, leaving
 * rotation alone.
 */
#include "game/run/DurvantSkyManager.h"

#include "platform/engine/Engine.h"

void DurvantSkyManager::fixedUpdate() {
    if (!controller) controller = engine::findWithTag("Player");
    if (controller) transform().setPosition(controller->transform().position() + startOffset);
}
