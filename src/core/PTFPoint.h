#pragma once

#include "platform/engine/Engine.h"

// One control point of a curve laid out in a scene. It remembers where its object stood in the
// world when it woke; later moves of the object leave both fields as they were.
class PTFPoint : public engine::Component {
public:
    engine::Vec3 position;
    engine::Quat rotation;

    void awake() override {
        position = transform().position();
        rotation = transform().rotation();
    }
};
