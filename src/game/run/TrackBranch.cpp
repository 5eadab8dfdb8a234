/*
 * Stores a branch's pieces in a ring addressed by ever-growing indices and turns a place on a
 * piece into a track position. AddToken records the length so far with each piece and sets its
 * back link, which GetTrackPosition later uses to find the entry. Dropping pieces leaves the total
 * length alone, so later positions do not shift.
 */
#include "game/run/TrackBranch.h"

#include <algorithm>

#include "core/Asserts.h"
#include "game/run/Token.h"

namespace QRT::Racing {

namespace {
constexpr std::size_t kInitialRing = 16;
}

void TrackBranch::AddToken(Token& token) {
    if (static_cast<std::size_t>(end_ - first_) == ring_.size()) Grow();
    token.trackBranch_ = this;
    token.trackBranchIndex_ = end_;
    ring_[static_cast<std::size_t>(end_) & (ring_.size() - 1)] = {engine::Ref<Token>(token), length_};
    ++end_;
    length_ += token.Length();
}

void TrackBranch::Grow() {
    // Sizes start at 16 and double, as the index mask needs a power of two. Entries are placed
    // anew by index: 20 moves from slot 4 of 16 to slot 20 of 32.
    std::vector<BranchToken> bigger(std::max(kInitialRing, ring_.size() * 2));
    for (int i = first_; i < end_; ++i)
        bigger[static_cast<std::size_t>(i) & (bigger.size() - 1)] = ring_[static_cast<std::size_t>(i) & (ring_.size() - 1)];
    ring_ = std::move(bigger);
}

const TrackBranch::BranchToken* TrackBranch::Entry(int tokenIndex) const {
    if (tokenIndex < first_ || tokenIndex >= end_) return nullptr;
    return &ring_[static_cast<std::size_t>(tokenIndex) & (ring_.size() - 1)];
}

Token* TrackBranch::operator[](int tokenIndex) const {
    const BranchToken* entry = Entry(tokenIndex);
    return entry ? entry->token.get() : nullptr;
}

void TrackBranch::Clear() {
    std::fill(ring_.begin(), ring_.end(), BranchToken{});
    first_ = end_ = 0;
    length_ = 0;
}

float TrackBranch::GetTrackPosition(const Token& token, float longitudinal) const {
    QRT::Core::Asserts::Assert(token.TrackBranch() == this, "TrackBranch.GetTrackPosition: the piece is not in this branch");
    const BranchToken* entry = Entry(token.TrackBranchIndex());
    const float pieceStart = entry ? entry->startLength : 0.0f;
    // With startLength 100, scale 2, a piece starting at 50 and 20 long, longitudinal 0.5 gives
    // 100 + 2 * 60 = 220.
    return startLength + lenScale_ * (pieceStart + token.Length() * longitudinal);
}

void TrackBranch::DropFront(int firstKept) {
    // The clamp keeps first_ from passing end_.
    firstKept = std::min(firstKept, end_);
    for (; first_ < firstKept; ++first_) ring_[static_cast<std::size_t>(first_) & (ring_.size() - 1)] = {};
}

}  // namespace QRT::Racing
