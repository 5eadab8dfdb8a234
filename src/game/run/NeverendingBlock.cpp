/*
 * Lays a block's chain of track pieces onto a track branch, opening a further branch for each way
 * out of a forking piece, and tells which difficulties the block's layers cover. awake sizes the
 * list of exit positions from the links, AddToBranch fills it and the position getters read it, so
 * it holds zeros until the block has been added to a branch.
 */
#include "game/run/NeverendingBlock.h"

#include <algorithm>

#include "game/run/NeverendingBlockLink.h"
#include "game/run/Token.h"
#include "game/run/TrackBranch.h"
#include "platform/engine/Engine.h"

using QRT::Racing::TrackBranch;

namespace {

using NewBranches = std::vector<std::unique_ptr<TrackBranch>>;

// Appends pieces from startToken on; where a piece has several next pieces, each of them starts
// a new track branch, filled the same way.
void FillBranch(Token* startToken, TrackBranch& branch, NewBranches& newBranches) {
    // A single next piece is followed within the loop; none or several end this branch.
    for (Token* token = startToken; token;) {
        branch.AddToken(*token);
        if (token->nextLinks.size() == 1) {
            token = token->nextLinks.front().get();
            continue;
        }
        for (const auto& link : token->nextLinks) {
            if (!link) continue;
            auto fork = std::make_unique<TrackBranch>();
            // The fork begins where this branch ends: a start of 200 and a length of 50 give 250.
            fork->startLength = branch.startLength + branch.Length();
            // This reference outlives any growth of the vector during the recursion, because the
            // branch itself lives on the heap.
            TrackBranch& filled = *fork;
            newBranches.push_back(std::move(fork));
            FillBranch(link.get(), filled, newBranches);
        }
        return;
    }
}

}  // namespace

// The entry link has no position, so three links give two. Without links ExitCount is -1, which
// must not reach the cast to an unsigned size.
void NeverendingBlock::awake() { endTrackPositions.assign(static_cast<std::size_t>(std::max(0, ExitCount())), 0.0f); }

void NeverendingBlock::remapReferences(const engine::ReferenceRemap& remap) {
    for (auto& link : links) remap.remap(link);
    remap.remap(firstToken);
}

NewBranches NeverendingBlock::AddToBranch(TrackBranch& startBranch) {
    NewBranches newBranches;
    FillBranch(firstToken.get(), startBranch, newBranches);
    const float end = startBranch.startLength + startBranch.Length();
    if (newBranches.empty()) {
        if (!endTrackPositions.empty()) endTrackPositions[0] = end;
        return newBranches;
    }
    // Pairs exit i with new branch i: an end of 250 and branches of 30 and 40 give 280 and 290.
    for (std::size_t i = 0; i < endTrackPositions.size() && i < newBranches.size(); ++i)
        endTrackPositions[i] = end + newBranches[i]->Length();
    return newBranches;
}

float NeverendingBlock::GetEndTrackPosition(int nextLinkIndex) const {
    if (nextLinkIndex < 0 || static_cast<std::size_t>(nextLinkIndex) >= endTrackPositions.size()) return 0;
    return endTrackPositions[static_cast<std::size_t>(nextLinkIndex)];
}

float NeverendingBlock::GetMaxEndTrackPosition() const {
    float result = 0;
    for (float end : endTrackPositions) result = std::max(result, end);
    return result;
}

bool NeverendingBlock::IsDifficultyInRange(int index, int difficulty) const {
    const Layer& layer = layers[static_cast<std::size_t>(index)];
    return layer.diffMin <= difficulty && difficulty <= layer.diffMax;
}

bool NeverendingBlock::IsDifficultyInRange(int difficulty) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].IsRelax() && IsDifficultyInRange(static_cast<int>(i), difficulty)) return true;
    return false;
}

int NeverendingBlock::RelaxLayerIndex() const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].IsRelax()) return static_cast<int>(i);
    return -1;
}
