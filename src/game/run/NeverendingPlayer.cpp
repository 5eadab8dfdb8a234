/*
 * Follows the car along the track: each frame it finds the piece under the car, the car's
 * coordinates on it and its position along the track, from which the session's metres and the
 * difficulty come. lateUpdate walks the pieces of the active branch and turns to ChangeBranch when
 * they run out. The active branch, piece index and block must agree, since a new block is
 * recognised by its first piece. StartRunning supplies the branch, without which lateUpdate does
 * nothing, and EndRunning clears it.
 */
#include "game/run/NeverendingPlayer.h"

#include <cmath>

#include "core/Asserts.h"
#include "core/EngineMath.h"
#include "game/run/NeverendingBlock.h"
#include "game/run/NeverendingBlockLink.h"
#include "game/run/NeverendingTrack.h"
#include "game/run/Token.h"
#include "game/run/TrackBranch.h"
#include "platform/engine/Engine.h"

using QRT::Math::QRTVector3;

namespace {

constexpr float kDifficultyPerMetre = 0.05f;
constexpr int kMaxDifficulty = 100;

}  // namespace

void NeverendingPlayer::SendToCarAndCamera(const char* message) {
    engine::send(gameObject(), message);
    if (engine::GameObject* camera = engine::findWithTag("MainCamera")) engine::send(*camera, message);
}

// The block's matrix is taken at the moment of entry; a null node leaves the previous matrix in
// place.
void NeverendingPlayer::EnterBlock(NeverendingTrack::BlockNode* node) {
    activeBlock_ = node;
    if (node && node->block) blockWorld_ = QRT::Math::LocalToWorldMatrix(node->block->transform());
}

void NeverendingPlayer::StartRunning(NeverendingTrack::BlocksBranch* firstBranch) {
    activeBranch_ = firstBranch;
    EnterBlock(firstBranch ? firstBranch->head : nullptr);
    gameObject().setActive(true);
    engine::send(gameObject(), "OnStartRunning");
    engine::send(gameObject(), "OnBlockChanged");
    if (firstBranch) {
        lastToken = (*firstBranch->trackBranch)[firstBranch->trackBranch->FirstIndex()];
        if (lastToken) {
            lastToken->WorldToToken(QRT::Math::FromEngine(transform().position()), tokenLongitudinal_, tokenTrasversal_);
            lastToken->TokenToWorld(tokenLongitudinal_, tokenTrasversal_, tokenPos_, tokenTan_);
        }
    }
    if (engine::GameObject* camera = engine::findWithTag("MainCamera")) {
        engine::send(*camera, "OnStartRunning");
        engine::send(*camera, "OnBlockChanged");
    }
    sessionMeters_ = 0;
    died_ = false;
}

void NeverendingPlayer::EndRunning() {
    SendToCarAndCamera("OnEndRunning");
    tokenLongitudinal_ = tokenTrasversal_ = 0;
    lastTokenIndex_ = 0;
    trackPos_ = startTrackPos_ = sessionMeters_ = 0;
    activeBranch_ = nullptr;
    activeBlock_ = nullptr;
    lastToken = nullptr;
    gameObject().setActive(false);
}

int NeverendingPlayer::GetDifficultyValue() const {
    // 500 m give 25, and from 2000 m on the value stays at the cap of 100.
    const int difficulty = static_cast<int>(std::nearbyint(sessionMeters_ * kDifficultyPerMetre));
    return difficulty < kMaxDifficulty ? difficulty : kMaxDifficulty;
}

// Accepts whatever exit it is asked about, and with this answer ChangeBranch settles on exit 1.
bool NeverendingPlayer::SelectBranch(const NeverendingBlock&, int) const { return true; }

void NeverendingPlayer::ComputeCoordinates(const QRTVector3& carPosition) {
    if (lastToken) lastToken->WorldToToken(carPosition, tokenLongitudinal_, tokenTrasversal_);
}

bool NeverendingPlayer::ChangeBranch() {
    // The fork is the last block of the branch the car is on.
    NeverendingTrack::BlockNode* forkNode = activeBranch_->tail;
    NeverendingBlock* fork = forkNode ? forkNode->component.get() : nullptr;
    if (!fork) return false;
    // Link 0 is the entry, so exits count from 1. The first accepted exit decides: if no branch is
    // open there the change fails, and the remaining exits are not tried.
    for (int exit = 1; exit <= fork->ExitCount(); ++exit) {
        if (!SelectBranch(*fork, exit)) continue;
        NeverendingBlockLink* link = fork->links[static_cast<std::size_t>(exit)].get();
        if (!link || !link->branch) return false;
        activeBranch_ = link->branch;
        // Piece indices belong to one branch, so the old index means nothing on the new one.
        lastTokenIndex_ = activeBranch_->trackBranch->FirstIndex();
        lastToken = (*activeBranch_->trackBranch)[lastTokenIndex_];
        engine::logInfo("Choosed link #", exit - 1, ", Token ", lastToken ? lastToken->gameObject().name() : "none");
        // The fork stays the active block: it keeps the branch the car came from on the road
        // until the car is far enough past it.
        EnterBlock(forkNode);
        engine::send(gameObject(), "OnBranchChanged");
        return true;
    }
    return false;
}

void NeverendingPlayer::lateUpdate() {
    if (!activeBranch_) return;
    const QRTVector3 p = QRT::Math::FromEngine(transform().position());
    // Pieces of freed blocks are gone from the branch; a follower that starts late begins at the oldest kept.
    if (lastTokenIndex_ < activeBranch_->trackBranch->FirstIndex()) lastTokenIndex_ = activeBranch_->trackBranch->FirstIndex();
    lastToken = (*activeBranch_->trackBranch)[lastTokenIndex_];
    ComputeCoordinates(p);

    // A longitudinal coordinate above 1 lies beyond the end of the piece. Looping lets a fast car
    // or a long frame cross several short pieces at once.
    while (lastToken && tokenLongitudinal_ > 1) {
        ++lastTokenIndex_;
        QRT::Racing::TrackBranch& pieces = *activeBranch_->trackBranch;
        if (lastTokenIndex_ < pieces.Count()) {
            lastToken = pieces[lastTokenIndex_];
            NeverendingTrack::BlockNode* next = activeBlock_ ? activeBlock_->next : nullptr;
            if (next && next->component && lastToken && next->component->firstToken.get() == lastToken) {
                EnterBlock(next);
                engine::send(gameObject(), "OnBlockChanged");
            }
        } else if (!ChangeBranch()) {
            QRT::Core::Asserts::Assert(false, "NeverendingPlayer: the car ran past the end of the track");
            // Takes back the step, so the index stays on the last piece and the next frame tries
            // the change again.
            --lastTokenIndex_;
            break;
        }
        // The coordinates are relative to a piece; without this the loop would test the new piece
        // with the old one's value.
        ComputeCoordinates(p);
    }

    if (lastToken) {
        lastToken->TokenToWorld(tokenLongitudinal_, tokenTrasversal_, tokenPos_, tokenTan_);
        trackPos_ = activeBranch_->trackBranch->GetTrackPosition(*lastToken, tokenLongitudinal_);
    }
    // Once died_ is set the metres stand still, although the track position is still followed.
    if (!died_) sessionMeters_ = trackPos_ - startTrackPos_;
}
