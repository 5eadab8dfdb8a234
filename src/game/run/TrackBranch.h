#pragma once

#include <vector>

#include "platform/engine/Ref.h"

class Token;

namespace QRT::Racing {

// A run of track pieces strung one after the other, with their lengths added up, so that a piece
// and a longitudinal coordinate on it give an absolute track position in metres.
//
// Pieces keep the index they were added under. The endless track forgets the pieces of blocks it
// has freed (DropFront), so a branch that grows for a whole run keeps only the pieces still on the
// road and, once its storage has grown to that size, allocates nothing more.
class TrackBranch {
public:
    struct BranchToken {
        engine::Ref<Token> token;
        float startLength = 0;  // the branch's length before this piece was added
        auto operator<=>(const BranchToken& other) const { return startLength <=> other.startLength; }
        bool operator==(const BranchToken& other) const { return startLength == other.startLength; }
    };

    float startLength = 0;  // absolute track position of the branch's start
    int mask = -1;          // bits the tokens manager's filters test

    float LengthScale() const { return lenScale_; }
    void SetLengthScale(float value) {
        lenScale_ = value;
        invLenScale_ = 1.0f / value;
    }
    float InvLengthScale() const { return invLenScale_; }
    float Length() const { return length_; }

    // Appends the piece and links it to this branch under the next index.
    void AddToken(Token& token);
    // One past the index of the last piece added.
    int Count() const { return end_; }
    // The piece under an index; none for an index that was never used or has been dropped.
    Token* operator[](int tokenIndex) const;
    const BranchToken* Entry(int tokenIndex) const;
    void Clear();

    float GetTrackPosition(const Token& token, float longitudinal) const;

    // Forgets the pieces under indices below firstKept; the others keep their indices.
    void DropFront(int firstKept);
    int FirstIndex() const { return first_; }

    auto operator<=>(const TrackBranch& other) const { return startLength <=> other.startLength; }
    bool operator==(const TrackBranch& other) const { return startLength == other.startLength; }

private:
    void Grow();

    std::vector<BranchToken> ring_;  // a power-of-two ring: index i lives at i & (size - 1)
    int first_ = 0;                  // index of the oldest piece kept
    int end_ = 0;                    // index the next piece gets
    float length_ = 0;
    float lenScale_ = 1;
    float invLenScale_ = 1;
};

}  // namespace QRT::Racing
