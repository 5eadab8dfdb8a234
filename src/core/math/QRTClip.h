#pragma once

#include <span>
#include <vector>

#include "core/math/QRTPlane.h"
#include "core/math/QRTVector3.h"

namespace QRT::Math::QRTClip {

// A clipped polygon's vertex as a weighted mix of input vertices.
struct Vertex {
    std::vector<int> indices;   // into the input vertices
    std::vector<float> weights; // one per index, summing to 1

    // The mix a · (1 - t) + b · t, one weight per input vertex.
    static Vertex Merge(const Vertex& a, const Vertex& b, float t);
    QRTVector3 Position(std::span<const QRTVector3> inputs) const;
};

// Clips the convex polygon vertices[offset, offset + count) against each plane in turn (Sutherland-Hodgman),
// keeping the side at distance >= 0. Output receives the result; false when nothing remains
// (or when the run lies outside `vertices`).
bool ClipPolygon(std::span<const QRTVector3> vertices, std::span<const QRTPlane> planes, std::vector<Vertex>& output,
                 int offset, int count);
bool ClipPolygon(std::span<const QRTVector3> vertices, std::span<const QRTPlane> planes, std::vector<Vertex>& output);

}  // namespace QRT::Math::QRTClip
