#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Matrix4.h"
#include "platform/render/Rect.h"
#include "platform/render/Registry.h"
#include "platform/render/RenderBackend.h"

namespace engine::render {

enum class Projection { Perspective, Orthographic };

// The bit of a layer (0 to 31) in a culling mask; 0 for any other number.
constexpr std::uint32_t layerMask(int layer) {
    return layer >= 0 && layer < 32 ? std::uint32_t{1} << layer : 0u;
}

// Looks down its object's forward axis (+z) and draws, in depth order with the other cameras, the
// renderers on the layers of its culling mask into its part of the screen.
//
// Coordinates: a viewport point runs from (0, 0) at the lower-left to (1, 1) at the upper-right of
// the camera's rectangle; a screen point is in pixels from the screen's lower-left corner. In both,
// z is the distance in world units in front of the camera.
class Camera : public Component {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.f;       // vertical, degrees
    // Horizontal, degrees; 0 none. A window too narrow for it widens the vertical field beyond fieldOfView.
    float minHorizontalFieldOfView = 0.f;
    float orthographicSize = 5.f;   // half the visible height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;              // drawing order: lower first
    std::uint32_t cullingMask = ~0u;
    // Layers whose objects a pointer press through this camera reaches (pointer events); 0 sends none.
    std::uint32_t eventMask = ~0u;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    Rect rect{0, 0, 1, 1};          // part of the screen, as fractions of it

    // Width over height: set by hand, or that of the camera's pixel rectangle.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void resetAspect() { aspect_.reset(); }

    // The vertical field of view drawn: fieldOfView, or wider to keep minHorizontalFieldOfView.
    float drawnFieldOfView() const;

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    bool seesLayer(int layer) const { return (cullingMask & layerMask(layer)) != 0; }

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
    Vec3 screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;

    // The first enabled camera on an object tagged "MainCamera", or null.
    static Camera* main();
    static const std::vector<Camera*>& all();  // every enabled camera
    const RegistrySlot& registrySlot() const { return slot_; }

    void onEnable() final;
    void onDisable() final;

private:
    // Half the visible width and height at one unit in front (perspective) or anywhere (orthographic).
    Vec2 halfExtent() const;

    std::optional<float> aspect_;
    RegistrySlot slot_;
};

}  // namespace engine::render
