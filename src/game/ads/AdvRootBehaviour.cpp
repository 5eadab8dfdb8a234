/*
 * Acts on waking, so the object is already marked before a later scene load.
 */
#include "game/ads/AdvRootBehaviour.h"

#include "platform/engine/Engine.h"

void AdvRootBehaviour::awake() { engine::Engine::current().keepAcrossLoads(gameObject()); }
