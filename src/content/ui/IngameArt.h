#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Math.h"

#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"

// The in-run screen's pictures, drawn in code once and shared: white or grey shapes that the
// sprites and nine-slices tint, and a few coloured icons.
namespace ingame_art {

// A white rounded panel for nine-slices, with its stretchable middle.
struct PanelArt {
    engine::render::Sprite sprite;
    engine::render::Rect core;
};

// Round-ended bars: the ends keep their size, the middle stretches (height 0.06 units).
const PanelArt& Capsule();
// A panel with rounded corners and a lighter rim (corner radius 0.03 units).
const PanelArt& Panel();

// Pictures of `size` units across, pivot at their centre.
engine::render::Sprite Bolt(float size);       // a lit turbo bolt, yellow with a dark rim
engine::render::Sprite BoltGhost(float size);  // the empty bolt: its outline only
engine::render::Sprite Coin(float size);
engine::render::Sprite Clock(float size);
engine::render::Sprite Diamond(float size);
engine::render::Sprite Hand(float size);    // an open hand, palm out
engine::render::Sprite Pause(float size);   // two bars, white
engine::render::Sprite Resume(float size);  // a play triangle, white
engine::render::Sprite Arrow(float size);   // a white chevron pointing left; flip it for right
engine::render::Sprite Pointer(float size); // a white triangle pointing down
engine::render::Sprite Glow(float size);    // a soft white dot
engine::render::Sprite Flag(float size);    // a chequered flag
engine::render::Sprite FuelCan(float size);  // a red fuel can
engine::render::Sprite PrizeWheel(float size);  // a red wheel with gold spokes
engine::render::Sprite Plus(float size);     // a white plus on a green disc
engine::render::Sprite Star(float size);     // a gold five-pointed star
engine::render::Sprite Home(float size);     // a white house
engine::render::Sprite Close(float size);    // a white cross
engine::render::Sprite Shield(float size);
engine::render::Sprite SocialMark(float size);  // the social network's mark: a white "f" on a rounded square (tint it)   // a white shield with a dark rim (tint it)
engine::render::Sprite SwitchOn(float size);  // a white tick on a green disc
engine::render::Sprite SwitchOff(float size); // a white cross on a red disc
// Side views for the rank ladder's unlocks, in the paint given.
enum class VehicleShape { Car, Truck, Ufo, Plane };
engine::render::Sprite Vehicle(VehicleShape shape, engine::render::Color paint, float size);
// A location's badge: a rounded square of its colour with a road across it.
engine::render::Sprite LocationBadge(engine::render::Color colour, float size);
// A location's road as a run shows it, seen from behind the car: sky, skyline, both roadsides
// with their walls, the asphalt and its lane lines; `size` units wide, 0.3 as high as wide.
struct RoadView {
    engine::render::Color sky, horizon, distant, leftGround, rightGround, leftWall, rightWall, asphalt, marking;
    int yellowDivider = -1;  // the divider drawn yellow, 0 to 3 from the left; -1 none
};
engine::render::Sprite RoadSnapshot(const RoadView& view, float size);
// A model of boxes seen from its left, a little from the front and above: each box's left side in
// its colour, its top lighter and its front darker. `length` units from the back to the front;
// the pivot is where the model's origin falls.
struct ModelBox {
    engine::Vec3 centre, size;
    engine::render::Color colour;
};
engine::render::Sprite ModelView(const std::vector<ModelBox>& boxes, float length);
// A plain white rectangle whose pivot is the middle of its left edge: scaled in x it shrinks
// toward the left.
engine::render::Sprite Fill(float width, float height);

}  // namespace ingame_art
