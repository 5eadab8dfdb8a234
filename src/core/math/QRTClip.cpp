/*
 * Clips a convex polygon by planes while recording each resulting vertex as weights on the input
 * vertices, so that a caller can mix other per-vertex data the same way. ClipPolygon turns the
 * chosen run into corners, passes them through ClipAgainst once per plane, and hands out the
 * weights without the positions.
 */
#include "core/math/QRTClip.h"

#include <algorithm>

namespace QRT::Math::QRTClip {
namespace {

// Adds to the weight already present for an index, so an input vertex shared by both ends of a cut
// edge is listed once.
void AddWeight(Vertex& vertex, int index, float weight) {
    auto found = std::find(vertex.indices.begin(), vertex.indices.end(), index);
    if (found != vertex.indices.end()) {
        vertex.weights[found - vertex.indices.begin()] += weight;
        return;
    }
    vertex.indices.push_back(index);
    vertex.weights.push_back(weight);
}

struct Corner {
    Vertex vertex;
    QRTVector3 position;
};

std::vector<Corner> ClipAgainst(const std::vector<Corner>& polygon, const QRTPlane& plane) {
    std::vector<Corner> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        // For the first corner this wraps round to the last, which covers the closing edge.
        const Corner& previous = polygon[(i + polygon.size() - 1) % polygon.size()];
        const Corner& current = polygon[i];
        float previousDistance = plane.GetDistanceToPoint(previous.position);
        float currentDistance = plane.GetDistanceToPoint(current.position);
        if ((previousDistance >= 0.0f) != (currentDistance >= 0.0f)) {
            // The signs differ here, so the divisor is never 0. Distances 3 and -1 give t = 3 / 4,
            // three quarters of the way to the current corner.
            float t = previousDistance / (previousDistance - currentDistance);
            kept.push_back({Vertex::Merge(previous.vertex, current.vertex, t),
                            QRTVector3::Lerp(previous.position, current.position, t)});
        }
        // The crossing point is pushed before the corner itself, which keeps the polygon's winding
        // order.
        if (currentDistance >= 0.0f) kept.push_back(current);
    }
    return kept;
}

}  // namespace

Vertex Vertex::Merge(const Vertex& a, const Vertex& b, float t) {
    Vertex mixed;
    for (std::size_t i = 0; i < a.indices.size(); ++i) AddWeight(mixed, a.indices[i], a.weights[i] * (1.0f - t));
    for (std::size_t i = 0; i < b.indices.size(); ++i) AddWeight(mixed, b.indices[i], b.weights[i] * t);
    return mixed;
}

// Needs the same full vertex array that was clipped, as the indices count from its start and not
// from the run's offset.
QRTVector3 Vertex::Position(std::span<const QRTVector3> inputs) const {
    QRTVector3 sum;
    for (std::size_t i = 0; i < indices.size(); ++i) sum += inputs[indices[i]] * weights[i];
    return sum;
}

bool ClipPolygon(std::span<const QRTVector3> vertices, std::span<const QRTPlane> planes, std::vector<Vertex>& output,
                 int offset, int count) {
    output.clear();
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + count > vertices.size()) return false;
    std::vector<Corner> polygon;
    // Each corner starts as its own input vertex with the full weight 1.
    for (int i = offset; i < offset + count; ++i) polygon.push_back({Vertex{{i}, {1.0f}}, vertices[i]});
    for (const auto& plane : planes) {
        if (polygon.empty()) break;
        polygon = ClipAgainst(polygon, plane);
    }
    for (auto& corner : polygon) output.push_back(std::move(corner.vertex));
    return !output.empty();
}

bool ClipPolygon(std::span<const QRTVector3> vertices, std::span<const QRTPlane> planes, std::vector<Vertex>& output) {
    return ClipPolygon(vertices, planes, output, 0, static_cast<int>(vertices.size()));
}

}  // namespace QRT::Math::QRTClip
