#pragma once

#include <vector>

#include "core/math/QRTBounds.h"
#include "core/math/QRTMatrix4x4.h"
#include "core/math/QRTVector3.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QRT::Racing {
class TrackBranch;
}

// A piece of road: a straight rectangle or a circular arc, starting at its transform and running
// along its forward axis. It gives every point of its surface a longitudinal coordinate (0 at the
// start, 1 at the end) and a transversal one (-1 at one edge, 0 on the centre line, 1 at the other).
class Token : public engine::Component {
public:
    enum class TokenType : int { Rect = 0, Curve = 1 };

    static void describe(auto& c) {
        c.message("OnMove", &Token::OnMove);
        c.message("OnInit", &Token::OnInit);
        c.message("OnPopFromTrack", &Token::OnPopFromTrack);
    }

    Token();
    Token(const Token& other);  // a copy is a new piece: its own id, in no branch

    // Scene data.
    TokenType type = TokenType::Rect;
    float lengthOrRadius = 0;  // length of a straight piece, radius of an arc's centre line
    float width = 0;
    float arcAngle = 0;  // degrees
    float curveDir = 1;  // +1 or -1: the side the arc turns to
    std::vector<engine::Ref<Token>> prevLinks;
    std::vector<engine::Ref<Token>> nextLinks;

    int UniqueId() const { return uniqueId_; }
    float Length() const;
    void SetLength(float value);
    // The centre of an arc (arcs only).
    QRT::Math::QRTVector3 Center() const;

    void WorldToToken(const QRT::Math::QRTVector3& worldPos, float& longitudinal, float& trasversal) const;
    void TokenToWorld(float longitudinal, float trasversal, QRT::Math::QRTVector3& pos,
                      QRT::Math::QRTVector3& tang) const;
    // The world box around the piece's surface.
    QRT::Math::QRTBounds ComputeBounds() const;

    QRT::Racing::TrackBranch* TrackBranch() const { return trackBranch_; }
    int TrackBranchIndex() const { return trackBranchIndex_; }
    bool IsTrackToken() const { return trackBranchIndex_ != -1; }

    void awake() override;
    void remapReferences(const engine::ReferenceRemap& remap) override;

private:
    friend class QRT::Racing::TrackBranch;

    void OnMove();
    void OnInit();
    // A freed block's pieces leave their branch, which may be gone before they are used again.
    void OnPopFromTrack();
    void RefreshMatrices();

    static inline int nextUniqueId_ = 0;

    int uniqueId_;
    QRT::Math::QRTMatrix4x4 matWorld_;
    QRT::Math::QRTMatrix4x4 matInvWorld_;
    QRT::Racing::TrackBranch* trackBranch_ = nullptr;
    int trackBranchIndex_ = -1;
};
