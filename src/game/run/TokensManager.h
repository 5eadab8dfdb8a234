#pragma once

#include <vector>

#include "core/math/QRTMath.h"
#include "core/math/QRTVector3.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Token;
namespace QRT::Racing {
class TrackBranch;
}

// Finds the track pieces that contain a point, walking the pieces' links from a start piece.
class TokensManager : public engine::Component {
public:
    class TokenHit {
    public:
        Token* token = nullptr;
        QRT::Math::QRTVector3 position;
        QRT::Math::QRTVector3 tangent;
        float longitudinal = 0;
        float trasversal = 0;
    };

    // Scene data: tolerances of the containment test.
    float longitudinalExt = QRT::Math::QRTMath::Epsilon;
    float trasversalExt = QRT::Math::QRTMath::Epsilon;

    static TokensManager* Instance() { return instance_; }
    const std::vector<engine::Ref<Token>>& Tokens() const { return tokens_; }

    // Every piece containing the point, in the order the walk visits them. Without a start piece the
    // walk starts at piece 0 of the branch, or else at the level's first "tokens" object containing
    // the point (or, failing that, its first "tokens" object). With a branch, only its pieces count;
    // a piece linked into a branch counts only when the branch's mask shares a bit with branchMask.
    std::vector<TokenHit> GetTokens(const QRT::Math::QRTVector3& worldPos, Token* startToken,
                                    QRT::Racing::TrackBranch* trackBranch, bool exitAtFirstHit, int branchMask);
    std::vector<TokenHit> GetTokens(const QRT::Math::QRTVector3& worldPos, Token* startToken = nullptr) {
        return GetTokens(worldPos, startToken, nullptr, false, -1);
    }
    // The first hit; false (and the hit untouched) when no piece contains the point.
    bool GetToken(const QRT::Math::QRTVector3& worldPos, Token* startToken, QRT::Racing::TrackBranch* trackBranch,
                  TokenHit& hitInfo);
    bool GetToken(const QRT::Math::QRTVector3& worldPos, Token* startToken, TokenHit& hitInfo) {
        return GetToken(worldPos, startToken, nullptr, hitInfo);
    }
    bool GetToken(const QRT::Math::QRTVector3& worldPos, TokenHit& hitInfo) {
        return GetToken(worldPos, nullptr, nullptr, hitInfo);
    }

    void awake() override;
    void onDestroy() override;

private:
    Token* FindStartToken(const QRT::Math::QRTVector3& worldPos, QRT::Racing::TrackBranch* trackBranch) const;

    static inline TokensManager* instance_ = nullptr;
    std::vector<engine::Ref<Token>> tokens_;
};
