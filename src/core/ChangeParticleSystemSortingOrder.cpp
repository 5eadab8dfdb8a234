/*
 * Sets the particle system's drawing order once, at start; without a particle system nothing
 * happens.
 */
#include "core/ChangeParticleSystemSortingOrder.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

void ChangeParticleSystemSortingOrder::start() {
    if (auto* particles = getComponent<engine::render::ParticleSystem>()) particles->sortingOrder = NewSortingOrder;
}
