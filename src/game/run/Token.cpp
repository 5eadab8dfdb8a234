/*
 * Converts between world positions and a road piece's own coordinates, for straight pieces and
 * arcs. Both directions work from a world matrix and its inverse, cached on waking and on OnMove,
 * so a changed transform does not reach the conversions before then. ComputeBounds samples
 * TokenToWorld, and OnInit hands the resulting box to the LevelObject on the same object. The
 * branch pointer and index are written by TrackBranch and cleared by OnPopFromTrack.
 */
#include "game/run/Token.h"

#include "core/Asserts.h"
#include "core/EngineMath.h"
#include "core/level/LevelObject.h"
#include "core/math/QRTQuaternion.h"
#include "platform/engine/Engine.h"

using QRT::Math::QRTBounds;
using QRT::Math::QRTMatrix4x4;
using QRT::Math::QRTQuaternion;
using QRT::Math::QRTVector3;
namespace QRTMath = QRT::Math::QRTMath;

namespace {

QRTVector3 WithoutUp(QRTVector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

Token::Token() : uniqueId_(nextUniqueId_++) {}

// The branch pointer and index are not copied, so their initialisers leave the copy with a null
// branch and index -1. The id must be fresh because TokensManager tells visited pieces apart by
// it.
Token::Token(const Token& other)
    : engine::Component(other),
      type(other.type),
      lengthOrRadius(other.lengthOrRadius),
      width(other.width),
      arcAngle(other.arcAngle),
      curveDir(other.curveDir),
      prevLinks(other.prevLinks),
      nextLinks(other.nextLinks),
      uniqueId_(nextUniqueId_++),
      matWorld_(other.matWorld_),
      matInvWorld_(other.matInvWorld_) {}

// Both lists need remapping: the copy constructor carries the links over as they stand, and
// TokensManager walks them in both directions.
void Token::remapReferences(const engine::ReferenceRemap& remap) {
    for (auto& link : prevLinks) remap.remap(link);
    for (auto& link : nextLinks) remap.remap(link);
}

float Token::Length() const {
    switch (type) {
        case TokenType::Rect: return lengthOrRadius;
        // Radians times radius: 90 degrees at radius 100 gives about 157.08.
        case TokenType::Curve: return arcAngle * QRTMath::ToRadians * lengthOrRadius;
    }
    return 0;
}

// An arc keeps its radius and changes its angle, so a nonzero radius must be set first.
void Token::SetLength(float value) {
    if (type == TokenType::Rect) lengthOrRadius = value;
    else if (type == TokenType::Curve) arcAngle = value / (lengthOrRadius * QRTMath::ToRadians);
}

QRTVector3 Token::Center() const {
    QRT::Core::Asserts::Assert(type == TokenType::Curve, "Token.Center of a straight piece");
    // With curveDir 1 the centre lies on the piece's left, with -1 on its right.
    return matWorld_.position() - matWorld_.xAxis().normalized() * (lengthOrRadius * curveDir);
}

// Height is ignored and the results are not clamped, so a point off the piece gets values outside
// 0..1 or -1..1.
void Token::WorldToToken(const QRTVector3& worldPos, float& longitudinal, float& trasversal) const {
    if (type == TokenType::Rect) {
        QRTVector3 p = matInvWorld_.MultiplyPoint3x4(worldPos);
        longitudinal = p.z / lengthOrRadius;
        trasversal = 2.0f * p.x / width;
    } else if (type == TokenType::Curve) {
        const QRTVector3 center = Center();
        const QRTVector3 a = WithoutUp(matWorld_.position() - center);
        const QRTVector3 b = WithoutUp(worldPos - center);
        // Angle has no sign, so the cross product tells which way round the centre the point lies.
        // Forward travel gives the sign opposite to curveDir; an equal sign means the point is
        // behind the start.
        const float s = QRTMath::Sign(QRTVector3::Cross(a, b).y);
        longitudinal = QRTVector3::Angle(a, b) / arcAngle;
        if (s == curveDir) longitudinal = -longitudinal;
        // The factor curveDir keeps +1 on the right-hand edge for both turns. At radius 100, width
        // 10 and curveDir -1, a point 95 from the centre gives -1 * 2 * (95 - 100) / 10 = 1.
        trasversal = curveDir * 2.0f * (b.magnitude() - lengthOrRadius) / width;
    } else {
        longitudinal = trasversal = 0;
    }
}

void Token::TokenToWorld(float longitudinal, float trasversal, QRTVector3& pos, QRTVector3& tang) const {
    if (type == TokenType::Rect) {
        const QRTVector3 local = QRTVector3::right * (width * trasversal * 0.5f) +
                                 QRTVector3::forward * (lengthOrRadius * longitudinal);
        pos = matWorld_.MultiplyPoint3x4(local);
        tang = matWorld_.MultiplyVector(QRTVector3::forward);
    } else if (type == TokenType::Curve) {
        const QRTVector3 centre = QRTVector3::right * (-curveDir * lengthOrRadius);
        const QRTQuaternion turn = QRTQuaternion::AngleAxis(-(arcAngle * curveDir * longitudinal), QRTVector3::up);
        // Read right to left: turn about the arc's centre, shift that centre into the piece's
        // local frame, then go to world space. Points given to this matrix are therefore measured
        // from the centre.
        const QRTMatrix4x4 m = matWorld_ * QRTMatrix4x4::TRS(centre, QRTQuaternion::identity, QRTVector3::one) *
                               QRTMatrix4x4::TRS(QRTVector3::zero, turn, QRTVector3::one);
        pos = m.MultiplyPoint3x4(QRTVector3::right * (width * trasversal * 0.5f + curveDir * lengthOrRadius));
        tang = m.MultiplyVector(QRTVector3::forward);
    } else {
        pos = tang = QRTVector3::zero;
    }
}

QRTBounds Token::ComputeBounds() const {
    // A straight piece is covered by its four corners. An arc's edges are sampled every few
    // degrees, and the box grows by the most an edge bulges out between two samples.
    const bool arc = type == TokenType::Curve;
    // A 90 degree arc gets 1 + 18 = 19 steps, each below 5 degrees.
    const int steps = arc ? 1 + static_cast<int>(QRTMath::Ceil(QRTMath::Abs(arcAngle) / 5.0f)) : 1;
    QRTBounds box;
    box.Reset();
    QRTVector3 pos, tang;
    for (int i = 0; i <= steps; ++i) {
        const float longitudinal = static_cast<float>(i) / static_cast<float>(steps);
        for (float side : {-1.0f, 1.0f}) {
            TokenToWorld(longitudinal, side, pos, tang);
            box.Encapsulate(pos);
        }
    }
    if (arc) {
        // Between two samples an edge departs from its chord by at most radius * (1 - cos(half
        // step)). The outer edge has the larger radius, so its value covers both edges.
        const float halfStep = QRTMath::Abs(arcAngle) / static_cast<float>(steps) * 0.5f * QRTMath::ToRadians;
        const float bulge = (lengthOrRadius + width * 0.5f) * (1.0f - QRTMath::Cos(halfStep));
        box.min -= QRTVector3(bulge, 0, bulge);
        box.max += QRTVector3(bulge, 0, bulge);
    }
    return box;
}

void Token::RefreshMatrices() {
    // The two matrices must change together: straight pieces read the inverse in WorldToToken,
    // while arcs and TokenToWorld read the forward one.
    matWorld_ = QRT::Math::LocalToWorldMatrix(transform());
    matInvWorld_ = matWorld_.inverseFast();
}

void Token::awake() { RefreshMatrices(); }

void Token::OnMove() { RefreshMatrices(); }

void Token::OnInit() {
    if (auto* levelObject = getComponent<LevelObject>()) levelObject->SetBounds(ComputeBounds());
}

void Token::OnPopFromTrack() {
    // TokensManager reads the mask through this pointer, so it must not outlive the branch.
    trackBranch_ = nullptr;
    trackBranchIndex_ = -1;
}
