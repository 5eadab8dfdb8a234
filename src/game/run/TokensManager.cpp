/*
 * Answers which road pieces contain a world point. A start piece is chosen first, then a
 * breadth-first walk over the next and previous links tests each piece reached with
 * Token::WorldToToken. Hits are filtered by branch and mask before they are returned. The list
 * built on waking plays no part in the walk.
 */
#include "game/run/TokensManager.h"

#include <algorithm>

#include "core/Asserts.h"
#include "core/level/LevelObject.h"
#include "core/level/LevelRoot.h"
#include "core/math/QRTBounds.h"
#include "game/run/Token.h"
#include "game/run/TrackBranch.h"
#include "platform/engine/Engine.h"

using QRT::Math::QRTBounds;
using QRT::Math::QRTVector3;

namespace {

constexpr const char* kTokensCategory = "tokens";

Token* TokenOfFirst(const std::vector<LevelObject*>& objects) {
    for (LevelObject* object : objects)
        if (auto* token = object->getComponent<Token>()) return token;
    return nullptr;
}

}  // namespace

void TokensManager::awake() {
    QRT::Core::Asserts::Assert(instance_ == nullptr, "TokensManager: a second instance woke");
    instance_ = this;
    tokens_.clear();
    // The list is a snapshot: pieces created after this point are not added to it.
    for (Token* token : engine::findAll<Token>()) tokens_.emplace_back(token);
}

void TokensManager::onDestroy() {
    QRT::Core::Asserts::Assert(instance_ == this, "TokensManager: destroying another instance");
    if (instance_ == this) instance_ = nullptr;
}

Token* TokensManager::FindStartToken(const QRTVector3& worldPos, QRT::Racing::TrackBranch* trackBranch) const {
    // The oldest kept index is used because DropFront may have emptied the lower ones. An empty
    // branch yields null, and GetTokens then returns no hits.
    if (trackBranch) return (*trackBranch)[trackBranch->FirstIndex()];
    LevelRoot* root = LevelRoot::Instance();
    if (!root) return nullptr;
    // A box of zero size turns the query into a point test.
    if (Token* token = TokenOfFirst(root->Query(QRTBounds(worldPos, QRTVector3::zero), kTokensCategory)))
        return token;
    return TokenOfFirst(root->Query(kTokensCategory));
}

std::vector<TokensManager::TokenHit> TokensManager::GetTokens(const QRTVector3& worldPos, Token* startToken,
                                                              QRT::Racing::TrackBranch* trackBranch,
                                                              bool exitAtFirstHit, int branchMask) {
    std::vector<TokenHit> hits;
    Token* start = startToken ? startToken : FindStartToken(worldPos, trackBranch);
    if (!start) return hits;

    std::vector<Token*> queue{start};
    // Ids are marked when a piece is queued, not when it is tested, so loops in the links end and
    // no piece is queued twice.
    std::vector<int> visited{start->UniqueId()};
    auto visit = [&](const std::vector<engine::Ref<Token>>& links) {
        for (const auto& link : links) {
            Token* next = link.get();
            if (!next || std::find(visited.begin(), visited.end(), next->UniqueId()) != visited.end()) continue;
            visited.push_back(next->UniqueId());
            queue.push_back(next);
        }
    };
    // The loop goes by index because visit appends to the queue, which can reallocate it and
    // invalidate iterators.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Token& token = *queue[i];
        // Neighbours are queued before the tests below, so the walk also passes through pieces
        // that miss the point or are filtered out.
        visit(token.nextLinks);
        visit(token.prevLinks);

        TokenHit hit;
        token.WorldToToken(worldPos, hit.longitudinal, hit.trasversal);
        // The tolerances are in piece coordinates: a longitudinalExt of 0.01 on a piece of length
        // 50 allows 0.5 at either end.
        const bool inside = hit.longitudinal >= -longitudinalExt && hit.longitudinal <= 1 + longitudinalExt &&
                            hit.trasversal >= -1 - trasversalExt && hit.trasversal <= 1 + trasversalExt;
        if (!inside) continue;
        if (trackBranch && token.TrackBranch() != trackBranch) continue;
        // A piece in no branch skips the mask test; a branchMask of -1 accepts any nonzero mask.
        if (token.TrackBranch() && (token.TrackBranch()->mask & branchMask) == 0) continue;
        hit.token = &token;
        token.TokenToWorld(hit.longitudinal, hit.trasversal, hit.position, hit.tangent);
        hits.push_back(hit);
        if (exitAtFirstHit) break;
    }
    return hits;
}

bool TokensManager::GetToken(const QRTVector3& worldPos, Token* startToken, QRT::Racing::TrackBranch* trackBranch,
                             TokenHit& hitInfo) {
    auto hits = GetTokens(worldPos, startToken, trackBranch, true, -1);
    if (hits.empty()) return false;
    hitInfo = hits.front();
    return true;
}
