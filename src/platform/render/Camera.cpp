/*
 * Works out what a camera sees: its pixel rectangle, field of view and matrices, and the
 * conversions between world, viewport and screen points. halfExtent is the shared base of the
 * world and viewport conversions: half the visible size, at depth 1 in perspective and at any
 * depth in orthographic view. Viewport points run from 0 to 1 across the pixel rectangle and carry
 * the depth along the camera's z axis in z. Enabled cameras sit in a registry, from which main
 * picks one.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"

namespace engine::render {
namespace {

Registry<Camera>& registry() {
    // Created on first use, so it exists however early the first camera registers.
    static Registry<Camera> cameras;
    return cameras;
}

constexpr float kMinDepth = 1e-6f;
constexpr float kMinNearPlane = 0.01f;

}  // namespace

const std::vector<Camera*>& Camera::all() { return registry().items(); }

void Camera::onEnable() { registry().add(*this, slot_); }

void Camera::onDisable() { registry().remove(slot_); }

Camera* Camera::main() {
    Camera* first = nullptr;
    // Compares sequence numbers instead of taking the first tagged camera, so the choice doesn't
    // depend on the list's order.
    for (Camera* c : all())
        if (c->gameObject().compareTag("MainCamera") &&
            (!first || c->slot_.sequence() < first->slot_.sequence()))
            first = c;
    return first;
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(screenWidth());
    auto h = static_cast<float>(screenHeight());
    // The edges are clamped, not the size: x 0.75 with width 0.5 runs from 0.75 to 1 and leaves a
    // width of 0.25. A negative width ends up as 0 below.
    float x0 = std::clamp(rect.x, 0.f, 1.f), x1 = std::clamp(rect.xMax(), 0.f, 1.f);
    float y0 = std::clamp(rect.y, 0.f, 1.f), y1 = std::clamp(rect.yMax(), 0.f, 1.f);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.f) * w, std::max(y1 - y0, 0.f) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }

int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (aspect_ && *aspect_ > 0) return *aspect_;
    Rect r = pixelRect();
    // An empty rectangle has no ratio; 1 keeps the divisions by the aspect finite.
    return r.height > 0 ? r.width / r.height : 1.f;
}

float Camera::drawnFieldOfView() const {
    if (minHorizontalFieldOfView <= 0) return fieldOfView;
    constexpr float kWidest = 170.f;
    const float halfWidth = std::tan(std::min(minHorizontalFieldOfView, kWidest) * kDegToRad * 0.5f);
    // Vertical angle at which the width reaches the wanted minimum. For 90 degrees at aspect 0.5
    // the half height is 1 / 0.5 = 2, giving about 127 degrees; at aspect 2 it is about 53, so a
    // fieldOfView of 60 stands. The cap keeps the tangent from running away near 180.
    const float needed = 2.f * std::atan(halfWidth / aspect()) / kDegToRad;
    return std::min(std::max(fieldOfView, needed), kWidest);
}

Vec2 Camera::halfExtent() const {
    float halfHeight = projection == Projection::Orthographic ? orthographicSize
                                                               : std::tan(drawnFieldOfView() * kDegToRad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Mat4 Camera::viewMatrix() const {
    Quat toCamera = transform().rotation().inverse();
    // The inverse of the camera's pose, turning world points about the eye. The object's scale is
    // left out, so scaling a camera doesn't change its view.
    return Mat4::trs(-(toCamera * transform().position()), toCamera, Vec3::one());
}

Mat4 Camera::projectionMatrix() const {
    // A perspective view needs a near plane in front of the eye, and any view a far plane beyond it.
    float near = projection == Projection::Perspective ? std::max(nearClipPlane, kMinNearPlane) : nearClipPlane;
    float far = std::max(farClipPlane, near + kMinNearPlane);
    if (projection == Projection::Orthographic) return Mat4::orthographic(orthographicSize, aspect(), near, far);
    return Mat4::perspective(drawnFieldOfView(), aspect(), near, far);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    Vec2 half = halfExtent();
    float divisor = 1.f;
    // Keeps the divisor away from zero, with its sign, for points level with the eye. Points with
    // negative depth come out mirrored, so check the returned z, which is the unchanged depth.
    if (projection == Projection::Perspective)
        divisor = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
    return {local.x / (divisor * half.x) * 0.5f + 0.5f, local.y / (divisor * half.y) * 0.5f + 0.5f, local.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    Vec2 half = halfExtent();
    // Undoes the perspective division: with half width 1, viewport x 0.75 at depth 4 lies 0.5 * 1
    // * 4 = 2 to the side. At depth 0 all points fall on the camera itself.
    float spread = projection == Projection::Perspective ? viewport.z : 1.f;
    Vec3 local{(viewport.x * 2.f - 1.f) * half.x * spread, (viewport.y * 2.f - 1.f) * half.y * spread, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    Rect r = pixelRect();
    // Inverse of viewportToScreenPoint; an empty rectangle gives 0 instead of dividing by zero.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.f, r.height > 0 ? (screen.y - r.y) / r.height : 0.f,
            screen.z};
}

}  // namespace engine::render
