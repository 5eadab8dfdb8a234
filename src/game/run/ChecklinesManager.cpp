/*
 * Finds gate crossings by comparing where a moving object was with where it is now. In lateUpdate
 * the level is asked for objects in the box of each enabled gate, and a change of side within the
 * gate's length is sent to the object as a message. The gates are gathered in awake, so one added
 * later is not watched.
 */
#include "game/run/ChecklinesManager.h"

#include "core/level/LevelRoot.h"
#include "core/level/MovableLevelObject.h"
#include "game/run/Checkline.h"
#include "platform/engine/Engine.h"

using QRT::Math::QRTVector3;

void ChecklinesManager::awake() {
    checklines_.clear();
    for (Checkline* gate : gameObject().getComponentsInChildren<Checkline>()) checklines_.emplace_back(gate);
}

void ChecklinesManager::lateUpdate() {
    for (const auto& gate : checklines_)
        if (gate && gate->enabled()) Check(*gate);
}

void ChecklinesManager::Check(Checkline& gate) {
    const LevelObject* level = gate.Level();
    const LevelRoot* root = LevelRoot::Instance();
    if (!level || !root) return;
    const auto& toWorld = level->LocalToWorld();
    const QRTVector3 c = toWorld.position();
    root->Query(level->Bounds(), {}, gate.layersMask, found_);

    const QRTVector3 n = toWorld.MultiplyVector(gate.perpendicularAxis).normalized();
    const QRTVector3 a = toWorld.MultiplyVector(gate.parallelAxis()).normalized();
    const QRTVector3 end0 = c - a * (gate.width / 2);
    const QRTVector3 end1 = c + a * (gate.width / 2);
    for (LevelObject* object : found_) {
        if (!object->IsMovable()) continue;
        const auto& moving = static_cast<const MovableLevelObject&>(*object);
        const QRTVector3 now = moving.LocalToWorld().position();
        const QRTVector3 prev = moving.PrevLocalToWorld().position();
        const float dPrev = QRTVector3::Dot(prev - c, n);
        const float dNow = QRTVector3::Dot(now - c, n);
        // A point on the plane belongs to the front: from -0.5 to 0 is a forward crossing, and
        // from 0 to 0.3 is none, so a stop on the gate is reported once.
        const bool front = dPrev < 0 && dNow >= 0;
        if (!front && !(dNow < 0 && dPrev >= 0)) continue;
        // Both ends are tested along the gate: with a width of 4, an object 1.5 from the centre
        // counts and one at 2.5 does not.
        if (QRTVector3::Dot(now - end0, a) < 0 || QRTVector3::Dot(now - end1, -a) < 0) continue;
        engine::logInfo(object->gameObject().name(), " has passed checkline ", gate.gameObject().name());
        engine::send(object->gameObject(), "OnCheckline", Message{engine::Ref<Checkline>(gate), front});
    }
}
