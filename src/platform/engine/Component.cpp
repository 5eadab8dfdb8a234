/*
 * Carries out what a component needs its game object or the engine for: switching it on and off,
 * and starting and stopping routines, which the engine's scheduler runs. A routine can be passed
 * in directly or made by name from the class info; both ways meet in the same check for an active
 * object.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // Before the component is attached and awoken, only the flag changes.
    if (gameObject_ && awoken_) Engine::current().refresh(*this);
}

RoutineId Component::startRoutine(Routine routine, std::string_view name) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        logWarning("routine \"", name, "\" not started: ", gameObject_ ? gameObject_->name() : "?", " is inactive");
        return 0;
    }
    if (!name.empty()) noteRoutineName(name);
    return Engine::current().routines().start(*this, std::move(routine), name);
}

bool Component::startRoutine(std::string_view name, const MessageArg& arg) {
    const auto* factory = info_->findRoutine(MessageId(name));
    if (!factory) {
        logError("routine \"", name, "\" is not declared by ", info_->name());
        return false;
    }
    Routine routine = (*factory)(*this, arg);
    // The factory gives an empty routine when the argument has the wrong type, which readArg has
    // already logged.
    if (!routine.valid()) return false;
    startRoutine(std::move(routine), name);
    return true;
}

void Component::stopRoutine(std::string_view name) {
    checkRoutineName(name);
    Engine::current().routines().stop(*this, name);
}

void Component::stopRoutine(RoutineId id) { Engine::current().routines().stop(id); }

void Component::stopAllRoutines() { Engine::current().routines().stopAll(*this); }

}  // namespace engine
