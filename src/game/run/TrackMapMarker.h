#pragma once

#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class TrackMap;

// Turns its object's position into a pixel of a track map and sends "OnMapPosChanged" with the
// pixel (a pair of ints, x then y) to its own object whenever the pixel changes.
class TrackMapMarker : public engine::Component {
public:
    engine::Ref<TrackMap> map;

    void InitMapPosition() { UpdatePosition(); }
    void lateUpdate() override { UpdatePosition(); }

private:
    void UpdatePosition();

    int prevX_ = 0;
    int prevY_ = 0;
};
